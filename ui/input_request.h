// Reading a whole request out of an input.
#pragma once

#include "request/request.h"

namespace quorrel {

class LineInput;

// The request that the text of `input` holds, read as UTF-8 by readRequest;
// a recording must hold one request. Throws RequestError as it does.
[[nodiscard]] Request readInputRequest(const LineInput& input);

}  // namespace quorrel

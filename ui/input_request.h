// Reading a whole request out of an input.
#pragma once

#include "request/request.h"

namespace quorrel {

class LineInput;

// The request that the text of `input` holds, read by its shape
// (requestShape): a HAR file from the text as UTF-8, its one entry; a raw
// request or a cURL command from the text as GB18030 bytes, as every text
// of the window is read. Throws RequestError as those readers do.
[[nodiscard]] Request readInputRequest(const LineInput& input);

}  // namespace quorrel

// Reading a whole request out of an input.
#pragma once

#include "request/request.h"

#include <QString>

#include <cstddef>

namespace quorrel {

class LineInput;

// The request that the text of `input` holds, read as UTF-8 by readRequest;
// a recording must hold one request. Throws RequestError as it does.
[[nodiscard]] Request readInputRequest(const LineInput& input);

// What a warning box says of `message` about the input or file called
// `name`, at `line` from 1 (0 where no line applies):
//   ("第二个请求", 2, m) -> "第二个请求（第 2 行）：m"    ("第一份记录", 0, m) -> "第一份记录：m"
[[nodiscard]] QString messageAt(const QString& name, std::size_t line, const QString& message);

}  // namespace quorrel

// The small text steps the request readers share: lower case, trimming a
// header value and finding a header by name.
#pragma once

#include "request/request.h"

#include <string_view>
#include <vector>

namespace quorrel {

// `text` with its ASCII letters in lower case, stepping a character at a
// time: the second byte of a GB18030 character stays as it is.
[[nodiscard]] Text asciiLowerCase(std::string_view text);

// `text` without the spaces and tabs at both ends.
[[nodiscard]] std::string_view trimmedOfSpacesAndTabs(std::string_view text);

// Whether `a` and `b` are the same text but for the case of ASCII letters,
// stepping a character at a time as asciiLowerCase does, so that the second
// byte of a GB18030 character is never taken for a letter: header names,
// codings, parameter names.
//   ("Content-Type", "content-type") -> true    (81 41, 81 61) -> false
[[nodiscard]] bool equalIgnoringAsciiCase(std::string_view a, std::string_view b);

// The first header of `headers` named `name` (without regard to case), or
// nullptr.
[[nodiscard]] const HeaderLine* findHeader(const std::vector<HeaderLine>& headers, std::string_view name);

}  // namespace quorrel

// The parts of a multipart/form-data body.
#pragma once

#include "request/named_items.h"

#include <optional>
#include <string_view>
#include <vector>

namespace quorrel {

// The parts of `body` cut at `boundary`, each named by its
// Content-Disposition name, a file part too, and valued by its bytes
// between the blank line after its headers and the line break before the
// next delimiter. Lines end in CRLF or LF. What comes before the first
// delimiter and after the closing one is left out. std::nullopt when the
// body is not of that shape: no delimiter, no closing delimiter, a part
// without a blank line after its headers, or one without a name.
[[nodiscard]] std::optional<std::vector<NamedItem>> multipartParts(std::string_view body, std::string_view boundary);

}  // namespace quorrel

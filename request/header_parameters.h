// Header values of the shape "type; name=value; name="quoted value"", as
// Content-Type and Content-Disposition are written.
#pragma once

#include "core/text_primitives.h"

#include <optional>
#include <string_view>

namespace quorrel {

// What stands before the first ";" of `value`, trimmed of spaces and tabs,
// with ASCII letters in lower case: "Application/JSON; charset=utf-8" ->
// "application/json".
[[nodiscard]] Text headerValueType(std::string_view value);

// The value of the parameter `name` (matched without regard to ASCII case)
// after the type of `value`: a quoted value is the bytes between its quotes
// (a quote inside is written %22, as browsers write it, and "\" is a byte
// like any other, as GB18030 holds it inside characters), any other the
// bytes up to the next ";", trimmed. std::nullopt when the parameter is not
// there or a quoted value is not closed.
//   "form-data; name=\"a;b\"; filename=f.txt", "name" -> "a;b"
[[nodiscard]] std::optional<Text> headerParameter(std::string_view value, std::string_view name);

}  // namespace quorrel

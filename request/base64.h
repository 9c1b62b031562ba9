// Base64, as recordings carry bodies and requests that are not text and
// as Basic authorization sends a login.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorrel {

// The bytes that `text` encodes in base64 (RFC 4648's alphabet, "+" and
// "/"), white space between its characters skipped and its "=" padding
// optional; std::nullopt for any other character, padding before the end
// or a length that leaves one character over:
//   "YT0x" -> "a=1"    "YT0xJg==" -> "a=1&"    "YT0xJg" -> "a=1&"    "YT0" -> "a="
[[nodiscard]] std::optional<std::string> base64Decoded(std::string_view text);

// `bytes` in base64 (RFC 4648's alphabet), padded with "=" to a multiple of
// four characters:
//   "a=1" -> "YT0x"    "a=1&" -> "YT0xJg=="    "" -> ""
[[nodiscard]] std::string base64Encoded(std::string_view bytes);

}  // namespace quorrel

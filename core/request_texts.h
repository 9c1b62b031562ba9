// Texts as requests carry them: percent-encoded values and whole URLs,
// read byte for byte.
#pragma once

#include <string>
#include <string_view>

namespace quorrel {

// The value of the hexadecimal digit `c` (either case), or -1.
[[nodiscard]] int hexDigitValue(char c);

// `text` with its escapes decoded, as browsers encode form values: "+" is a
// space, and "%" followed by two hexadecimal digits (either case) is the
// byte they name. Any other "%" stays as it is, and every other byte is
// copied unchanged, so the result reads in whatever encoding the escaped
// bytes were:
//   "a+b" -> "a b"    "%E4%B8%AD" -> bytes E4 B8 AD    "%2b" -> "+"
//   "100%" -> "100%"    "%zz" -> "%zz"    "%4" -> "%4"    "%%41" -> "%A"
[[nodiscard]] std::string percentDecoded(std::string_view text);

// `text` percent-encoded: ASCII letters and digits and the bytes of `kept`
// as they are, a space as "+" where `spaceAsPlus`, every other byte as "%"
// and two upper-case hexadecimal digits:
//   ("a b~", "-._~", false) -> "a%20b~"    ("a b~", "*-._", true) -> "a+b%7E"
[[nodiscard]] std::string percentEncoded(std::string_view text, std::string_view kept, bool spaceAsPlus);

// The authority of an absolute URL, between "scheme://" and the next "/",
// "?" or "#"; "" for a target that has none:
//   "https://h:8443/p?q" -> "h:8443"    "https://h" -> "h"    "/p" -> ""
//   "/p?u=http://x" -> ""
[[nodiscard]] std::string_view targetAuthority(std::string_view target);

// A request target or URL after its authority, as a request line sends it:
// the target itself when it has no authority:
//   "https://h/p?q#f" -> "/p?q#f"    "https://h?q" -> "?q"    "/p" -> "/p"
[[nodiscard]] std::string_view targetAfterAuthority(std::string_view target);

// The query of a request target or URL: what follows its first "?" up to
// the first "#"; "" when no "?" comes before any "#", since a fragment is
// never sent:
//   "https://h/p?a=1&b=2#top" -> "a=1&b=2"    "/p?" -> ""    "/p" -> ""
//   "https://h/p#frag?x=1" -> ""
[[nodiscard]] std::string_view targetQuery(std::string_view target);

// The query of a URL or request target as targetQuery gives it, or, for a
// text with no "?" before any "#", the text itself up to that "#", so that
// a parameter string may stand for a URL:
//   "https://h/p?a=1&b=2#top" -> "a=1&b=2"    "/p?" -> ""    "a=1" -> "a=1"
//   "a=1#x?y" -> "a=1"
[[nodiscard]] std::string_view urlQuery(std::string_view url);

}  // namespace quorrel

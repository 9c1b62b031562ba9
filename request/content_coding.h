// Undoing the content coding a body was sent with.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorrel {

// The bytes that `body` encodes with the Content-Encoding `coding`:
// "gzip" (or "x-gzip") and "deflate", without regard to ASCII case, are
// undone with zlib, deflate read as a zlib stream or, as some servers send
// it, a raw deflate stream. std::nullopt for any other coding ("br",
// "zstd", a list of several) and for bytes that do not decompress whole.
[[nodiscard]] std::optional<std::string> contentDecoded(std::string_view body, std::string_view coding);

}  // namespace quorrel

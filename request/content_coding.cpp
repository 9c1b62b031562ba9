/*
 * Decompresses a body by its Content-Encoding name. contentDecoded chooses zlib's window setting
 * for the name, and inflated runs the whole body through one inflate stream into a growing string.
 * The result is accepted only when the stream ends exactly where the body ends.
 */
#include "request/content_coding.h"

#include "request/header_text.h"

#include <zlib.h>

#include <limits>

namespace quorrel {
namespace {

// `body` inflated by zlib with `windowBits` (a gzip, zlib or raw stream),
// or nullopt when it is not one stream of that kind, ending where `body`
// ends.
std::optional<std::string> inflated(std::string_view body, int windowBits)
{
    // zlib's avail_in is a uInt, so a body too large for it is refused rather than fed in pieces.
    if (body.size() > std::numeric_limits<uInt>::max()) {
        return std::nullopt;
    }
    z_stream stream{};
    if (inflateInit2(&stream, windowBits) != Z_OK) {
        return std::nullopt;
    }
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.data()));
    stream.avail_in = static_cast<uInt>(body.size());
    std::string out;
    int result = Z_OK;
    while (result == Z_OK) {
        const std::size_t done = out.size();
        // Each round adds the larger of twice the body's size and 65536 bytes; a 1000-byte body
        // gains 65536 bytes per round.
        out.resize(done + std::max<std::size_t>(body.size() * 2, 1 << 16));
        stream.next_out = reinterpret_cast<Bytef*>(out.data() + done);
        stream.avail_out = static_cast<uInt>(out.size() - done);
        result = inflate(&stream, Z_NO_FLUSH);
        out.resize(out.size() - stream.avail_out);
    }
    // A truncated stream, bad data or bytes left over after the stream's end all give nullopt.
    const bool whole = result == Z_STREAM_END && stream.avail_in == 0;
    inflateEnd(&stream);
    if (!whole) {
        return std::nullopt;
    }
    return out;
}

}  // namespace

std::optional<std::string> contentDecoded(std::string_view body, std::string_view coding)
{
    const Text name = asciiLowerCase(trimmedOfSpacesAndTabs(coding));
    if (name == "gzip" || name == "x-gzip") {
        // Adding 16 to MAX_WBITS makes zlib expect a gzip header and trailer.
        return inflated(body, 16 + MAX_WBITS);
    }
    if (name == "deflate") {
        if (std::optional<std::string> zlibStream = inflated(body, MAX_WBITS)) {
            return zlibStream;
        }
        // A negative window size reads a raw deflate stream with no zlib header.
        return inflated(body, -MAX_WBITS);
    }
    return std::nullopt;
}

}  // namespace quorrel

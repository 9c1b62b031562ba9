/*
 * Converts between the command line's encoding and the core's GB18030 bytes. toCoreText converts
 * input after first checking that it is valid UTF-8, and fromCoreText converts cells for output.
 */
#include "cli/text_encoding.h"

#include "cli/trouble.h"
#include "core/byte_words.h"
#include "core/result_row.h"
#include "gb18030/utf8_text.h"

namespace quorrel::cli {

std::string toCoreText(std::string bytes, Charset encoding, std::string_view side)
{
    // ASCII bytes are the same in both encodings, so they pass through unchanged and are not
    // validated.
    if (encoding == Charset::Gb18030 || isAscii(bytes)) {
        return bytes;
    }
    if (const std::size_t invalid = firstInvalidUtf8Offset(bytes); invalid != std::string_view::npos) {
        throw Trouble("the " + std::string(side) + " is not valid UTF-8 at byte offset " + std::to_string(invalid));
    }
    return gb18030FromUtf8(bytes);
}

std::string_view fromCoreText(std::string_view cell, Charset encoding, std::string& converted)
{
    if (encoding == Charset::Gb18030 || isAscii(cell)) {
        return cell;
    }
    // The state marks stand in almost every row: each is converted once.
    static const std::string equalMarkCharacters = utf8FromGb18030(equalMark);
    static const std::string differentMarkCharacters = utf8FromGb18030(differentMark);
    if (cell == equalMark) {
        return equalMarkCharacters;
    }
    if (cell == differentMark) {
        return differentMarkCharacters;
    }
    // The result lives in the caller's buffer, so the returned view stays valid only until the
    // next call that uses the same buffer.
    converted = utf8FromGb18030(cell);
    return converted;
}

}  // namespace quorrel::cli

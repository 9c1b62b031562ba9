/*
 * Routes a text to the reader for the shape that requestShape finds. Recordings (HAR, Burp Suite
 * items, Charles) go to their own readers with the entry number. A cURL command is first made the
 * core's bytes, and anything else is read as a raw request. recordedEntries and
 * recordingOfOneEntry switch on the same shape, so a text of no recording shape gives no entries
 * and is returned whole.
 */
#include "request/read_request.h"

#include "gb18030/utf8_text.h"
#include "request/burp_items.h"
#include "request/charles_session.h"
#include "request/curl_command.h"
#include "request/har_file.h"
#include "request/line_reader.h"
#include "request/raw_request.h"

namespace quorrel {
namespace {

// `text` in `charset` as the core's bytes; UTF-8 must be well-formed.
Text coreText(std::string_view text, Charset charset)
{
    // GB18030 text already is the core's bytes and is taken as it is; only UTF-8 is checked and
    // converted.
    if (charset == Charset::Gb18030) {
        return Text(text);
    }
    if (const std::size_t invalid = firstInvalidUtf8Offset(text); invalid != std::string_view::npos) {
        // The offset of the first bad byte becomes the line that holds it, so the error points at
        // that line.
        throw RequestError(lineNumberAt(text, invalid),
                           "expected UTF-8 text, found a byte that is no part of a character");
    }
    return gb18030FromUtf8(text);
}

}  // namespace

Request readRequest(std::string_view text, Charset charset, std::size_t entry)
{
    // The mark is dropped before requestShape looks at the text, so a leading byte order mark does
    // not hide the shape.
    if (text.starts_with(utf8ByteOrderMark)) {
        text.remove_prefix(utf8ByteOrderMark.size());
    }
    switch (requestShape(text)) {
        case RequestShape::Har:
            return readHarRequest(text, entry);
        case RequestShape::BurpItems:
            return readBurpRequest(text, entry);
        case RequestShape::CharlesSession:
            return readCharlesRequest(text, entry);
        case RequestShape::Curl:
            // Only a cURL command is made the core's bytes here; readRawRequest checks its head
            // line by line itself.
            return readCurlCommand(coreText(text, charset));
        case RequestShape::Raw:
            break;
    }
    return readRawRequest(text, charset);
}

std::vector<RecordedEntry> recordedEntries(std::string_view text)
{
    switch (requestShape(text)) {
        case RequestShape::Har:
            return harEntries(text);
        case RequestShape::BurpItems:
            return burpItems(text);
        case RequestShape::CharlesSession:
            return charlesEntries(text);
        case RequestShape::Curl:
        case RequestShape::Raw:
            break;
    }
    return {};
}

std::string recordingOfOneEntry(std::string_view text, const RecordedEntry& entry)
{
    switch (requestShape(text)) {
        case RequestShape::Har:
            return harOfOneEntry(entry.text);
        case RequestShape::BurpItems:
            return burpItemsOfOneItem(entry.text);
        case RequestShape::CharlesSession:
            return charlesSessionOfOneEntry(entry.text);
        case RequestShape::Curl:
        case RequestShape::Raw:
            break;
    }
    return std::string(text);
}

}  // namespace quorrel

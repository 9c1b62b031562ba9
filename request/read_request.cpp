#include "request/read_request.h"

#include "gb18030/utf8_text.h"
#include "request/curl_command.h"
#include "request/har_file.h"
#include "request/raw_request.h"

#include <algorithm>

namespace quorrel {
namespace {

std::size_t lineAt(std::string_view text, std::size_t offset)
{
    return 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

// `text` in `charset` as the core's bytes; UTF-8 must be well-formed.
Text coreText(std::string_view text, Charset charset)
{
    if (charset == Charset::Gb18030) {
        return Text(text);
    }
    if (const std::size_t invalid = firstInvalidUtf8Offset(text); invalid != std::string_view::npos) {
        throw RequestError(lineAt(text, invalid), "expected UTF-8 text, found a byte that is no part of a character");
    }
    return gb18030FromUtf8(text);
}

}  // namespace

Request readRequest(std::string_view text, Charset charset, std::size_t entry)
{
    if (text.starts_with(utf8ByteOrderMark)) {
        text.remove_prefix(utf8ByteOrderMark.size());
    }
    switch (requestShape(text)) {
        case RequestShape::Har:
            return readHarRequest(text, entry);
        case RequestShape::Curl:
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
        case RequestShape::Curl:
        case RequestShape::Raw:
            break;
    }
    return std::string(text);
}

}  // namespace quorrel

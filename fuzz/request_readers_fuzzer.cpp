// The request readers on any bytes: each gives a request or throws a
// RequestError whose line is one of the text's lines (or 0), and nothing
// else; every request read compares equal with itself, each of its rows
// "√", and holds a NUL byte only in a body kept as its bytes.
// - A raw request, in UTF-8 and in GB18030, has a method, a target and named
//   headers; the text with an empty line and a NUL byte after it reads too,
//   as the same head, the NUL kept in a binary body where no header sets the
//   body's length.
// - A recording (HAR file, Burp Suite items file, Charles session) lists
//   entries that are spans of it, from "{" to "}" or from "<item" to ">";
//   each, put in a recording of its own, reads as the same request as the
//   recording's entry of that number, and the recording read without a
//   number gives its one entry or says how many it holds.
// - The text as a body sent with gzip or deflate is undone or refused, and a
//   request of it with Content-Encoding: gzip compares equal with itself.
//
// Input: any bytes, read as each of the shapes and as a body.
#include "core/result_row.h"
#include "core/row_store.h"
#include "request/content_coding.h"
#include "request/curl_command.h"
#include "request/header_text.h"
#include "request/raw_request.h"
#include "request/read_request.h"
#include "request/request_comparison.h"
#include "request/sent_body.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace quorrel;

void check(bool holds)
{
    if (!holds) {
        __builtin_trap();
    }
}

bool sameHead(const Request& a, const Request& b)
{
    const auto sameHeader = [](const HeaderLine& x, const HeaderLine& y) {
        return x.name == y.name && x.value == y.value;
    };
    return a.method == b.method && a.target == b.target && std::ranges::equal(a.headers, b.headers, sameHeader);
}

bool sameRequest(const Request& a, const Request& b)
{
    return sameHead(a, b) && a.body == b.body && a.binaryBody == b.binaryBody;
}

// Both read as the same request, or both refused.
void checkSameRead(const std::optional<Request>& a, const std::optional<Request>& b)
{
    check(a.has_value() == b.has_value());
    check(!a || sameRequest(*a, *b));
}

// What `read` gives, or nullopt for a RequestError at a line of `text`.
template <typename Read>
std::optional<Request> readOrRefuse(std::string_view text, Read read)
{
    try {
        return read();
    } catch (const RequestError& error) {
        check(error.line() <= 1 + static_cast<std::size_t>(std::ranges::count(text, '\n')));
        check(std::string_view(error.what()).size() > 0);
        return std::nullopt;
    }
}

// A request read compared with itself: every row "√", and a NUL byte only
// in a binary body.
void checkRead(const std::optional<Request>& request)
{
    if (!request) {
        return;
    }
    check(request->binaryBody || request->body.find('\0') == Text::npos);
    RowStore table;
    compareRequests(*request, *request, "&", table);
    for (int row = 0; row < table.rowCount(); ++row) {
        check(table.cell(row, stateColumn) == equalMark);
    }
}

void checkRawRequest(std::string_view text, Charset charset)
{
    const auto raw = readOrRefuse(text, [&] { return readRawRequest(text, charset); });
    checkRead(raw);
    if (!raw) {
        return;
    }
    check(!raw->method.empty() && !raw->target.empty());
    for (const HeaderLine& header : raw->headers) {
        check(!header.name.empty());
    }
    const std::string withNul = std::string(text).append("\n\n").append(1, '\0');
    const auto binary = readOrRefuse(withNul, [&] { return readRawRequest(withNul, charset); });
    check(binary && sameHead(*raw, *binary));
    if (findHeader(raw->headers, "Content-Length") == nullptr &&
        findHeader(raw->headers, "Transfer-Encoding") == nullptr) {
        check(binary->binaryBody && binary->body.ends_with('\0'));
    }
}

// Whether `entry` is a span of `text` of the shape its recording's entries
// have.
bool isEntryOf(std::string_view entry, std::string_view text)
{
    if (entry.data() < text.data() || entry.data() + entry.size() > text.data() + text.size()) {
        return false;
    }
    if (requestShape(text) == RequestShape::BurpItems) {
        return entry.starts_with("<item") && entry.ends_with('>');
    }
    return entry.starts_with('{') && entry.ends_with('}');
}

void checkRecording(std::string_view text)
{
    std::vector<RecordedEntry> entries;
    (void)readOrRefuse(text, [&] {
        entries = recordedEntries(text);
        return Request();
    });
    if (entries.empty()) {
        return;
    }
    if (entries.size() > 1) {
        try {
            (void)readRequest(text, Charset::Utf8, 0);
            check(false);
        } catch (const SeveralRequestsError& error) {
            check(error.count() == entries.size());
        }
    }
    for (std::size_t i = 0; i < entries.size() && i < 8; ++i) {
        check(isEntryOf(entries[i].text, text));
        const auto fromFile = readOrRefuse(text, [&] { return readRequest(text, Charset::Utf8, i + 1); });
        const std::string alone = recordingOfOneEntry(text, entries[i]);
        const auto fromEntry = readOrRefuse(alone, [&] { return readRequest(alone, Charset::Utf8, 0); });
        checkSameRead(fromFile, fromEntry);
        if (entries.size() == 1) {
            checkSameRead(fromFile, readOrRefuse(text, [&] { return readRequest(text, Charset::Utf8, 0); }));
        }
        checkRead(fromFile);
    }
}

void checkCompressedBody(std::string_view body)
{
    for (const std::string_view coding : {"gzip", "deflate"}) {
        (void)contentDecoded(body, coding);
    }
    Request gzipped = {"POST", "/p", {{"Content-Encoding", "gzip"}}, {}};
    setSentBody(gzipped, body, Charset::Gb18030);
    checkRead(gzipped);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    checkRawRequest(text, Charset::Utf8);
    checkRawRequest(text, Charset::Gb18030);
    checkRead(readOrRefuse(text, [&] { return readCurlCommand(text); }));
    checkRecording(text);
    checkCompressedBody(text);
    return 0;
}

// The three request readers on any bytes: each gives a request or throws a
// RequestError whose line is one of the text's lines (or 0), and nothing
// else. A raw request's headers have names; a HAR file's entries are spans
// of it from "{" to "}", and each, put in a file of its own, reads as the
// same request as the file's entry of that number.
//
// Input: any bytes, read as each of the three shapes.
#include "request/curl_command.h"
#include "request/har_file.h"
#include "request/raw_request.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace {

using namespace quorrel;

void check(bool holds)
{
    if (!holds) {
        __builtin_trap();
    }
}

bool sameRequest(const Request& a, const Request& b)
{
    const auto sameHeader = [](const HeaderLine& x, const HeaderLine& y) {
        return x.name == y.name && x.value == y.value;
    };
    return a.method == b.method && a.target == b.target && a.body == b.body &&
           std::ranges::equal(a.headers, b.headers, sameHeader);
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    if (const auto raw = readOrRefuse(text, [&] { return readRawRequest(text, Charset::Gb18030); })) {
        check(!raw->method.empty() && !raw->target.empty());
        for (const HeaderLine& header : raw->headers) {
            check(!header.name.empty());
        }
    }
    (void)readOrRefuse(text, [&] { return readCurlCommand(text); });

    std::vector<RecordedEntry> entries;
    (void)readOrRefuse(text, [&] {
        entries = harEntries(text);
        return Request();
    });
    for (std::size_t i = 0; i < entries.size() && i < 8; ++i) {
        const std::string_view json = entries[i].text;
        check(json.data() >= text.data() && json.data() + json.size() <= text.data() + text.size());
        check(json.starts_with('{') && json.ends_with('}'));
        const auto fromFile = readOrRefuse(text, [&] { return readHarRequest(text, i + 1); });
        const std::string alone = harOfOneEntry(json);
        const auto fromEntry = readOrRefuse(alone, [&] { return readHarRequest(alone, 0); });
        check(fromFile.has_value() == fromEntry.has_value());
        check(!fromFile || sameRequest(*fromFile, *fromEntry));
    }
    return 0;
}

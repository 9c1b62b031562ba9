// Percent-decoding and the query of a URL on any bytes, checked against
// their contracts: decoding never lengthens a text, every byte written as
// %HH in either case decodes back to itself, a text without "%" or "+"
// decodes to itself; the query is the part of the text after the first "?"
// and before the first "#"; a cell decoded as GB18030 compares by the
// percent-decoded bytes, and one decoded as UTF-8 the same as the cell with
// its non-ASCII characters written as UTF-8 escapes.
//
// Input: any bytes, taken as the text, the URL and the cell.
#include "core/request_texts.h"
#include "gb18030/percent_decoded_cell.h"
#include "gb18030/utf8_text.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace {

using namespace quorrel;

void check(bool holds)
{
    if (!holds) {
        __builtin_trap();
    }
}

// Every byte of `bytes` as %HH, a letter digit in upper case in every other
// escape and in lower case in the rest.
std::string escapedBytes(std::string_view bytes, bool onlyNonAscii)
{
    std::string escaped;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (onlyNonAscii && byte < 0x80) {
            escaped += bytes[i];
            continue;
        }
        const char* const digits = i % 2 == 0 ? "0123456789ABCDEF" : "0123456789abcdef";
        escaped += '%';
        escaped += digits[byte >> 4];
        escaped += digits[byte & 0xF];
    }
    return escaped;
}

void checkPercentDecoded(std::string_view text)
{
    const std::string decoded = percentDecoded(text);
    check(decoded.size() <= text.size());
    check(percentDecoded(escapedBytes(text, false)) == text);
    if (text.find_first_of("%+") == std::string_view::npos) {
        check(decoded == text);
    }
}

void checkUrlQuery(std::string_view url)
{
    const std::string_view query = urlQuery(url);
    check(query.data() >= url.data() && query.data() + query.size() <= url.data() + url.size());
    const auto start = static_cast<std::size_t>(query.data() - url.data());
    // The query ends at the first "#" or at the end, and starts right after
    // the first "?" before it, or at the beginning without one.
    check(start + query.size() == std::min(url.find('#'), url.size()));
    const std::size_t question = url.substr(0, start + query.size()).find('?');
    check(question == std::string_view::npos ? start == 0 : start == question + 1);
}

void checkDecodedCell(std::string_view cell)
{
    const DecodedCell gb18030 = percentDecodedCell(cell, Charset::Gb18030);
    check(gb18030.compared == percentDecoded(cell));

    // "%E4%B8%AD" and "中" decode to the same bytes: so does the cell with
    // every non-ASCII character written as escapes of its UTF-8 bytes.
    const DecodedCell utf8 = percentDecodedCell(cell, Charset::Utf8);
    const std::string escaped = escapedBytes(utf8FromGb18030(cell), true);
    const DecodedCell escapedUtf8 = percentDecodedCell(escaped, Charset::Utf8);
    check(utf8.compared == escapedUtf8.compared && utf8.shown == escapedUtf8.shown);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    checkPercentDecoded(text);
    checkUrlQuery(text);
    checkDecodedCell(text);
    return 0;
}

// Requests as real tools capture them: every fixture equals itself, and
// bodies that are compressed or no text compare by what was sent.
#include "request/read_request.h"
#include "request/request_comparison.h"

#include "core/row_store.h"
#include "gb18030/percent_decoded_cell.h"
#include "gb18030/utf8_text.h"
#include "tests/core/stored_rows.h"
#include "tests/request/read_request_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace quorrel {
namespace {

// Compares the two requests into a fresh RowStore, splitting items on "&", and returns the stored
// rows of every section. The table is local, so no rows carry over from one call to the next.
std::vector<ResultRow> comparedRows(const Request& first, const Request& second, const ShownRowOptions& options = {})
{
    RowStore table;
    compareRequests(first, second, "&", table, options);
    return storedRows(table);
}

// The rows of the section `name` of a comparison.
std::vector<ResultRow> sectionRows(const Request& first, const Request& second, std::string_view name,
                                   const ShownRowOptions& options = {})
{
    // This runs the same comparison as comparedRows. The named section's rows are then sliced out
    // of the flat row list.
    RowStore table;
    compareRequests(first, second, "&", table, options);
    const std::vector<ResultRow> rows = storedRows(table);
    const std::vector<RowSection>& sections = table.sections();
    for (std::size_t i = 0; i < sections.size(); ++i) {
        if (sections[i].name == name) {
            // A section's rows are the half-open range from firstRow up to sectionEnd(i), taken
            // from the same list that storedRows returned.
            return {rows.begin() + sections[i].firstRow, rows.begin() + table.sectionEnd(i)};
        }
    }
    // A name that no section carries gives an empty list rather than a failure.
    return {};
}

// Reads the named fixture as UTF-8. Entry 0 is used for a fixture that is not a recording.
Request fixtureRequest(std::string_view name, std::size_t entry = 0)
{
    return readRequest(fixture(name), Charset::Utf8, entry);
}

// Every fixture, each entry of a recording, read as a file dropped on the
// window is, UTF-8 or else GB18030.
TEST(RequestsAsCaptured, EveryFixtureEqualsItself)
{
    for (const auto& file : std::filesystem::directory_iterator(QUORREL_REQUEST_FIXTURES)) {
        const std::string name = file.path().filename().string();
        // Hidden files in the fixture directory are not fixtures.
        if (name.starts_with('.')) {
            continue;
        }
        SCOPED_TRACE(name);
        const std::string text = fixture(name);
        // A single invalid UTF-8 byte anywhere switches the whole file to GB18030.
        const Charset charset = firstInvalidUtf8Offset(text) == std::string::npos ? Charset::Utf8 : Charset::Gb18030;
        const std::size_t entries = recordedEntries(text).size();
        // A file with no recorded entries is read once, as entry 0. A recording with n entries is
        // read as entries 1 through n, so three entries give 1, 2 and 3.
        for (std::size_t entry = entries == 0 ? 0 : 1; entry <= entries; ++entry) {
            SCOPED_TRACE("entry " + std::to_string(entry));
            Request request;
            ASSERT_NO_THROW(request = readRequest(text, charset, entry));
            // Each side comes from its own parse of the same text. Every row, in every section,
            // must then carry the equal mark.
            for (const ResultRow& row : comparedRows(request, readRequest(text, charset, entry))) {
                EXPECT_EQ(row[stateColumn], Text(equalMark))
                    << row[typeColumn] << ": " << row[value1Column] << " / " << row[value2Column];
            }
        }
    }
}

TEST(RequestsAsCaptured, CompressedBodiesCompareByWhatTheyHold)
{
    const Request plain = fixtureRequest("raw_plain_json.txt");
    for (const char* name : {"raw_gzip_json.txt", "raw_deflate_json.txt"}) {
        SCOPED_TRACE(name);
        // The compressed request is the first side, so value1 holds what it decompressed to, and
        // the plain fixture is the second side.
        const std::vector<ResultRow> rows = sectionRows(fixtureRequest(name), plain, "body");
        ASSERT_EQ(rows.size(), 4U);
        EXPECT_EQ(rows[0][typeColumn], "user.name");
        EXPECT_EQ(rows[0][value1Column], "\"\xD5\xC5\xC8\xFD\"");
        for (const ResultRow& row : rows) {
            EXPECT_EQ(row[stateColumn], Text(equalMark)) << row[typeColumn];
        }
    }
}

TEST(RequestsAsCaptured, BodyThatIsNoTextIsOneItemShownByItsSizeAndFirstBytes)
{
    const struct {
        const char* name;
        std::string body;
        Text shown;
    } cases[] = {
        {"nul-bytes", std::string("a\0b", 3), "3 bytes: 61 00 62"},
        {"invalid-utf-8", "\xFF\xFE", "2 bytes: ff fe"},
        {"more-than-sixteen-bytes", std::string(1234, '\0'),
         "1,234 bytes: 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 \xA1\xAD"},
        {"gzip-that-does-not-decompress", std::string("\x1F\x8B\x08\x00", 4), "4 bytes: 1f 8b 08 00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case claims gzip, including bytes that fail to decompress, so the reader must
        // judge each body as no text. Content-Length is the exact byte count.
        const std::string head =
            "POST /p HTTP/1.1\r\nContent-Encoding: gzip\r\nContent-Length: " + std::to_string(c.body.size()) +
            "\r\n\r\n";
        const Request request = readRequest(head + c.body, Charset::Utf8, 0);
        EXPECT_TRUE(request.binaryBody);
        std::string changed = c.body;
        // Flipping the lowest bit of the last byte keeps the size but changes the bytes. The
        // single body row must then read different.
        changed.back() = static_cast<char>(changed.back() ^ 1);
        const Request other = readRequest(head + changed, Charset::Utf8, 0);
        // The whole body is one row with its size and the hex of its first bytes. The 1,234-byte
        // case shows only sixteen of them.
        EXPECT_EQ(sectionRows(request, request, "body"),
                  (std::vector<ResultRow>{{"1", "(body)", c.shown, c.shown, Text(equalMark)}}));
        ASSERT_EQ(sectionRows(request, other, "body").size(), 1U);
        EXPECT_EQ(sectionRows(request, other, "body")[0][stateColumn], Text(differentMark));
    }
}

TEST(RequestsAsCaptured, ProtobufBodyKeepsTheRestOfTheRequest)
{
    const Request request = fixtureRequest("raw_protobuf.txt");
    EXPECT_EQ(request.method, "POST");
    EXPECT_TRUE(request.binaryBody);
    EXPECT_EQ(request.body.size(), 54U);
    // Two header rows show that the headers survived a binary body.
    EXPECT_EQ(sectionRows(request, request, "header").size(), 2U);
}

TEST(RequestsAsCaptured, ContentLengthCountsTheBytesAsSent)
{
    const struct {
        const char* name;
        std::string text;
        Text body;
    } cases[] = {
        // 😀 is four bytes in UTF-8 and in GB18030, € three in UTF-8 and two in GBK.
        {"utf-8", "POST / HTTP/1.1\nContent-Length: 5\n\n\xF0\x9F\x98\x80\r\n", "\x94\x39\xFC\x36\r"},
        {"gbk-charset", "POST / HTTP/1.1\nContent-Type: text/plain; charset=GBK\nContent-Length: 3\n\n\xE2\x82\xAC\r\n",
         "\xA2\xE3\r"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Content-Length counts the bytes as sent. In the first case, 5 covers the four-byte emoji
        // plus the CR, and the LF falls outside. With charset=GBK the count is in GBK bytes: € is
        // two, plus the CR, makes 3.
        const Request request = readRequest(c.text, Charset::Utf8, 0);
        EXPECT_EQ(request.body, c.body);
        EXPECT_FALSE(request.binaryBody);
    }
}

TEST(RequestsAsCaptured, DecodedNamesPairBeforeTheyAreCompared)
{
    // The first side percent-encodes what the second writes raw.
    Request first{"POST", "/p?a%5B%5D=1&q=%E4%B8%AD", {}, "a%5B%5D=1"};
    Request second{"POST", "/p?a[]=1&q=\xD6\xD0", {}, "a[]=1"};
    ShownRowOptions decoded;
    // Names pair after decodeCell has run, so a%5B%5D and a[] meet as one item instead of two
    // unpaired ones.
    decoded.decodeCell = [](std::string_view cell) { return percentDecodedCell(cell, Charset::Utf8); };
    for (const char* section : {"query", "body"}) {
        SCOPED_TRACE(section);
        for (const ResultRow& row : sectionRows(first, second, section, decoded)) {
            EXPECT_EQ(row[stateColumn], Text(equalMark)) << row[typeColumn];
        }
    }
    // Two query rows, a[] and q, each paired once, rather than four rows with one side missing.
    EXPECT_EQ(sectionRows(first, second, "query", decoded).size(), 2U);
}

TEST(RequestsAsCaptured, FragmentIsNeverPartOfTheQuery)
{
    const Request first{"GET", "https://a.test/p#frag?x=1", {}, ""};
    const Request second{"GET", "https://a.test/p", {}, ""};
    // Everything after "#" is the fragment, so the "?x=1" inside it gives no query rows.
    EXPECT_TRUE(sectionRows(first, second, "query").empty());
}

}  // namespace
}  // namespace quorrel

// Every entry of every recording among the fixtures is read through
// readRequest without refusal, reads the same out of a recording of its own,
// and compared with itself shows no difference.
#include "core/result_row.h"
#include "core/row_store.h"
#include "request/read_request.h"
#include "request/request_comparison.h"
#include "tests/core/stored_rows.h"
#include "tests/request/read_request_text.h"

#include <gtest/gtest.h>

namespace quorrel {
namespace {

// Each entry is read twice: by its number out of the whole recording, and as the sole entry of the
// text recordingOfOneEntry builds.
TEST(RecordingSelfComparison, EveryEntryEqualsItselfAndItsRecordingOfOne)
{
    const char* const files[] = {"burp_base64.xml", "burp_text.xml", "charles.chlsj", "chrome.har", "firefox.har"};
    for (const char* file : files) {
        const std::string text = fixture(file);
        const std::vector<RecordedEntry> entries = recordedEntries(text);
        ASSERT_FALSE(entries.empty()) << file;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            SCOPED_TRACE(std::string(file) + " entry " + std::to_string(i + 1));
            // Entry numbers passed to readRequest count from one; the one-entry recording is read
            // with 0.
            const Request first = readRequest(text, Charset::Utf8, i + 1);
            const Request second = readRequest(recordingOfOneEntry(text, entries[i]), Charset::Utf8, 0);
            EXPECT_EQ(shownRequest(first), shownRequest(second));
            RowStore table;
            // A fresh read of the same entry is compared with the first, so every row must carry
            // equalMark in column 4; columns 2 and 3, the two values, are printed on failure.
            compareRequests(first, readRequest(text, Charset::Utf8, i + 1), "&", table);
            // An empty table would let the loop below pass with nothing checked.
            ASSERT_GT(table.rowCount(), 0);
            for (const ResultRow& row : storedRows(table)) {
                EXPECT_EQ(row[4], equalMark) << row[2] << " / " << row[3];
            }
        }
    }
}

// Leading blanks, line breaks and a UTF-8 byte order mark are passed over before the start of the
// text picks the shape.
TEST(RecordingSelfComparison, TheFirstCharacterPicksTheShape)
{
    const struct {
        const char* name;
        std::string_view text;
        RequestShape shape;
    } cases[] = {
        {"har", " \r\n{\"log\":{}}", RequestShape::Har},
        {"burp-after-byte-order-mark", "\xEF\xBB\xBF\n<?xml version=\"1.1\"?>", RequestShape::BurpItems},
        {"charles", "\t[ {} ]", RequestShape::CharlesSession},
        {"curl", "curl 'https://a.test/'", RequestShape::Curl},
        {"raw", "GET / HTTP/1.1", RequestShape::Raw},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(requestShape(c.text), c.shape);
    }
}

}  // namespace
}  // namespace quorrel

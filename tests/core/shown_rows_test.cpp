/*
 * Checks compareParameters writing rows through ShownRowOptions. A decoder turns each value into a
 * shown text and a compared text, a list of names leaves matching rows out, and a flag keeps only
 * rows whose state is different. The two decoders here differ in which text they change, which
 * shows which text each step uses. ShownRows is also driven by hand to check which section a
 * pending row lands in.
 */
#include "core/shown_rows.h"

#include "core/comparison.h"
#include "core/request_texts.h"
#include "core/row_store.h"
#include "stored_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorrel {
namespace {

const Text equal(equalMark);
const Text different(differentMark);

// Shows and compares the percent-decoded bytes.
DecodedCell percent(std::string_view cell)
{
    const Text decoded = percentDecoded(cell);
    return {decoded, decoded};
}

// Shows upper case but compares the bytes as they are, and shows an empty
// cell as "?", which a row that shows nothing must never get.
DecodedCell upperShownRawCompared(std::string_view cell)
{
    Text shown = cell.empty() ? Text("?") : Text(cell);
    for (char& c : shown) {
        // Only ASCII a to z are raised, and every other byte, high bytes included, passes through
        // unchanged.
        c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return {shown, Text(cell)};
}

TEST(ShownRows, DecodeIgnoreAndOnlyDifferences)
{
    // The state comes from the compared text, so "x" against "X" differs even though both show
    // "X". Ignored names are matched against the shown, decoded name, which for id against userid
    // is "userid". Left-out rows leave the other rows' ids as they were. A row that shows nothing
    // stays empty and undecoded, even with only differences kept.
    const struct {
        const char* name;
        const char* first;
        const char* second;
        ShownRowOptions options;
        std::vector<ResultRow> rows;
    } cases[] = {
        {"every-row-as-it-is",
         "a=1&b=2",
         "a=1&b=3",
         {},
         {{"1", "a", "1", "1", equal}, {"2", "b", "2", "3", different}}},
        {"decoded-values-compared",
         "a=%41&b=1",
         "a=A&b=2",
         {percent, {}, false},
         {{"1", "a", "A", "A", equal}, {"2", "b", "1", "2", different}}},
        {"state-from-compared-bytes",
         "k=x",
         "k=X",
         {upperShownRawCompared, {}, false},
         {{"1", "K", "X", "X", different}}},
        {"empty-row-not-decoded",
         "a=1&x=",
         "a=1",
         {upperShownRawCompared, {}, false},
         {{"1", "A", "1", "1", equal}, {}}},
        {"ignored-names-keep-other-ids",
         "a=1&b=2&c=3",
         "a=1&b=3&c=4",
         {{}, {"b", "a"}, false},
         {{"3", "c", "3", "4", different}}},
        {"ignore-matches-the-shown-name",
         "id=5&a=1",
         "userid=6&a=1",
         {{}, {"userid"}, false},
         {{"2", "a", "1", "1", equal}}},
        {"ignore-decoded-name", "%62=1&a=1", "b=2&a=1", {percent, {"b"}, false}, {{"2", "a", "1", "1", equal}}},
        {"only-differences", "a=1&b=2&x=", "a=1&b=3", {{}, {}, true}, {{"2", "b", "2", "3", different}, {}}},
        {"only-differences-after-decoding",
         "a=%41&b=1",
         "a=A&b=2",
         {percent, {}, true},
         {{"2", "b", "1", "2", different}}},
        {"nothing-left", "a=1", "a=1", {{}, {}, true}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RowStore table;
        compareParameters(c.first, c.second, defaultFilter, table, c.options);
        EXPECT_EQ(storedRows(table), c.rows);
    }
}

// The row still pending when a section begins belongs to the section
// before, whether it is shown or left out.
TEST(ShownRows, PassesOnThePendingRowBeforeASectionBegins)
{
    // Only differences are kept, so the two equal rows must be left out of the table.
    const ShownRowOptions options{{}, {}, true};
    RowStore table;
    ShownRows shown(table, options);
    shown.beginSection("a");
    shown.setCells(shown.appendRow(), {"1", "x", "1", "2", different});
    shown.setCells(shown.appendRow(), {"2", "y", "1", "1", equal});
    // Row 2 is equal and dropped before "b" records its start, so "b" starts at stored row 1.
    shown.beginSection("b");
    shown.setCells(shown.appendRow(), {"3", "z", "", "1", different});
    shown.beginSection("c");
    // This equal row is still pending when finish is called, and it is dropped there, so "c"
    // starts at 2 with no rows.
    shown.setCells(shown.appendRow(), {"4", "w", "1", "1", equal});
    shown.finish();
    const std::vector<ResultRow> rows = {{"1", "x", "1", "2", different}, {"3", "z", "", "1", different}};
    EXPECT_EQ(storedRows(table), rows);
    const std::vector<RowSection> sections = {{0, "a"}, {1, "b"}, {2, "c"}};
    EXPECT_EQ(table.sections(), sections);
}

}  // namespace
}  // namespace quorrel

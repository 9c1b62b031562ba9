/*
 * Checks how pair-list entries, each two "name=value" halves joined by '*', become result rows.
 * fillResultRows writes one row per entry into a RowStore. appendResultRow, given the two halves
 * apart, must give the same row that filling from the joined entry gives. A RowStore subclass
 * shows what happens when the table refuses a row. Expected rows are compared whole through
 * storedRows.
 */
#include "core/result_rows.h"
#include "core/parameter_pairing.h"
#include "core/row_store.h"
#include "stored_rows.h"
#include "tests/literal_reference/pair_list.h"
#include "tests/literal_reference/text_operations.h"

#include <gtest/gtest.h>

namespace quorrel {
namespace {

// The state cells that rows are expected to carry for equal and for different values, held as
// strings so they can be placed in a ResultRow.
const std::string eq(equalMark);
const std::string ne(differentMark);

struct RowsCase {
    const char* name;
    TextList pairList;
    std::vector<ResultRow> expected;
};

TEST(FillResultRows, OneRowPerEntry)
{
    // An entry's number is its place in the list, so an entry that shows nothing still uses a
    // number and appears as an all-empty row, and the next entry is numbered 2. The shown name is
    // the later half's name. An empty value after "==" counts as equal to a missing half, while
    // "3" against a missing half differs. Names are compared with case.
    const RowsCase cases[] = {
        {"pair-equal", {"a=1*a=1"}, {{"1", "a", "1", "1", eq}}},
        {"pair-different-second", {"a=1*a=1", "b=2*b=5"}, {{"1", "a", "1", "1", eq}, {"2", "b", "2", "5", ne}}},
        {"first-alone", {"c=3*"}, {{"1", "c", "3", "", ne}}},
        {"second-alone", {"*c=3"}, {{"1", "c", "", "3", ne}}},
        {"empty-value-alone", {"a==*"}, {{"1", "a", "", "", eq}}},
        {"empty-value-against-value", {"a==*a=1"}, {{"1", "a", "", "1", ne}}},
        {"empty-names", {"=1*=1"}, {{"1", "", "1", "1", eq}}},
        {"last-shown-name", {"id=5*userid=5"}, {{"1", "userid", "5", "5", eq}}},
        {"first-half-not-shown", {"x*b=2"}, {{"1", "b", "", "2", ne}}},
        {"empty-row-keeps-number", {"a=*", "b=2*b=2"}, {{"", "", "", "", ""}, {"2", "b", "2", "2", eq}}},
        {"value-with-equals-not-shown", {"a=b=c*a=b=c"}, {{"", "", "", "", ""}}},
        {"value-with-star-makes-halves", {"a=x*y*a=x*y"}, {{"1", "a", "x", "x", eq}}},
        {"later-half-overwrites", {"a=1*b=2*c=1"}, {{"1", "c", "1", "1", eq}}},
        {"case-differs", {"A=1*", "*a=1"}, {{"1", "A", "1", "", ne}, {"2", "a", "", "1", ne}}},
        {"bare-star", {"*"}, {{"", "", "", "", ""}}},
        {"empty-entry", {""}, {{"", "", "", "", ""}}},
        {"two-byte-text", {"\xD6\xD0=\xCE\xC4*\xD6\xD0=\xCE\xC4"}, {{"1", "\xD6\xD0", "\xCE\xC4", "\xCE\xC4", eq}}},
        {"no-entries", {}, {}},
    };
    for (const RowsCase& c : cases) {
        SCOPED_TRACE(c.name);
        RowStore table;
        fillResultRows(c.pairList, table);
        EXPECT_EQ(storedRows(table), c.expected);
    }
}

// The row of two items is the row of the entry they join, numbered on from
// the rows before it, whether the items can tell the halves or the entry
// has to be joined; the pair list keeps what it held.
TEST(AppendResultRow, GivesTheRowOfTheJoinedEntry)
{
    // In several cases the joiner or the end of the first item sits next to a byte that starts a
    // multi-byte character. Joined there, the '*' is not a cut, so the expected row is whatever
    // the joined entry gives, not what the two items look like apart.
    const struct {
        const char* name;
        std::string_view firstItem;
        std::string_view secondItem;
    } cases[] = {
        {"pair", "a=1", "a=2"},
        {"first-alone", "a=1", ""},
        {"second-alone", "", "a=1"},
        {"both-empty", "", ""},
        {"first-not-shown", "x", "b=2"},
        {"joiner-in-first", "a=x*y", "a=x"},
        {"joiner-ends-first", "a=1*", "a=1"},
        {"joiner-in-second", "a=1", "b*a=1"},
        {"joiner-alone-in-second", "a=1", "*"},
        // 81 2A is one character: the joiner is no cut there.
        {"joiner-as-second-byte", "a=1", "a=\x81*"},
        {"first-ends-in-first-byte", "a=1\x81", "a=1"},
        {"first-is-first-byte", "\x81", "=1"},
        {"first-ends-in-two-byte-character", "a=\xD5\xC5", "a=\xD5\xC5"},
        {"first-ends-in-first-byte-after-two-byte-character", "a=\xD5\xC5\x81", "a=1"},
        {"first-ends-in-first-byte-and-digit", "a=\x81\x30", "a=\x81\x30"},
        {"four-byte-shape-cut-by-joiner", "a=\x81\x30\x81", "\x30=1"},
        {"first-ends-in-four-byte-character", "a=\x81\x30\x81\x30", "a=\x81\x30\x81\x30"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RowStore expected;
        // Both tables first get a "z=0*z=0" row, so the row under test is numbered 2 in each, as
        // it would be after earlier rows.
        fillResultRows({"z=0*z=0", joinTexts({c.firstItem, pairJoiner, c.secondItem})}, expected);

        RowStore table;
        fillResultRows({"z=0*z=0"}, table);
        TextList pairList = {"kept*"};
        appendResultRow(c.firstItem, c.secondItem, pairList, table);
        EXPECT_EQ(storedRows(table), storedRows(expected));
        EXPECT_EQ(pairList, TextList({"kept*"}));
    }
}

// A table that refuses its second row: that entry is not shown and the
// others keep their numbers.
class RefusingTable : public RowStore {
public:
    // Counts every call, so only the second append fails, whichever entry it serves. It returns -1
    // and adds no row, and every other call goes to the base store.
    int appendRow() override
    {
        if (++calls == 2) {
            return -1;
        }
        return RowStore::appendRow();
    }
    int calls = 0;
};

TEST(FillResultRows, RefusedRowIsSkipped)
{
    RefusingTable table;
    // With b's row refused, only two rows are stored, and c, written next, is numbered 2 rather
    // than 3.
    fillResultRows({"a=1*a=1", "b=2*b=3", "c=3*c=3"}, table);
    const std::vector<ResultRow> expected = {{"1", "a", "1", "1", eq}, {"2", "c", "3", "3", eq}};
    EXPECT_EQ(storedRows(table), expected);
}

}  // namespace
}  // namespace quorrel

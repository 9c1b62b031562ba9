#include "core/comparison.h"
#include "core/row_store.h"
#include "stored_rows.h"
#include "tests/literal_reference/pair_list.h"
#include "untouched_block.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace quorrel {
namespace {

const std::string eq(equalMark);
const std::string ne(differentMark);

struct ComparisonCase {
    const char* name;
    std::string_view first;
    std::string_view second;
    std::string_view filter;
    std::vector<ResultRow> expected;
};

TEST(CompareParameters, InputsToRows)
{
    const ComparisonCase cases[] = {
        {"one-differs", "a=1&b=2", "a=1&b=3", "&", {{"1", "a", "1", "1", eq}, {"2", "b", "2", "3", ne}}},
        {"second-longer",
         "a=1&b=5",
         "a=1&b=2&c=3",
         "&",
         {{"1", "a", "1", "1", eq}, {"2", "b", "2", "5", ne}, {"3", "c", "3", "", ne}}},
        {"dropped-duplicate", "a=1&a=2", "a=1", "&", {{"1", "a", "1", "1", eq}}},
        {"empty-key", "x&b=2", "b=2&c=3", "&", {{"1", "b", "", "2", ne}, {"2", "c", "", "3", ne}}},
        {"empty-filter", "a=1&b=2", "a=1&b=2", "", {{"", "", "", "", ""}}},
        {"empty-filter-single", "a=1", "a=2", "", {{"1", "a", "1", "2", ne}}},
        {"empty-value-rows", "a=&b=1", "a=&b=1", "&", {{"", "", "", "", ""}, {"2", "b", "1", "1", eq}}},
        {"chinese-names",
         "\xD0\xD5\xC3\xFB=\xD5\xC5\xC8\xFD",
         "\xD0\xD5\xC3\xFB=\xC0\xEE\xCB\xC4",
         "&",
         {{"1", "\xD0\xD5\xC3\xFB", "\xD5\xC5\xC8\xFD", "\xC0\xEE\xCB\xC4", ne}}},
        {"both-empty", "", "", "&", {}},
    };
    for (const ComparisonCase& c : cases) {
        SCOPED_TRACE(c.name);
        RowStore table;
        compareParameters(c.first, c.second, c.filter, table);
        EXPECT_EQ(storedRows(table), c.expected);
    }
}

// Many entries, with names found as parts of longer ones, names taken twice
// and names on one side only: the rows are those that the whole pair list
// gives, whether every row is shown or only those that differ.
TEST(CompareParameters, ManyEntriesGiveTheRowsOfTheWholePairList)
{
    // "k<name>=<value>&", a piece at a time: a chain of "k" + std::string
    // trips a false -Wrestrict in GCC 12 at -O3.
    const auto appendItem = [](std::string& text, int name, int value) {
        text += 'k';
        text += std::to_string(name);
        text += '=';
        text += std::to_string(value);
        text += '&';
    };
    std::string first;
    std::string second;
    for (int i = 0; i < 10'000; ++i) {
        appendItem(first, i % 9'500, i % 3);
    }
    for (int i = 0; i < 9'000; ++i) {
        appendItem(second, i * 7 % 9'700, i % 2);
    }
    const ShownRowOptions everyRow;
    const ShownRowOptions onlyDifferences{.decodeCell = {}, .ignoredNames = {}, .onlyDifferences = true};
    for (const ShownRowOptions* options : {&everyRow, &onlyDifferences}) {
        SCOPED_TRACE(options->onlyDifferences ? "only differences" : "every row");
        RowStore expected;
        ShownRows shown(expected, *options);
        fillResultRows(pairParameters(first, second, "&"), shown);
        shown.finish();

        RowStore table;
        compareParameters(first, second, "&", table, *options);
        EXPECT_EQ(storedRows(table), storedRows(expected));
    }
}

// A text one byte past the limit, in address space that is never written.
class TooLongText : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(block.data(), nullptr); }

    static constexpr std::size_t size = maxParameterStringSize + 1;
    UntouchedBlock block{size};
};

TEST_F(TooLongText, IsRefusedBeforeAnyRowIsWritten)
{
    const std::string_view tooLong(block.data(), size);
    const struct {
        const char* name;
        std::string_view first;
        std::string_view second;
        std::string_view filter;
    } cases[] = {
        {"first", tooLong, "a=1", "&"},
        {"second", "a=1", tooLong, "&"},
        {"filter", "a=1", "a=2", tooLong},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RowStore table;
        EXPECT_THROW(compareParameters(c.first, c.second, c.filter, table), std::length_error);
        EXPECT_EQ(table.rowCount(), 0);
    }
}

}  // namespace
}  // namespace quorrel

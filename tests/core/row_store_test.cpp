/*
 * Checks RowStore, a table whose rows hold resultColumnCount text cells, with named sections
 * marked between rows. appendRow adds an empty row and returns its index. setCell and setCells
 * write cells, cell reads one, and clear empties both rows and sections. Writes outside the table
 * are ignored and reads from outside give empty text. A cell longer than maxCellSize throws
 * std::length_error and leaves the row as it was. Stored bytes must survive growth of the store
 * and rewriting.
 */
#include "core/row_store.h"

#include "stored_rows.h"
#include "untouched_block.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace quorrel {
namespace {

// Two rows of text, for the cases that write one of them again.
void twoRows(RowStore& store)
{
    // setCells writes into the index that appendRow just returned, so the two rows are 0 and 1.
    store.setCells(store.appendRow(), {"1", "a", "x", "y", "s"});
    store.setCells(store.appendRow(), {"2", "b", "z", "w", "t"});
}

TEST(RowStore, HoldsTheCellsLastWritten)
{
    const struct {
        const char* name;
        void (*write)(RowStore&);
        std::vector<ResultRow> expected;
    } cases[] = {
        {"appended-rows-are-empty",
         [](RowStore& store) {
             store.appendRow();
             store.appendRow();
         },
         {{}, {}}},
        {"cells-set-together", twoRows, {{"1", "a", "x", "y", "s"}, {"2", "b", "z", "w", "t"}}},
        {"cells-set-one-by-one-from-the-last",
         [](RowStore& store) {
             store.appendRow();
             // Writing from the last column down checks that setting a later cell first leaves
             // earlier ones intact. Column c gets c + 1 letters, so each cell shows where it
             // landed.
             for (int column = resultColumnCount - 1; column >= 0; --column) {
                 store.setCell(0, column, std::string(static_cast<std::size_t>(column) + 1, 'c'));
             }
         },
         {{"c", "cc", "ccc", "cccc", "ccccc"}}},
        {"one-cell-set-again-longer",
         [](RowStore& store) {
             twoRows(store);
             store.setCell(0, value1Column, "a longer value");
         },
         {{"1", "a", "a longer value", "y", "s"}, {"2", "b", "z", "w", "t"}}},
        {"one-cell-set-again-empty",
         [](RowStore& store) {
             twoRows(store);
             store.setCell(1, typeColumn, "");
         },
         {{"1", "a", "x", "y", "s"}, {"2", "", "z", "w", "t"}}},
        {"cells-set-together-again",
         [](RowStore& store) {
             twoRows(store);
             store.setCells(0, {"9", "", "v", "", ""});
         },
         {{"9", "", "v", "", ""}, {"2", "b", "z", "w", "t"}}},
        {"every-cell-set-empty",
         [](RowStore& store) {
             twoRows(store);
             // An empty list sets all five cells empty, just like a freshly appended row.
             store.setCells(1, {});
         },
         {{"1", "a", "x", "y", "s"}, {}}},
        {"empty-cells-between-texts",
         [](RowStore& store) {
             store.setCells(store.appendRow(), {"", "a", "", "", "b"});
         },
         {{"", "a", "", "", "b"}}},
        {"bytes-as-given",
         [](RowStore& store) {
             // The NUL, the high bytes, the newline and the space are stored unchanged; the view's
             // explicit length keeps the NUL.
             store.setCells(store.appendRow(), {std::string_view("\0", 1), "\xD6\xD0", "\xFF\x80", "a\nb", " "});
         },
         {{std::string("\0", 1), "\xD6\xD0", "\xFF\x80", "a\nb", " "}}},
        {"cells-copied-from-the-store",
         [](RowStore& store) {
             twoRows(store);
             // The source is a view of a cell in the same store being written, and the result must
             // still be the old value "x".
             store.setCell(0, value2Column, store.cell(0, value1Column));
             // Two of these sources are row 1's own cells, which this same call overwrites, yet
             // the expected row holds their old values "2" and "b".
             store.setCells(1, {store.cell(0, stateColumn), store.cell(1, idColumn), store.cell(0, value2Column),
                                store.cell(1, value2Column), store.cell(1, typeColumn)});
         },
         {{"1", "a", "x", "x", "s"}, {"s", "2", "x", "w", "b"}}},
        {"rows-and-columns-that-do-not-exist",
         [](RowStore& store) {
             twoRows(store);
             // Row -1, row 2 of two rows, column -1 and column resultColumnCount are all outside
             // the table. None of these writes changes a cell or adds a row.
             store.setCell(-1, idColumn, "n");
             store.setCell(2, idColumn, "n");
             store.setCell(0, -1, "n");
             store.setCell(0, resultColumnCount, "n");
             store.setCells(-1, {"n", "n", "n", "n", "n"});
             store.setCells(2, {"n", "n", "n", "n", "n"});
         },
         {{"1", "a", "x", "y", "s"}, {"2", "b", "z", "w", "t"}}},
        {"written-before-any-row",
         [](RowStore& store) {
             // With no rows, row 0 does not exist yet, so both writes are dropped and the store
             // stays empty.
             store.setCell(0, idColumn, "n");
             store.setCells(0, {"n", "n", "n", "n", "n"});
         },
         {}},
        {"cleared",
         [](RowStore& store) {
             twoRows(store);
             store.clear();
         },
         {}},
        {"cleared-when-empty", [](RowStore& store) { store.clear(); }, {}},
        {"cleared-then-reused",
         [](RowStore& store) {
             twoRows(store);
             store.clear();
             // Rows appended after clear start empty, and no old cells reappear in them.
             store.setCell(store.appendRow(), typeColumn, "c");
             store.setCells(store.appendRow(), {"4", "d", "", "", ""});
         },
         {{"", "c", "", "", ""}, {"4", "d", "", "", ""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RowStore store;
        c.write(store);
        EXPECT_EQ(storedRows(store), c.expected);
    }
}

TEST(RowStore, AppendRowNumbersFromZeroAgainAfterClear)
{
    RowStore store;
    EXPECT_EQ(store.appendRow(), 0);
    EXPECT_EQ(store.appendRow(), 1);
    // clear resets the row count, so the next appendRow returns 0 again.
    store.clear();
    EXPECT_EQ(store.rowCount(), 0);
    EXPECT_EQ(store.appendRow(), 0);
    EXPECT_EQ(store.rowCount(), 1);
}

TEST(RowStore, RecordsWhereSectionsBeginAndEnd)
{
    // A section records the row count at the time beginSection is called, and its end is the next
    // section's start, or rowCount for the last one. For example, "query" begun after two rows
    // starts at 2 and ends at 3.
    const struct {
        const char* name;
        void (*write)(RowStore&);
        std::vector<RowSection> expected;
        std::vector<int> ends;
    } cases[] = {
        {"no-section", twoRows, {}, {}},
        {"sections-between-rows",
         [](RowStore& store) {
             store.beginSection("request");
             twoRows(store);
             store.beginSection("query");
             store.appendRow();
         },
         {{0, "request"}, {2, "query"}},
         {2, 3}},
        {"section-with-no-rows",
         [](RowStore& store) {
             // Two sections begun with no row between them both start at 0, so "a" ends at 0 and
             // holds no rows.
             store.beginSection("a");
             store.beginSection("b");
             twoRows(store);
             store.beginSection("c");
         },
         {{0, "a"}, {0, "b"}, {2, "c"}},
         {0, 2, 2}},
        {"cleared",
         [](RowStore& store) {
             store.beginSection("a");
             twoRows(store);
             store.clear();
         },
         {},
         {}},
        {"cleared-then-reused",
         [](RowStore& store) {
             twoRows(store);
             store.beginSection("a");
             // clear drops sections as well as rows, so "b" begins at row 0 and "a" is gone.
             store.clear();
             store.beginSection("b");
             store.appendRow();
         },
         {{0, "b"}},
         {1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RowStore store;
        c.write(store);
        EXPECT_EQ(store.sections(), c.expected);
        std::vector<int> ends;
        for (std::size_t section = 0; section < store.sections().size(); ++section) {
            ends.push_back(store.sectionEnd(section));
        }
        EXPECT_EQ(ends, c.ends);
        // The end of the index one past the last section is allowed and gives rowCount, even when
        // there are no sections.
        EXPECT_EQ(store.sectionEnd(store.sections().size()), store.rowCount());
    }
}

TEST(RowStore, CellsThatDoNotExistReadEmpty)
{
    RowStore store;
    twoRows(store);
    const struct {
        const char* name;
        int row;
        int column;
    } cases[] = {
        {"row-before-the-first", -1, idColumn},
        {"row-after-the-last", 2, idColumn},
        {"column-before-the-first", 0, -1},
        {"column-after-the-last", 0, resultColumnCount},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each of these lies outside the two rows or the five columns, and reads empty instead of
        // failing.
        EXPECT_EQ(store.cell(c.row, c.column), "");
    }
}

// Rows written over many blocks, some cells larger than a block is at first,
// and the first row written again last: no row moves or loses its bytes as
// the blocks grow.
TEST(RowStore, RowsKeepTheirBytesAsTheBlocksGrow)
{
    const auto rowOf = [](int row) {
        const std::string number = std::to_string(row);
        // Every 5000th row, row 0 included, gets a value of 1 MiB. Other rows get row % 7 bytes;
        // row 12, for example, gets 5 'v's.
        const std::size_t valueSize = row % 5'000 == 0 ? std::size_t{1} << 20 : std::size_t(row % 7);
        return ResultRow{number, "name" + number, std::string(valueSize, 'v'), "", number};
    };
    std::vector<ResultRow> expected;
    RowStore store;
    // Reserving only 10 rows makes the store grow many times over the 20000 appends.
    store.reserveRows(10);
    for (int row = 0; row < 20'000; ++row) {
        expected.push_back(rowOf(row));
        // A reference into the vector, used only before the next push_back could move the element.
        const ResultRow& cells = expected.back();
        // ASSERT stops the test at the first wrong index, before any row is written in the wrong
        // place.
        ASSERT_EQ(store.appendRow(), row);
        store.setCells(row, {cells[0], cells[1], cells[2], cells[3], cells[4]});
    }
    // Row 0, the first written, is written again after all growth and must hold the new value with
    // its other cells intact.
    store.setCell(0, value2Column, "last");
    expected[0][value2Column] = "last";
    EXPECT_EQ(storedRows(store), expected);
}

// A text one byte past the most a cell holds, in address space that is
// never written.
TEST(RowStore, TooLongCellIsRefusedAndTheRowKept)
{
    UntouchedBlock block(RowStore::maxCellSize + 1);
    ASSERT_NE(block.data(), nullptr);
    const std::string_view tooLong(block.data(), RowStore::maxCellSize + 1);
    RowStore store;
    twoRows(store);
    // Both calls must throw. In the setCells call the long cell is the last of five, so the
    // earlier "3" and "c" must not be left written in row 1 either.
    EXPECT_THROW(store.setCell(0, value1Column, tooLong), std::length_error);
    EXPECT_THROW(store.setCells(1, {"3", "c", "", "", tooLong}), std::length_error);
    const std::vector<ResultRow> expected = {{"1", "a", "x", "y", "s"}, {"2", "b", "z", "w", "t"}};
    EXPECT_EQ(storedRows(store), expected);
}

}  // namespace
}  // namespace quorrel

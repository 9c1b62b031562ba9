/*
 * Holds back each row until the next appendRow, beginSection or finish. It is passed on to the
 * table only once all its cells are in, so it can be decoded and filtered as a whole. The indices
 * appendRow returns count the rows given to it, not the rows the table keeps. finish() must be
 * called after the last row, or that row is never passed on.
 */
#include "core/shown_rows.h"

#include <algorithm>
#include <utility>

namespace quorrel {

ShownRows::ShownRows(RowWriter& table, const ShownRowOptions& options) : table_(table), options_(options)
{
}

void ShownRows::reserveRows(std::size_t count)
{
    table_.reserveRows(count);
}

void ShownRows::beginSection(std::string_view name)
{
    // The pending row belongs to the section before, so it goes out first.
    passOnPendingRow();
    table_.beginSection(name);
}

int ShownRows::appendRow()
{
    passOnPendingRow();
    rowPending_ = true;
    return ++pendingIndex_;
}

void ShownRows::setCell(int row, int column, std::string_view text)
{
    // Writes to any row other than the pending one are dropped, since earlier rows have already
    // gone out.
    if (rowPending_ && row == pendingIndex_ && column >= 0 && column < resultColumnCount) {
        pending_[static_cast<std::size_t>(column)] = text;
    }
}

void ShownRows::finish()
{
    passOnPendingRow();
}

void ShownRows::passOnPendingRow()
{
    if (!rowPending_) {
        return;
    }
    rowPending_ = false;
    ResultRow row = std::exchange(pending_, {});
    // Only a row with a state, one that showed a half, is decoded; its state is worked out anew
    // from the compared forms, so two values that decode alike read as equal.
    if (options_.decodeCell && !row[stateColumn].empty()) {
        row[typeColumn] = options_.decodeCell(row[typeColumn]).shown;
        DecodedCell value1 = options_.decodeCell(row[value1Column]);
        DecodedCell value2 = options_.decodeCell(row[value2Column]);
        row[stateColumn] = Text(stateMark(value1.compared == value2.compared));
        row[value1Column] = std::move(value1.shown);
        row[value2Column] = std::move(value2.shown);
    }
    const auto& ignored = options_.ignoredNames;
    if (std::find(ignored.begin(), ignored.end(), row[typeColumn]) != ignored.end() ||
        (options_.onlyDifferences && isEqualState(row[stateColumn]))) {
        return;
    }
    const int shown = table_.appendRow();
    for (int column = 0; column < resultColumnCount; ++column) {
        // A new row's cells start empty, so empty ones need no call; the id cell keeps its
        // original number, so hidden rows leave gaps, and a refused row's index of -1 changes
        // nothing.
        if (!row[static_cast<std::size_t>(column)].empty()) {
            table_.setCell(shown, column, row[static_cast<std::size_t>(column)]);
        }
    }
}

}  // namespace quorrel

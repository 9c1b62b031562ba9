/*
 * Keeps each row as five sizes and a pointer into cellBytes_, a monotonic arena that only grows
 * until clear() frees it all, so a cell's view stays valid after its row is rewritten. setCell
 * goes through setCells, which copies all five cells of a row at once, and cell() finds a cell by
 * summing the sizes of the cells before it.
 */
#include "core/row_store.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace quorrel {

void RowStore::reserveRows(std::size_t count)
{
    rows_.reserve(rows_.size() + count);
}

void RowStore::beginSection(std::string_view name)
{
    // The section starts at the current row count, which is the index the next appendRow returns.
    sections_.push_back({rowCount(), Text(name)});
}

int RowStore::sectionEnd(std::size_t section) const
{
    // Any section index at or past the last one gives rowCount().
    return section + 1 < sections_.size() ? sections_[section + 1].firstRow : rowCount();
}

int RowStore::appendRow()
{
    // Stops at INT_MAX rows so that every index fits the int returned.
    if (rows_.size() >= static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        return -1;
    }
    rows_.emplace_back();
    return rowCount() - 1;
}

void RowStore::setCell(int row, int column, std::string_view text)
{
    if (!holds(row) || column < 0 || column >= resultColumnCount) {
        return;
    }
    // Views of the row's current cells; they stay valid while setCells copies them into new bytes,
    // since the arena keeps the old ones.
    std::array<std::string_view, resultColumnCount> cells;
    for (int c = 0; c < resultColumnCount; ++c) {
        cells[static_cast<std::size_t>(c)] = cell(row, c);
    }
    cells[static_cast<std::size_t>(column)] = text;
    setCells(row, cells);
}

void RowStore::setCells(int row, const std::array<std::string_view, resultColumnCount>& cells)
{
    if (!holds(row)) {
        return;
    }
    std::size_t size = 0;
    for (const std::string_view text : cells) {
        // Every size is checked before anything is allocated, so a throw leaves the row as it was.
        if (text.size() > maxCellSize) {
            throw std::length_error("a cell is longer than " + std::to_string(maxCellSize) + " bytes");
        }
        size += text.size();
    }
    StoredRow& stored = rows_[static_cast<std::size_t>(row)];
    // An all-empty row allocates nothing and keeps a null pointer; the zero-length copies below
    // then copy no bytes.
    auto* bytes = size == 0 ? nullptr : static_cast<char*>(cellBytes_.allocate(size, 1));
    stored.bytes = bytes;
    for (std::size_t column = 0; column < cells.size(); ++column) {
        stored.sizes[column] = static_cast<std::uint32_t>(cells[column].size());
        bytes = std::copy(cells[column].begin(), cells[column].end(), bytes);
    }
}

void RowStore::clear()
{
    rows_ = {};
    sections_ = {};
    cellBytes_.release();
}

std::string_view RowStore::cell(int row, int column) const
{
    if (!holds(row) || column < 0 || column >= resultColumnCount) {
        return {};
    }
    const StoredRow& stored = rows_[static_cast<std::size_t>(row)];
    std::size_t offset = 0;
    for (std::size_t c = 0; c < static_cast<std::size_t>(column); ++c) {
        // For column 2 the offset is the sum of the sizes of cells 0 and 1.
        offset += stored.sizes[c];
    }
    return {stored.bytes + offset, stored.sizes[static_cast<std::size_t>(column)]};
}

}  // namespace quorrel

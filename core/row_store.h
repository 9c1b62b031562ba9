// The rows of a result, held as the core's bytes: the window's table and
// quorrel-cli both hold theirs in one.
#pragma once

#include "core/result_row.h"
#include "core/row_writer.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory_resource>
#include <string_view>
#include <vector>

namespace quorrel {

// Where a section of rows begins: at row `firstRow`, under `name`.
struct RowSection {
    int firstRow;
    Text name;

    friend bool operator==(const RowSection&, const RowSection&) = default;
};

// The rows a comparison writes, each as its five cells' bytes, kept as they
// are given. A row's cells lie one after another in large blocks that are
// freed together by clear(), so a row costs 32 bytes and no allocation of
// its own; a row whose cells are written again is copied anew and leaves
// its old bytes in the blocks until then.
class RowStore : public RowWriter {
public:
    // The most bytes a cell holds, 4 GiB - 1: more than a parse can give it.
    static constexpr std::size_t maxCellSize = std::numeric_limits<std::uint32_t>::max();

    // Makes room for `count` rows more than the store holds; the bytes of
    // their cells are not reserved.
    void reserveRows(std::size_t count) override;
    // Records that a section `name` begins at the next row appended.
    void beginSection(std::string_view name) override;
    // Adds a row of five empty cells at the end and returns its 0-based
    // index, or -1, adding nothing, when the store already holds the most
    // rows an int can index (2^31 - 1).
    int appendRow() override;
    // Replaces the cell's bytes with a copy of `text`, which may view a cell
    // of this store; the row's other cells are copied along with it. A row
    // or a column that does not exist changes nothing; a text longer than
    // maxCellSize throws std::length_error and changes nothing.
    void setCell(int row, int column, std::string_view text) override;
    // Replaces the row's five cells with one copy of their bytes, as setCell
    // does one by one.
    void setCells(int row, const std::array<std::string_view, resultColumnCount>& cells) override;
    // Removes every row and section and frees the blocks; the next row
    // appended is row 0.
    void clear();

    [[nodiscard]] int rowCount() const { return static_cast<int>(rows_.size()); }
    // The cell's bytes, which stay in place until clear() even when the cell
    // is written again; "" for a row or a column that does not exist.
    [[nodiscard]] std::string_view cell(int row, int column) const;
    // The sections begun, in order; empty when no section was. A section that
    // got no rows begins where the next one does.
    [[nodiscard]] const std::vector<RowSection>& sections() const { return sections_; }
    // The row after the last of section `section` (an index into sections()):
    // the next section's firstRow, or rowCount() for the last section and past
    // it. A section that got no rows ends at its own firstRow.
    [[nodiscard]] int sectionEnd(std::size_t section) const;

private:
    // A row's cells, one after another from `bytes`.
    struct StoredRow {
        const char* bytes = nullptr;
        std::array<std::uint32_t, resultColumnCount> sizes{};
    };

    [[nodiscard]] bool holds(int row) const { return row >= 0 && row < rowCount(); }

    std::vector<StoredRow> rows_;  // their cells in cellBytes_
    std::vector<RowSection> sections_;
    std::pmr::monotonic_buffer_resource cellBytes_;
};

}  // namespace quorrel

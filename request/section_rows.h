// The rows of one section of a comparison of requests, on their way to the
// table.
#pragma once

#include "core/row_writer.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace quorrel {

// A RowWriter in front of `table` for one section's rows: it begins the
// section `name` in the table with its first row, so that a section whose
// rows are all left out is not announced; it numbers them from 0, so that
// the ids written from a row's index count from 1 in each section, and
// passes them on as the table's next rows. With
// `valuesExchanged`, each row's value1 and value2 cells are passed on the
// other way round.
class SectionRows final : public RowWriter {
public:
    SectionRows(RowWriter& table, std::string_view name, bool valuesExchanged);

    void reserveRows(std::size_t count) override;
    int appendRow() override;
    void setCell(int row, int column, std::string_view text) override;
    void setCells(int row, const std::array<std::string_view, resultColumnCount>& cells) override;

private:
    // The table's index of the section's row `row`, or -1 before any row.
    [[nodiscard]] int tableRow(int row) const;

    RowWriter& table_;
    std::string_view name_;
    bool valuesExchanged_;
    int firstTableRow_ = -1;  // the table's index of this section's row 0, once there is one
};

}  // namespace quorrel

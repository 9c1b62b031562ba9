// Result rows written as tab-separated values as they are made.
#pragma once

#include "cli/command_line.h"
#include "core/result_row.h"
#include "core/row_writer.h"

#include <string>
#include <string_view>

namespace quorrel::cli {

// A RowWriter that never refuses a row and writes each row as a line of
// text once it is whole, so no row is kept: first the line
// "id\ttype\tvalue1\tvalue2\tstate", then one line per row with the five
// cells in `encoding` separated by tabs and escaped by appendTsvCell
// (cli/cell_escapes.h). Cells are set in the last row appended; a cell of an
// earlier row changes nothing.
class TsvRows final : public RowWriter {
public:
    explicit TsvRows(Encoding encoding);

    int appendRow() override;
    void setCell(int row, int column, std::string_view text) override;

    // The text with the last row written; call it once, after the last row.
    [[nodiscard]] std::string finish();
    // True when every row shows "√", and when there are no rows.
    [[nodiscard]] bool allEqual() const { return everyRowEqual; }

private:
    void writeLastRow();

    Encoding encoding;
    std::string text;
    ResultRow lastRow;
    int rowCount = 0;
    bool everyRowEqual = true;
    std::string converted;
};

}  // namespace quorrel::cli

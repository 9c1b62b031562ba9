// Result rows written as tab-separated values as they are made.
#pragma once

#include "cli/command_line.h"
#include "core/result_row.h"
#include "core/row_writer.h"

#include <functional>
#include <string>
#include <string_view>

namespace quorrel::cli {

// A RowWriter that never refuses a row and writes each row as a line of
// text once it is whole: first the line "id\ttype\tvalue1\tvalue2\tstate",
// then one line per row with the five cells in `encoding` separated by tabs
// and escaped by appendTsvCell (cli/cell_escapes.h). The text goes to
// `output` in pieces of whole lines, each of at least outputPieceSize bytes
// but the last, so neither the rows nor the whole text are kept. Cells are
// set in the last row appended; a cell of an earlier row changes nothing.
class TsvRows final : public RowWriter {
public:
    using Output = std::function<void(std::string_view)>;
    static constexpr std::size_t outputPieceSize = std::size_t{1} << 16;

    TsvRows(Encoding encoding, Output output);

    int appendRow() override;
    void setCell(int row, int column, std::string_view text) override;
    void setCells(int row, const std::array<std::string_view, resultColumnCount>& cells) override;

    // Writes the last row and gives the rest of the text to the output;
    // call it once, after the last row.
    void finish();

private:
    void writeLastRow();

    Encoding encoding;
    Output output;
    std::string text;
    ResultRow lastRow;
    int rowCount = 0;
    std::string converted;
    std::string equalCell;  // the state marks as written
    std::string differentCell;
};

}  // namespace quorrel::cli

// Result rows written as tab-separated values or as JSON as they are made.
#pragma once

#include "cli/output_format.h"
#include "core/result_row.h"
#include "core/row_writer.h"
#include "gb18030/charset.h"

#include <functional>
#include <string>
#include <string_view>

namespace quorrel::cli {

// A RowWriter that never refuses a row and writes each row as text once it
// is whole, so neither the rows nor the whole text are kept:
//   - Format::Tsv: first the line "id\ttype\tvalue1\tvalue2\tstate", then
//     one line per row with the five cells in `encoding` separated by tabs
//     and escaped by appendTsvCell (cli/cell_escapes.h);
//   - Format::Json: a JSON array in UTF-8 whatever `encoding` is, "[]" when
//     it is empty, else "[", one line "  {...}," per row (the last without
//     the comma) and "]", each line ending in "\n". A row is an object with
//     the members "id", "type", "value1", "value2" and "state" in that
//     order, each a string written by appendJsonString (cli/json_string.h).
// With sections, each row first names the section it was appended in (the
// name that beginSection gave last, "" before any; names are ASCII): TSV
// has a first column "section", JSON a first member "section".
// The text goes to `output` in pieces of whole lines, each of at least
// outputPieceSize bytes but the last. Cells are set in the last row
// appended; a cell of an earlier row changes nothing.
class StreamedRows final : public RowWriter {
public:
    using Output = std::function<void(std::string_view)>;
    static constexpr std::size_t outputPieceSize = std::size_t{1} << 16;

    // `format` is Format::Tsv or Format::Json.
    StreamedRows(Format format, Charset encoding, bool withSections, Output output);

    void beginSection(std::string_view name) override;
    int appendRow() override;
    void setCell(int row, int column, std::string_view text) override;
    void setCells(int row, const std::array<std::string_view, resultColumnCount>& cells) override;

    // Writes the last row and gives the rest of the text to the output;
    // call it once, after the last row.
    void finish();

private:
    // `last`: no row follows.
    void writeLastRow(bool last);
    void writeTsvRow();
    void writeJsonRow(bool last);

    Format format_;
    Charset encoding_;
    bool withSections_;
    Output output_;
    std::string section_;         // the section rows are appended in now
    std::string lastRowSection_;  // that of the last row
    std::string text_;
    ResultRow lastRow_;
    int rowCount_ = 0;
    std::string converted_;
    std::string equalCell_;  // the state marks as written in TSV
    std::string differentCell_;
};

}  // namespace quorrel::cli

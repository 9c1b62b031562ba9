/*
 * Writes rows as TSV or JSON as they arrive, holding only the row being filled. appendRow writes
 * the previous row before clearing lastRow_, so a row is written only when the next one begins or
 * finish is called. Text gathers in text_ and is handed to output_ once it reaches
 * outputPieceSize, always between whole lines. The TSV header is written in the constructor. The
 * JSON brackets depend on whether any row came, so writeJsonRow and finish write them.
 */
#include "cli/streamed_rows.h"

#include "cli/cell_escapes.h"
#include "cli/json_string.h"
#include "cli/text_encoding.h"

#include <algorithm>
#include <utility>

namespace quorrel::cli {

StreamedRows::StreamedRows(Format format, Charset encoding, bool withSections, Output output)
    : format_(format), encoding_(encoding), withSections_(withSections), output_(std::move(output))
{
    // JSON needs neither a header nor converted state marks, so only TSV prepares them.
    if (format_ != Format::Tsv) {
        return;
    }
    // The marks are converted and escaped once here; writeTsvRow then appends these bytes whenever
    // a state cell equals a mark.
    appendTsvCell(equalCell_, fromCoreText(equalMark, encoding_, converted_), encoding_);
    appendTsvCell(differentCell_, fromCoreText(differentMark, encoding_, converted_), encoding_);
    if (withSections_) {
        text_ += "section\t";
    }
    for (std::size_t column = 0; column < resultColumnCount; ++column) {
        text_ += column > 0 ? "\t" : "";
        text_ += columnTitles[column];
    }
    text_ += '\n';
}

void StreamedRows::beginSection(std::string_view name)
{
    section_ = name;
}

int StreamedRows::appendRow()
{
    // The previous row is complete now and another row follows it, so in JSON it ends with a
    // comma.
    if (rowCount_ > 0) {
        writeLastRow(false);
    }
    // The check comes after the previous row is written, so every piece handed out ends with a
    // newline.
    if (text_.size() >= outputPieceSize) {
        output_(text_);
        text_.clear();
    }
    for (Text& cell : lastRow_) {
        cell.clear();
    }
    // The section is captured when the row is appended, so a later beginSection affects only the
    // rows appended after it.
    lastRowSection_ = section_;
    return rowCount_++;
}

void StreamedRows::setCell(int row, int column, std::string_view cell)
{
    if (row == rowCount_ - 1 && column >= 0 && column < resultColumnCount) {
        lastRow_[static_cast<std::size_t>(column)] = cell;
    }
}

void StreamedRows::setCells(int row, const std::array<std::string_view, resultColumnCount>& cells)
{
    if (row == rowCount_ - 1) {
        std::copy(cells.begin(), cells.end(), lastRow_.begin());
    }
}

void StreamedRows::finish()
{
    if (rowCount_ > 0) {
        writeLastRow(true);
    }
    if (format_ == Format::Json) {
        text_ += rowCount_ > 0 ? "]\n" : "[]\n";
    }
    rowCount_ = 0;
    output_(text_);
    text_.clear();
}

void StreamedRows::writeLastRow(bool last)
{
    if (format_ == Format::Tsv) {
        writeTsvRow();
    } else {
        writeJsonRow(last);
    }
}

void StreamedRows::writeTsvRow()
{
    if (withSections_) {
        text_ += lastRowSection_;
        text_ += '\t';
    }
    for (std::size_t column = 0; column < resultColumnCount; ++column) {
        if (column > 0) {
            text_ += '\t';
        }
        const std::string_view cell = lastRow_[column];
        // Most cells need neither conversion nor escapes, and the state marks
        // stand in every row.
        if (cell == equalMark) {
            text_ += equalCell_;
        } else if (cell == differentMark) {
            text_ += differentCell_;
        } else if (isPlainCell(cell)) {
            text_ += cell;
        } else {
            appendTsvCell(text_, fromCoreText(cell, encoding_, converted_), encoding_);
        }
    }
    text_ += '\n';
}

void StreamedRows::writeJsonRow(bool last)
{
    // The row being written is row rowCount - 1.
    text_ += rowCount_ == 1 ? "[\n  {" : "  {";
    if (withSections_) {
        text_ += "\"section\": ";
        appendJsonString(text_, lastRowSection_);
        text_ += ", ";
    }
    for (std::size_t column = 0; column < resultColumnCount; ++column) {
        if (column > 0) {
            text_ += ", ";
        }
        text_ += '"';
        text_ += columnTitles[column];
        text_ += "\": ";
        appendJsonString(text_, lastRow_[column]);
    }
    text_ += last ? "}\n" : "},\n";
}

}  // namespace quorrel::cli

#include "cli/streamed_rows.h"

#include "cli/cell_escapes.h"
#include "cli/json_string.h"
#include "cli/text_encoding.h"

#include <algorithm>
#include <utility>

namespace quorrel::cli {

StreamedRows::StreamedRows(Format rowFormat, Charset outputEncoding, bool sections, Output textOutput)
    : format(rowFormat), encoding(outputEncoding), withSections(sections), output(std::move(textOutput))
{
    if (format != Format::Tsv)
        return;
    appendTsvCell(equalCell, fromCoreText(equalMark, encoding, converted), encoding);
    appendTsvCell(differentCell, fromCoreText(differentMark, encoding, converted), encoding);
    if (withSections)
        text += "section\t";
    for (std::size_t column = 0; column < resultColumnCount; ++column) {
        text += column > 0 ? "\t" : "";
        text += columnTitles[column];
    }
    text += '\n';
}

void StreamedRows::beginSection(std::string_view name)
{
    section = name;
}

int StreamedRows::appendRow()
{
    if (rowCount > 0)
        writeLastRow(false);
    if (text.size() >= outputPieceSize) {
        output(text);
        text.clear();
    }
    for (Text& cell : lastRow)
        cell.clear();
    lastRowSection = section;
    return rowCount++;
}

void StreamedRows::setCell(int row, int column, std::string_view cell)
{
    if (row == rowCount - 1 && column >= 0 && column < resultColumnCount)
        lastRow[static_cast<std::size_t>(column)] = cell;
}

void StreamedRows::setCells(int row, const std::array<std::string_view, resultColumnCount>& cells)
{
    if (row == rowCount - 1)
        std::copy(cells.begin(), cells.end(), lastRow.begin());
}

void StreamedRows::finish()
{
    if (rowCount > 0)
        writeLastRow(true);
    if (format == Format::Json)
        text += rowCount > 0 ? "]\n" : "[]\n";
    rowCount = 0;
    output(text);
    text.clear();
}

void StreamedRows::writeLastRow(bool last)
{
    if (format == Format::Tsv)
        writeTsvRow();
    else
        writeJsonRow(last);
}

void StreamedRows::writeTsvRow()
{
    if (withSections) {
        text += lastRowSection;
        text += '\t';
    }
    for (std::size_t column = 0; column < resultColumnCount; ++column) {
        if (column > 0)
            text += '\t';
        const std::string_view cell = lastRow[column];
        // Most cells need neither conversion nor escapes, and the state marks
        // stand in every row.
        if (cell == equalMark)
            text += equalCell;
        else if (cell == differentMark)
            text += differentCell;
        else if (isPlainCell(cell))
            text += cell;
        else
            appendTsvCell(text, fromCoreText(cell, encoding, converted), encoding);
    }
    text += '\n';
}

void StreamedRows::writeJsonRow(bool last)
{
    // The row being written is row rowCount - 1.
    text += rowCount == 1 ? "[\n  {" : "  {";
    if (withSections) {
        text += "\"section\": ";
        appendJsonString(text, lastRowSection);
        text += ", ";
    }
    for (std::size_t column = 0; column < resultColumnCount; ++column) {
        if (column > 0)
            text += ", ";
        text += '"';
        text += columnTitles[column];
        text += "\": ";
        appendJsonString(text, lastRow[column]);
    }
    text += last ? "}\n" : "},\n";
}

}  // namespace quorrel::cli

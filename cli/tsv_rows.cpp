/*
 * Writes rows as tab-separated values as they come, keeping only the row being filled. appendRow
 * writes the previous row, and finish writes the last row and hands over what remains. The header
 * line goes into the text at construction, and text goes to the output once it reaches
 * outputPieceSize, always after a whole line.
 */
#include "cli/tsv_rows.h"

#include "cli/cell_escapes.h"
#include "cli/text_encoding.h"

#include <algorithm>
#include <utility>

namespace quorrel::cli {

TsvRows::TsvRows(Encoding outputEncoding, Output textOutput) : encoding(outputEncoding), output(std::move(textOutput))
{
    // The state marks are converted and escaped once, so writeLastRow can append these bytes for
    // every row that holds one.
    appendTsvCell(equalCell, fromCoreText(equalMark, encoding, converted), encoding);
    appendTsvCell(differentCell, fromCoreText(differentMark, encoding, converted), encoding);
    for (std::size_t column = 0; column < resultColumnCount; ++column) {
        text += column > 0 ? "\t" : "";
        text += columnTitles[column];
    }
    text += '\n';
}

int TsvRows::appendRow()
{
    if (rowCount > 0)
        writeLastRow();
    if (text.size() >= outputPieceSize) {
        output(text);
        text.clear();
    }
    for (Text& cell : lastRow)
        cell.clear();
    return rowCount++;
}

void TsvRows::setCell(int row, int column, std::string_view cell)
{
    // Only the row just appended can change; a call for any other row is ignored.
    if (row == rowCount - 1 && column >= 0 && column < resultColumnCount)
        lastRow[static_cast<std::size_t>(column)] = cell;
}

void TsvRows::setCells(int row, const std::array<std::string_view, resultColumnCount>& cells)
{
    if (row == rowCount - 1)
        std::copy(cells.begin(), cells.end(), lastRow.begin());
}

void TsvRows::finish()
{
    if (rowCount > 0)
        writeLastRow();
    // finish always hands the text to the output, even when there are no rows, so the header line
    // is still written.
    rowCount = 0;
    output(text);
    text.clear();
}

void TsvRows::writeLastRow()
{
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

}  // namespace quorrel::cli

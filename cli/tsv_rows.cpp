#include "cli/tsv_rows.h"

#include "cli/cell_escapes.h"
#include "cli/text_encoding.h"

namespace quorrel::cli {

TsvRows::TsvRows(Encoding outputEncoding)
    : encoding(outputEncoding)
{
    for (std::size_t column = 0; column < columnCount; ++column) {
        text += column > 0 ? "\t" : "";
        text += columnTitles[column];
    }
    text += '\n';
}

int TsvRows::appendRow()
{
    if (rowCount > 0)
        writeLastRow();
    for (Text& cell : lastRow)
        cell.clear();
    return rowCount++;
}

void TsvRows::setCell(int row, int column, std::string_view cell)
{
    if (row == rowCount - 1 && column >= 0 && column < columnCount)
        lastRow[static_cast<std::size_t>(column)] = cell;
}

std::string TsvRows::finish()
{
    if (rowCount > 0)
        writeLastRow();
    rowCount = 0;
    return std::move(text);
}

void TsvRows::writeLastRow()
{
    for (std::size_t column = 0; column < columnCount; ++column) {
        if (column > 0)
            text += '\t';
        appendTsvCell(text, fromCoreText(lastRow[column], encoding, converted), encoding);
    }
    text += '\n';
    everyRowEqual = everyRowEqual && isEqualState(lastRow[stateColumn]);
}

}  // namespace quorrel::cli

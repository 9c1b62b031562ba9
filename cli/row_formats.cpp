#include "cli/row_formats.h"

#include "cli/cell_escapes.h"
#include "cli/terminal_width.h"
#include "cli/text_encoding.h"
#include "core/character_step.h"
#include "core/result_row.h"
#include "ui/qt_gb18030.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

namespace quorrel::cli {
namespace {

struct TableCell {
    std::string bytes;
    int width = 0;
};

TableCell tableCell(std::string_view bytes, Encoding encoding)
{
    TableCell cell;
    cell.bytes.reserve(bytes.size());
    appendTableCell(cell.bytes, bytes, encoding);
    cell.width = terminalWidth(outputCharacters(cell.bytes, encoding));
    return cell;
}

constexpr QChar replacementCharacter(0xFFFD);
// U+FFFD itself, as GB18030 bytes: a character, though decoding reads bytes
// that form no character as the same U+FFFD.
constexpr std::string_view encodedReplacementCharacter = "\x84\x31\xA4\x37";

// `cell`, the core's bytes, read as GB18030, with each byte that is part of
// no character as the lone low surrogate U+DC80-U+DCFF, U+DC00 plus the
// byte, as Python's "surrogateescape" does: a byte is never read as U+FFFD,
// so two cells that differ never read the same. The bytes are walked with
// the core's character step; of a character that GB18030 reads as U+FFFD
// only the first byte is escaped, and the walk goes on with the byte after
// it, as the table's escapes do.
QString jsonCharacters(std::string_view cell)
{
    QString characters = decodeGb18030ToQString(cell);
    if (!characters.contains(replacementCharacter))
        return characters;
    characters.clear();
    std::size_t pos = 0;
    while (pos < cell.size()) {
        const std::string_view character = cell.substr(pos, std::max<std::size_t>(characterWidth(cell, pos), 1));
        const QString read = decodeGb18030ToQString(character);
        if (!read.contains(replacementCharacter) || character == encodedReplacementCharacter) {
            characters += read;
            pos += character.size();
        } else {
            characters += QChar(0xDC00 + static_cast<unsigned char>(cell[pos]));
            ++pos;
        }
    }
    return characters;
}

// `text` as a JSON string literal. QJsonObject keeps its members sorted by
// name, so the objects are framed by hand and QJsonDocument writes only the
// strings, each as the one element of an array.
std::string jsonString(const QString& text)
{
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return array.sliced(1, array.size() - 2).toStdString();
}

}  // namespace

std::string formatTable(const RowStore& rows, Encoding encoding)
{
    using Line = std::array<TableCell, resultColumnCount>;
    std::vector<Line> lines;
    lines.reserve(static_cast<std::size_t>(rows.rowCount()) + 1);
    Line& header = lines.emplace_back();
    for (std::size_t column = 0; column < resultColumnCount; ++column)
        header[column] = tableCell(columnTitles[column], encoding);
    std::string converted;
    for (int row = 0; row < rows.rowCount(); ++row) {
        Line& line = lines.emplace_back();
        for (int column = 0; column < resultColumnCount; ++column)
            line[static_cast<std::size_t>(column)] =
                tableCell(fromCoreText(rows.cell(row, column), encoding, converted), encoding);
    }

    std::array<int, resultColumnCount> widths{};
    for (const Line& line : lines) {
        for (std::size_t column = 0; column < resultColumnCount; ++column)
            widths[column] = std::max(widths[column], line[column].width);
    }

    std::string table;
    for (const Line& line : lines) {
        std::size_t last = resultColumnCount;
        while (last > 0 && line[last - 1].bytes.empty())
            --last;
        for (std::size_t column = 0; column < last; ++column) {
            table += line[column].bytes;
            if (column + 1 < last)
                table.append(static_cast<std::size_t>(widths[column] - line[column].width + 2), ' ');
        }
        table += '\n';
    }
    return table;
}

std::string formatJson(const RowStore& rows)
{
    if (rows.rowCount() == 0)
        return "[]\n";
    std::string json = "[\n";
    for (int row = 0; row < rows.rowCount(); ++row) {
        json += "  {";
        for (int column = 0; column < resultColumnCount; ++column) {
            if (column > 0)
                json += ", ";
            json += '"';
            json += columnTitles[static_cast<std::size_t>(column)];
            json += "\": ";
            json += jsonString(jsonCharacters(rows.cell(row, column)));
        }
        json += row + 1 < rows.rowCount() ? "},\n" : "}\n";
    }
    json += "]\n";
    return json;
}

}  // namespace quorrel::cli

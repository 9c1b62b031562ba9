#include "cli/row_formats.h"

#include "cli/terminal_width.h"
#include "cli/text_encoding.h"
#include "core/character_step.h"
#include "core/result_row.h"
#include "gb18030/gb18030_text.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <array>
#include <cstdio>
#include <string_view>

namespace quorrel::cli {
namespace {

bool isControl(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

void appendHex(std::string& escaped, std::string_view bytes)
{
    for (const char c : bytes) {
        char hex[5];
        std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(c));
        escaped += hex;
    }
}

// Appends `c`, escaped if it is a backslash, tab, carriage return or line
// feed, or with `controlsAsHex` any other control byte, as \xHH.
void appendEscaped(std::string& escaped, char c, bool controlsAsHex)
{
    if (c == '\\') {
        escaped += "\\\\";
    } else if (c == '\t') {
        escaped += "\\t";
    } else if (c == '\r') {
        escaped += "\\r";
    } else if (c == '\n') {
        escaped += "\\n";
    } else if (controlsAsHex && isControl(c)) {
        appendHex(escaped, std::string_view(&c, 1));
    } else {
        escaped += c;
    }
}

// The length of the control U+0080-U+009F that `bytes` begin with, or 0:
// C2 80-C2 9F in UTF-8, 81 30 81 30-81 30 84 31 in GB18030.
std::size_t c1ControlLength(std::string_view bytes, Encoding encoding)
{
    const auto at = [bytes](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    if (encoding == Encoding::Utf8)
        return bytes.size() >= 2 && at(0) == 0xC2 && at(1) >= 0x80 && at(1) < 0xA0 ? 2 : 0;
    const bool fourByteStart = bytes.size() >= 4 && at(0) == 0x81 && at(1) == 0x30 && at(2) >= 0x81
                               && at(3) >= 0x30 && at(3) <= 0x39;
    return fourByteStart && (at(2) - 0x81) * 10 + (at(3) - 0x30) < 32 ? 4 : 0;
}

// Whether `character`, two or four bytes as the core's step cut them, is a
// character of GB18030 and not just of the step: a first byte 81-FE, and
// after it 40-7E or 80-FE, or the rest of the four-byte shape.
bool isGb18030Character(std::string_view character)
{
    const auto first = static_cast<unsigned char>(character[0]);
    const auto second = static_cast<unsigned char>(character[1]);
    const bool firstFits = first >= 0x81 && first <= 0xFE;
    return firstFits && (character.size() == 4 || (second >= 0x40 && second <= 0xFE && second != 0x7F));
}

// Appends the output bytes `bytes` with every character escaped by
// appendEscaped. With gbk the bytes are walked with the core's character
// step, so the second byte of a character such as 81 5C is no backslash. A
// first byte that makes no character, alone at the end or before a control
// byte, is written as \xHH, so that the escape of the control byte starts a
// character of its own and no cell breaks a line. UTF-8 needs no step: its
// bytes from 0x80 are never ASCII.
//
// With `controlsAsHex` the cell is for a terminal: the controls
// U+0080-U+009F show as the \xHH of each of their bytes, and so does the
// first byte of a pair that GB18030 does not take for a character, the walk
// going on with the byte after it as a terminal would.
void appendEscapedCell(std::string& escaped, std::string_view bytes, Encoding encoding, bool controlsAsHex)
{
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        std::size_t width = encoding == Encoding::Gbk ? characterWidth(bytes, pos) : 1;
        const std::string_view character = bytes.substr(pos, width);
        if (const std::size_t c1Length = controlsAsHex ? c1ControlLength(bytes.substr(pos), encoding) : 0) {
            width = c1Length;
            appendHex(escaped, bytes.substr(pos, width));
        } else if (width == 1) {
            appendEscaped(escaped, bytes[pos], controlsAsHex);
        } else if (width == 0 || isControl(character[1]) || (controlsAsHex && !isGb18030Character(character))) {
            width = 1;
            appendHex(escaped, bytes.substr(pos, width));
        } else {
            escaped += character;
        }
        pos += width;
    }
}

struct TableCell {
    std::string bytes;
    int width = 0;
};

TableCell tableCell(std::string_view bytes, Encoding encoding)
{
    TableCell cell;
    cell.bytes.reserve(bytes.size());
    appendEscapedCell(cell.bytes, bytes, encoding, true);
    cell.width = terminalWidth(outputCharacters(cell.bytes, encoding));
    return cell;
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

std::string formatTable(const std::vector<ResultRow>& rows, Encoding encoding)
{
    using Line = std::array<TableCell, columnCount>;
    std::vector<Line> lines;
    lines.reserve(rows.size() + 1);
    Line& header = lines.emplace_back();
    for (std::size_t column = 0; column < columnCount; ++column)
        header[column] = tableCell(columnTitles[column], encoding);
    std::string converted;
    for (const ResultRow& row : rows) {
        Line& line = lines.emplace_back();
        for (std::size_t column = 0; column < columnCount; ++column)
            line[column] = tableCell(fromCoreText(row[column], encoding, converted), encoding);
    }

    std::array<int, columnCount> widths{};
    for (const Line& line : lines) {
        for (std::size_t column = 0; column < columnCount; ++column)
            widths[column] = std::max(widths[column], line[column].width);
    }

    std::string table;
    for (const Line& line : lines) {
        std::size_t last = columnCount;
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

std::string formatTsv(const std::vector<ResultRow>& rows, Encoding encoding)
{
    std::string tsv;
    for (std::size_t column = 0; column < columnCount; ++column) {
        tsv += column > 0 ? "\t" : "";
        tsv += columnTitles[column];
    }
    tsv += '\n';
    std::string converted;
    for (const ResultRow& row : rows) {
        for (std::size_t column = 0; column < columnCount; ++column) {
            if (column > 0)
                tsv += '\t';
            appendEscapedCell(tsv, fromCoreText(row[column], encoding, converted), encoding, false);
        }
        tsv += '\n';
    }
    return tsv;
}

std::string formatJson(const std::vector<ResultRow>& rows)
{
    if (rows.empty())
        return "[]\n";
    std::string json = "[\n";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        json += "  {";
        for (std::size_t column = 0; column < columnCount; ++column) {
            if (column > 0)
                json += ", ";
            json += '"';
            json += columnTitles[column];
            json += "\": ";
            json += jsonString(decodeGb18030(rows[i][column]));
        }
        json += i + 1 < rows.size() ? "},\n" : "}\n";
    }
    json += "]\n";
    return json;
}

}  // namespace quorrel::cli

// The three output formats of quorrel-cli on any cells, checked against what
// their contract promises: a TSV line per row with five cells whose escapes,
// undone stepping through characters, give back each cell's output bytes; a
// table line per row with no control byte but the line feeds and no control
// character U+0080-U+009F, no space at its end (a space that ends a cell is
// written \x20), and a fully empty row as an empty line; JSON that
// parses as one object per row whose members give back each cell's bytes,
// read as GB18030 with a lone surrogate for each byte of no character.
//
// Input: one byte whose lowest bit chooses gbk over utf-8, then cells cut at
// NUL bytes, five to a row; the last row is filled up with empty cells.
#include "cli/row_formats.h"
#include "cli/streamed_rows.h"
#include "core/character_step.h"
#include "core/row_store.h"
#include "gb18030/utf8_text.h"
#include "ui/qt_gb18030.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace quorrel;
using cli::Format;

void check(bool holds)
{
    if (!holds) {
        __builtin_trap();
    }
}

// Appends to `rows` the cells of `cells` cut at NUL bytes, five to a row.
void storeRows(std::string_view cells, RowStore& rows)
{
    int row = -1;
    int column = resultColumnCount;
    while (!cells.empty()) {
        if (column == resultColumnCount) {
            row = rows.appendRow();
            column = 0;
        }
        const std::size_t nul = cells.find('\0');
        rows.setCell(row, column++, cells.substr(0, nul));
        cells = nul == std::string_view::npos ? std::string_view() : cells.substr(nul + 1);
    }
}

std::vector<std::string_view> split(std::string_view text, char separator)
{
    std::vector<std::string_view> pieces;
    for (std::size_t cut = text.find(separator); cut != std::string_view::npos; cut = text.find(separator)) {
        pieces.push_back(text.substr(0, cut));
        text = text.substr(cut + 1);
    }
    pieces.push_back(text);
    return pieces;
}

// The bytes of a TSV cell with \\, \t, \r, \n and \xHH undone, stepping
// through characters with gbk as the reader of the format must; nothing for
// a backslash that starts no escape.
std::optional<std::string> tsvUnescaped(std::string_view cell, Charset encoding)
{
    std::string bytes;
    std::size_t pos = 0;
    while (pos < cell.size()) {
        const std::size_t width =
            encoding == Charset::Gb18030 ? std::max<std::size_t>(characterWidth(cell, pos), 1) : 1;
        if (width > 1 || cell[pos] != '\\') {
            bytes += cell.substr(pos, width);
            pos += width;
            continue;
        }
        if (pos + 1 == cell.size()) {
            return std::nullopt;
        }
        if (cell[pos + 1] == 'x') {
            const std::string hex(cell.substr(pos + 2, 2));
            if (hex.size() != 2 || !std::isxdigit(static_cast<unsigned char>(hex[0])) ||
                !std::isxdigit(static_cast<unsigned char>(hex[1]))) {
                return std::nullopt;
            }
            bytes += static_cast<char>(std::stoi(hex, nullptr, 16));
            pos += 4;
            continue;
        }
        const std::string_view escapes = "\\\\t\tr\rn\n";
        const std::size_t escape = escapes.find(cell[pos + 1]);
        if (escape == std::string_view::npos || escape % 2 != 0) {
            return std::nullopt;
        }
        bytes += escapes[escape + 1];
        pos += 2;
    }
    return bytes;
}

// A cell as the formats write it in `encoding`.
std::string outputBytes(std::string_view cell, Charset encoding)
{
    return encoding == Charset::Gb18030 ? std::string(cell) : utf8FromGb18030(cell);
}

void checkTsv(const RowStore& rows, Charset encoding)
{
    std::string tsv;
    cli::StreamedRows tsvRows(Format::Tsv, encoding, false, [&tsv](std::string_view piece) { tsv += piece; });
    for (int row = 0; row < rows.rowCount(); ++row) {
        const int index = tsvRows.appendRow();
        for (int column = 0; column < resultColumnCount; ++column) {
            tsvRows.setCell(index, column, rows.cell(row, column));
        }
    }
    tsvRows.finish();
    check(!tsv.empty() && tsv.back() == '\n');
    const std::vector<std::string_view> lines = split(std::string_view(tsv).substr(0, tsv.size() - 1), '\n');
    check(lines.size() == static_cast<std::size_t>(rows.rowCount()) + 1);
    check(lines[0] == "id\ttype\tvalue1\tvalue2\tstate");
    for (int row = 0; row < rows.rowCount(); ++row) {
        const std::vector<std::string_view> cells = split(lines[static_cast<std::size_t>(row) + 1], '\t');
        check(cells.size() == resultColumnCount);
        for (int column = 0; column < resultColumnCount; ++column) {
            check(tsvUnescaped(cells[static_cast<std::size_t>(column)], encoding) ==
                  outputBytes(rows.cell(row, column), encoding));
        }
    }
}

void checkTable(const RowStore& rows, Charset encoding)
{
    const std::string table = cli::formatTable(rows, encoding);
    check(!table.empty() && table.back() == '\n');
    for (const char c : table) {
        const auto byte = static_cast<unsigned char>(c);
        check(c == '\n' || (byte >= 0x20 && byte != 0x7F));
    }
    const QString shown = encoding == Charset::Gb18030 ? decodeGb18030ToQString(table) : QString::fromStdString(table);
    check(std::none_of(shown.begin(), shown.end(), [](QChar c) { return c.unicode() >= 0x80 && c.unicode() < 0xA0; }));
    const std::vector<std::string_view> lines = split(std::string_view(table).substr(0, table.size() - 1), '\n');
    check(lines.size() == static_cast<std::size_t>(rows.rowCount()) + 1);
    check(std::none_of(lines.begin(), lines.end(), [](std::string_view line) { return line.ends_with(' '); }));
    for (int row = 0; row < rows.rowCount(); ++row) {
        bool emptyRow = true;
        for (int column = 0; column < resultColumnCount; ++column) {
            emptyRow = emptyRow && rows.cell(row, column).empty();
        }
        check(!emptyRow || lines[static_cast<std::size_t>(row) + 1].empty());
    }
}

// The bytes that the characters of a JSON cell stand for: each lone
// surrogate U+DC80-U+DCFF the byte U+DC00 below it, the other characters
// their GB18030 bytes.
std::string jsonCellBytes(const QString& characters)
{
    std::string bytes;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= characters.size(); ++i) {
        const bool escapedByte = i < characters.size() && characters[i].unicode() >= 0xDC80 &&
                                 characters[i].unicode() <= 0xDCFF && (i == 0 || !characters[i - 1].isHighSurrogate());
        if (i < characters.size() && !escapedByte) {
            continue;
        }
        bytes += encodeGb18030(characters.sliced(start, i - start));
        if (escapedByte) {
            bytes += static_cast<char>(characters[i].unicode() - 0xDC00);
        }
        start = i + 1;
    }
    return bytes;
}

void checkJson(const RowStore& rows)
{
    std::string json;
    cli::StreamedRows jsonRows(Format::Json, Charset::Utf8, false, [&json](std::string_view piece) { json += piece; });
    for (int row = 0; row < rows.rowCount(); ++row) {
        const int index = jsonRows.appendRow();
        for (int column = 0; column < resultColumnCount; ++column) {
            jsonRows.setCell(index, column, rows.cell(row, column));
        }
    }
    jsonRows.finish();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(json), &error);
    check(error.error == QJsonParseError::NoError && document.isArray());
    const QJsonArray array = document.array();
    check(array.size() == rows.rowCount());
    for (int row = 0; row < rows.rowCount(); ++row) {
        const QJsonValue value = array[row];
        check(value.isObject() && value.toObject().size() == resultColumnCount);
        const QJsonObject object = value.toObject();
        for (int column = 0; column < resultColumnCount; ++column) {
            const QJsonValue member = object.value(QString::fromUtf8(columnTitles[static_cast<std::size_t>(column)]));
            check(member.isString() && jsonCellBytes(member.toString()) == rows.cell(row, column));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    const Charset encoding = (data[0] & 1) != 0 ? Charset::Gb18030 : Charset::Utf8;
    RowStore rows;
    storeRows(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1), rows);
    checkTable(rows, encoding);
    checkJson(rows);
    checkTsv(rows, encoding);
    return 0;
}

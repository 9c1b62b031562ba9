#include "cli/row_formats.h"

#include "cli/cell_escapes.h"
#include "cli/display_width.h"
#include "cli/text_encoding.h"
#include "core/result_row.h"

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

TableCell tableCell(std::string_view bytes, Charset encoding)
{
    TableCell cell;
    cell.bytes.reserve(bytes.size());
    appendTableCell(cell.bytes, bytes, encoding);
    cell.width = displayWidth(cell.bytes, encoding);
    return cell;
}

}  // namespace

std::string formatTable(const RowStore& rows, Charset encoding)
{
    using Line = std::array<TableCell, resultColumnCount>;
    std::vector<Line> lines;
    lines.reserve(static_cast<std::size_t>(rows.rowCount()) + 1);
    Line& header = lines.emplace_back();
    for (std::size_t column = 0; column < resultColumnCount; ++column) {
        header[column] = tableCell(columnTitles[column], encoding);
    }
    std::string converted;
    for (int row = 0; row < rows.rowCount(); ++row) {
        Line& line = lines.emplace_back();
        for (int column = 0; column < resultColumnCount; ++column) {
            line[static_cast<std::size_t>(column)] =
                tableCell(fromCoreText(rows.cell(row, column), encoding, converted), encoding);
        }
    }

    std::array<int, resultColumnCount> widths{};
    for (const Line& line : lines) {
        for (std::size_t column = 0; column < resultColumnCount; ++column) {
            widths[column] = std::max(widths[column], line[column].width);
        }
    }

    const auto appendLine = [&widths](std::string& table, const Line& line) {
        std::size_t last = resultColumnCount;
        while (last > 0 && line[last - 1].bytes.empty()) {
            --last;
        }
        for (std::size_t column = 0; column < last; ++column) {
            table += line[column].bytes;
            if (column + 1 < last) {
                table.append(static_cast<std::size_t>(widths[column] - line[column].width + 2), ' ');
            }
        }
        table += '\n';
    };
    std::string table;
    const std::vector<RowSection>& sections = rows.sections();
    if (sections.empty()) {
        for (const Line& line : lines) {
            appendLine(table, line);
        }
        return table;
    }
    // lines[0] is the header, lines[row + 1] the row.
    for (std::size_t section = 0; section < sections.size(); ++section) {
        const int end = rows.sectionEnd(section);
        if (sections[section].firstRow == end) {
            continue;
        }
        table += table.empty() ? "" : "\n";
        table += sections[section].name;
        table += '\n';
        appendLine(table, lines[0]);
        for (int row = sections[section].firstRow; row < end; ++row) {
            appendLine(table, lines[static_cast<std::size_t>(row) + 1]);
        }
    }
    return table;
}

}  // namespace quorrel::cli

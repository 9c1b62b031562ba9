/*
 * Builds the table text for result rows. Every cell is converted and made into a TableCell first,
 * and widths are measured over all of them. Lines are then appended either as one block or section
 * by section.
 */
#include "cli/row_formats.h"

#include "cli/aligned_columns.h"
#include "cli/text_encoding.h"
#include "core/result_row.h"

#include <array>
#include <string_view>
#include <vector>

namespace quorrel::cli {

std::string formatTable(const RowStore& rows, Charset encoding)
{
    using Line = std::array<TableCell, resultColumnCount>;
    std::vector<Line> lines;
    // Holds the header plus one line per row, so lines[row + 1] is row `row`; the section loop
    // relies on this.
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

    std::vector<int> widths;
    for (const Line& line : lines) {
        widenColumns(widths, line);
    }
    const auto appendLine = [&widths](std::string& table, const Line& line) { appendAlignedLine(table, line, widths); };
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
        // A section runs from its firstRow up to sectionEnd, so a section where the two are equal
        // is skipped entirely, name and header included.
        const int end = rows.sectionEnd(section);
        if (sections[section].firstRow == end) {
            continue;
        }
        // The empty line goes only between printed sections, never before the first one.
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

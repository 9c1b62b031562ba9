/*
 * Turns summary lines into one of three texts, chosen by formatSummary: JSON, tab-separated values
 * or an aligned table. The TSV and table paths share summaryTitles and summaryCells, which lay
 * each line out as nine cells of the core's bytes. Each cell is then converted with fromCoreText
 * before it is escaped. The JSON path writes its own objects, with texts through appendJsonString
 * and numbers as bare digits or null. The table path gathers every cell first, because the column
 * widths come from all lines before any line is appended.
 */
#include "cli/recording_summary.h"

#include "cli/aligned_columns.h"
#include "cli/cell_escapes.h"
#include "cli/json_string.h"
#include "cli/text_encoding.h"

#include <array>

namespace quorrel::cli {
namespace {

constexpr std::size_t summaryColumnCount = 9;
constexpr std::array<std::string_view, summaryColumnCount> summaryTitles = {
    "pair", "entry1", "entry2", "method", "path1", "path2", "status1", "status2", "differences"};

// Entry numbers start from 1, so 0 marks a missing side and becomes an empty cell; 3 becomes "3".
std::string numberText(std::size_t number)
{
    return number == 0 ? std::string() : std::to_string(number);
}

// The cells of `line` as the core's bytes, in the titles' order.
std::array<std::string, summaryColumnCount> summaryCells(const SummaryLine& line)
{
    // The pair number is written even when it is 0. An absent differences count gives "-", so an
    // unpaired request shows "-" while a pair with no differing rows shows "0".
    return {std::to_string(line.pair),
            numberText(line.entry1),
            numberText(line.entry2),
            line.method,
            line.path1,
            line.path2,
            line.status1,
            line.status2,
            line.differences ? std::to_string(*line.differences) : "-"};
}

std::string jsonNumber(std::optional<std::size_t> number)
{
    return number ? std::to_string(*number) : "null";
}

// Turns a missing side's 0 into nullopt so that jsonNumber writes null, the same as for an absent
// differences count.
std::optional<std::size_t> entryNumber(std::size_t entry)
{
    return entry == 0 ? std::nullopt : std::optional(entry);
}

std::string summaryJson(const std::vector<SummaryLine>& lines)
{
    // With no lines the whole result is "[]\n". Otherwise each object has its own line and the
    // last one closes the array: two lines give "[\n  {...},\n  {...}\n]\n".
    std::string json = lines.empty() ? "[]\n" : "[\n";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const SummaryLine& line = lines[i];
        json += "  {\"pair\": " + std::to_string(line.pair) + ", \"entry1\": " + jsonNumber(entryNumber(line.entry1)) +
                ", \"entry2\": " + jsonNumber(entryNumber(line.entry2));
        const std::array<std::pair<std::string_view, const Text*>, 5> texts = {{{"method", &line.method},
                                                                                {"path1", &line.path1},
                                                                                {"path2", &line.path2},
                                                                                {"status1", &line.status1},
                                                                                {"status2", &line.status2}}};
        for (const auto& [name, text] : texts) {
            json += ", \"";
            json += name;
            json += "\": ";
            appendJsonString(json, *text);
        }
        json += ", \"differences\": " + jsonNumber(line.differences);
        json += i + 1 < lines.size() ? "},\n" : "}\n]\n";
    }
    return json;
}

std::string summaryTsv(const std::vector<SummaryLine>& lines, Charset encoding)
{
    std::string tsv;
    for (std::size_t column = 0; column < summaryColumnCount; ++column) {
        tsv += column > 0 ? "\t" : "";
        tsv += summaryTitles[column];
    }
    tsv += '\n';
    // One buffer reused by fromCoreText for every converted cell; each returned view is used
    // before the next call overwrites it.
    std::string converted;
    for (const SummaryLine& line : lines) {
        const auto cells = summaryCells(line);
        for (std::size_t column = 0; column < summaryColumnCount; ++column) {
            tsv += column > 0 ? "\t" : "";
            appendTsvCell(tsv, fromCoreText(cells[column], encoding, converted), encoding);
        }
        tsv += '\n';
    }
    return tsv;
}

std::string summaryTable(const std::vector<SummaryLine>& lines, Charset encoding)
{
    using Line = std::array<TableCell, summaryColumnCount>;
    std::vector<Line> tableLines;
    tableLines.reserve(lines.size() + 1);
    Line& header = tableLines.emplace_back();
    for (std::size_t column = 0; column < summaryColumnCount; ++column) {
        header[column] = tableCell(summaryTitles[column], encoding);
    }
    std::string converted;
    for (const SummaryLine& line : lines) {
        const auto cells = summaryCells(line);
        Line& tableLine = tableLines.emplace_back();
        for (std::size_t column = 0; column < summaryColumnCount; ++column) {
            tableLine[column] = tableCell(fromCoreText(cells[column], encoding, converted), encoding);
        }
    }
    // widenColumns grows the widths over every line, header included, so each column fits its
    // widest cell before appendAlignedLine pads any of them.
    std::vector<int> widths;
    for (const Line& line : tableLines) {
        widenColumns(widths, line);
    }
    std::string table;
    for (const Line& line : tableLines) {
        appendAlignedLine(table, line, widths);
    }
    return table;
}

}  // namespace

std::string formatSummary(const std::vector<SummaryLine>& lines, Format format, Charset encoding)
{
    switch (format) {
        case Format::Json:
            return summaryJson(lines);
        case Format::Tsv:
            return summaryTsv(lines, encoding);
        case Format::Table:
            break;
    }
    return summaryTable(lines, encoding);
}

}  // namespace quorrel::cli

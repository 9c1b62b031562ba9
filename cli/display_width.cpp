/*
 * Counts terminal columns without building any decoded text: each ASCII byte counts one column,
 * and every other character is decoded in the chosen encoding and its columns are looked up in the
 * sorted run table.
 */
#include "cli/display_width.h"

#include "cli/display_width_table.h"
#include "gb18030/gb18030_text.h"
#include "gb18030/utf8_text.h"

#include <algorithm>

namespace quorrel::cli {

int characterColumns(char32_t c)
{
    const std::span<const ColumnRun> runs = columnRuns();
    // upper_bound finds the first run that starts after `c`. Since the runs are in order and
    // apart, only the run before it can hold `c`, so a code point before every run, or past that
    // run's last, takes one column.
    const auto run = std::upper_bound(runs.begin(), runs.end(), c,
                                      [](char32_t value, const ColumnRun& r) { return value < r.first; });
    return run != runs.begin() && c <= std::prev(run)->last ? std::prev(run)->columns : 1;
}

int displayWidth(std::string_view text, Charset encoding)
{
    int width = 0;
    for (std::size_t position = 0; position < text.size();) {
        if (static_cast<unsigned char>(text[position]) < 0x80) {
            ++width;
            ++position;
        } else {
            width += characterColumns(encoding == Charset::Gb18030 ? nextGb18030Character(text, position)
                                                                   : nextUtf8Character(text, position));
        }
    }
    return width;
}

}  // namespace quorrel::cli

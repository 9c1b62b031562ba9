// The table of how many columns characters take on a terminal, generated at
// build time by generate_display_width_tables.py.
#pragma once

#include <span>

namespace quorrel::cli {

// The code points from `first` to `last` take `columns` columns each.
struct ColumnRun {
    char32_t first;
    char32_t last;
    int columns;
};

// The runs of code points that take other than one column, in order and
// apart; every code point in none of them takes one.
[[nodiscard]] std::span<const ColumnRun> columnRuns();

}  // namespace quorrel::cli

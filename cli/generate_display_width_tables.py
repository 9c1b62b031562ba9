#!/usr/bin/env python3
"""Writes the table that display_width.cpp measures characters with, as a
C++ source file, from the Unicode character database of the build machine's
Python (its unicodedata module).

A character takes no column when its general category is Mn (a combining
mark), Me (an enclosing mark) or Cf (a format character), two when it lies
in one of the wide and fullwidth blocks below, and one otherwise. The table
lists, in order, the runs of code points that take other than one column.

Usage: generate_display_width_tables.py OUTPUT"""
import sys
import unicodedata

ZERO_WIDTH_CATEGORIES = {"Mn", "Me", "Cf"}

# The wide and fullwidth blocks of the East Asian Width property: CJK,
# kana, hangul, fullwidth forms and most emoji.
WIDE_RANGES = [
    (0x1100, 0x115F),
    (0x2E80, 0x303E),
    (0x3041, 0x33FF),
    (0x3400, 0x4DBF),
    (0x4E00, 0x9FFF),
    (0xA000, 0xA4CF),
    (0xA960, 0xA97F),
    (0xAC00, 0xD7A3),
    (0xF900, 0xFAFF),
    (0xFE10, 0xFE19),
    (0xFE30, 0xFE6F),
    (0xFF00, 0xFF60),
    (0xFFE0, 0xFFE6),
    (0x1F300, 0x1F64F),
    (0x1F900, 0x1F9FF),
    (0x20000, 0x2FFFD),
    (0x30000, 0x3FFFD),
]


def columns(code_point):
    if unicodedata.category(chr(code_point)) in ZERO_WIDTH_CATEGORIES:
        return 0
    return 2 if any(first <= code_point <= last for first, last in WIDE_RANGES) else 1


def runs():
    """[first, last, columns] of each run of code points with the same
    columns other than one."""
    found = []
    for code_point in range(0x110000):
        width = columns(code_point)
        if width == 1:
            continue
        if found and found[-1][1] == code_point - 1 and found[-1][2] == width:
            found[-1][1] = code_point
        else:
            found.append([code_point, code_point, width])
    return found


def main():
    table = runs()
    lines = [
        f"// Written by generate_display_width_tables.py from Unicode {unicodedata.unidata_version}; do not edit.",
        '#include "cli/display_width_table.h"',
        "",
        "namespace quorrel::cli {",
        "namespace {",
        "",
        f"constexpr ColumnRun runs[{len(table)}] = {{",
        *(f"    {{0x{first:X}, 0x{last:X}, {width}}}," for first, last, width in table),
        "};",
        "",
        "}  // namespace",
        "",
        "std::span<const ColumnRun> columnRuns()",
        "{",
        "    return runs;",
        "}",
        "",
        "}  // namespace quorrel::cli",
        "",
    ]
    with open(sys.argv[1], "w") as out:
        out.write("\n".join(lines))


if __name__ == "__main__":
    main()

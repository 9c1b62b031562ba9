// The table that result rows are written to.
#pragma once

#include "core/result_row.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace quorrel {

// What compareParameters and compareRequests write their rows to: a table
// that keeps them, prints them or passes them on to another.
class RowWriter {
public:
    // Told, before the rows of a parse are appended, how many there will be
    // at most, so that room for them can be made at once.
    virtual void reserveRows([[maybe_unused]] std::size_t count) {}
    // Told that the rows appended from now on belong to the section `name`,
    // until the next one begins. A comparison of two requests writes its
    // rows in sections; one of two parameter strings has none.
    virtual void beginSection([[maybe_unused]] std::string_view name) {}
    // Adds a row of five empty cells at the end and returns its 0-based index,
    // or -1 when the row is refused.
    virtual int appendRow() = 0;
    // Replaces the text of a cell with a copy of `text`; `column` is a
    // Column (core/result_row.h). A row or column that does not exist
    // changes nothing.
    virtual void setCell(int row, int column, std::string_view text) = 0;
    // Sets every cell of a row at once, as setCell does one by one.
    virtual void setCells(int row, const std::array<std::string_view, resultColumnCount>& cells)
    {
        for (int column = 0; column < resultColumnCount; ++column) {
            setCell(row, column, cells[static_cast<std::size_t>(column)]);
        }
    }

protected:
    ~RowWriter() = default;
};

}  // namespace quorrel

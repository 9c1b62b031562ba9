// Whether every result row shows equal values, and how many do not: the one
// place this is told, for quorrel-cli's exit status and a pair of
// recorded requests' count of differences, whatever is printed.
#pragma once

#include "core/result_row.h"
#include "core/row_writer.h"

#include <algorithm>
#include <vector>

namespace quorrel {

// A RowWriter that notes of each row whether its state counts as equal and
// passes every call on to `next`, where one is given, to be printed. It
// never refuses a row and numbers its rows from 0 as it appends them, so
// `next` must not refuse one either: StreamedRows never does, and RowStore only
// once it holds 2^31 - 1 rows.
class RowStates final : public RowWriter {
public:
    explicit RowStates(RowWriter* next = nullptr) : next_(next) {}

    void reserveRows(std::size_t count) override
    {
        equal_.reserve(equal_.size() + count);
        if (next_ != nullptr) {
            next_->reserveRows(count);
        }
    }

    void beginSection(std::string_view name) override
    {
        if (next_ != nullptr) {
            next_->beginSection(name);
        }
    }

    int appendRow() override
    {
        if (next_ != nullptr) {
            next_->appendRow();
        }
        equal_.push_back(false);
        return static_cast<int>(equal_.size()) - 1;
    }

    void setCell(int row, int column, std::string_view text) override
    {
        if (next_ != nullptr) {
            next_->setCell(row, column, text);
        }
        if (column == stateColumn) {
            noteState(row, text);
        }
    }

    void setCells(int row, const std::array<std::string_view, resultColumnCount>& cells) override
    {
        if (next_ != nullptr) {
            next_->setCells(row, cells);
        }
        noteState(row, cells[stateColumn]);
    }

    // True when every row shows "√", and when there are no rows.
    [[nodiscard]] bool allEqual() const { return differenceCount() == 0; }

    // The number of rows that do not show "√".
    [[nodiscard]] std::size_t differenceCount() const
    {
        return static_cast<std::size_t>(std::count(equal_.begin(), equal_.end(), false));
    }

private:
    void noteState(int row, std::string_view state)
    {
        if (row >= 0 && row < static_cast<int>(equal_.size())) {
            equal_[static_cast<std::size_t>(row)] = isEqualState(state);
        }
    }

    RowWriter* next_;
    std::vector<bool> equal_;
};

}  // namespace quorrel

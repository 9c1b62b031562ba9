// The rows of a RowStore as values, for tests that compare whole tables.
#pragma once

#include "core/result_row.h"
#include "core/row_store.h"

#include <vector>

namespace quorrel {

// A copy of every row of `store`, in order.
inline std::vector<ResultRow> storedRows(const RowStore& store)
{
    std::vector<ResultRow> rows(static_cast<std::size_t>(store.rowCount()));
    for (int row = 0; row < store.rowCount(); ++row) {
        for (int column = 0; column < resultColumnCount; ++column) {
            rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = Text(store.cell(row, column));
        }
    }
    return rows;
}

}  // namespace quorrel

// Items that are paired by name: a JSON body's leaves, a multipart body's
// parts, cookies, headers, and the request line's three.
#pragma once

#include "core/row_writer.h"
#include "core/shown_rows.h"
#include "core/text_primitives.h"

#include <functional>
#include <string_view>
#include <vector>

namespace quorrel {

// One item of a request, as the core's bytes.
struct NamedItem {
    Text name;
    Text value;

    friend bool operator==(const NamedItem&, const NamedItem&) = default;
};

// Writes one row per item to `table`: the n-th item of a name in `first`
// beside the n-th of that name in `second`, in the order of `first`, then
// the items of `second` that are left, in their order. A row is the id (the
// row's index + 1), the name, the first's value, the second's value and "√"
// when both have the item with the same bytes, "×" otherwise; an item
// missing on one side leaves its value empty. `decodeCell`, when set, is
// applied to the name and the values as ShownRows applies it, and the
// compared bytes decide the state.
void writeNamedRows(const std::vector<NamedItem>& first, const std::vector<NamedItem>& second, RowWriter& table,
                    const std::function<DecodedCell(std::string_view)>& decodeCell = {});

}  // namespace quorrel

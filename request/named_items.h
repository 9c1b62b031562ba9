// Items that are paired by name: a JSON body's leaves, a multipart body's
// parts, cookies, headers, and the request line's three.
#pragma once

#include "core/row_writer.h"
#include "core/shown_rows.h"
#include "core/text_primitives.h"

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace quorrel {

// One item of a request, as the core's bytes.
struct NamedItem {
    Text name;
    Text value;
    // What the row shows in place of `value`, where the two differ: a body
    // that is no text shows its size and first bytes and is compared by all
    // of them.
    std::optional<Text> shownValue = std::nullopt;

    friend bool operator==(const NamedItem&, const NamedItem&) = default;
};

// Writes one row per item to `table`: the n-th item of a name in `first`
// beside the n-th of that name in `second`, in the order of `first`, then
// the items of `second` that are left, in their order. A row is the id (the
// row's index + 1), the name, the first's value, the second's value (or
// their shownValue) and "√" when both have the item with the same bytes,
// "×" otherwise; an item missing on one side leaves its value empty.
// `decodeCell`, when set, is applied to the names before they are paired,
// so "a%5B%5D" pairs with "a[]", and to the name and the values shown as
// ShownRows applies it; the compared bytes decide the state.
void writeNamedRows(const std::vector<NamedItem>& first, const std::vector<NamedItem>& second, RowWriter& table,
                    const std::function<DecodedCell(std::string_view)>& decodeCell = {});

}  // namespace quorrel

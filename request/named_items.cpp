/*
 * Writes two lists of named items as table rows, pairing the items across the lists by name: the
 * k-th occurrence of a name in the first list pairs with the k-th occurrence in the second. When
 * decodeCell is given, writeNamedRows decodes the names and pairs them by their compared cells;
 * otherwise it pairs by the raw names. It writes one row per item of the first list, in order, and
 * then one row per unpaired item of the second. Each row marks whether both sides have the item
 * with an equal value.
 */
#include "request/named_items.h"

#include "core/result_row.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <unordered_map>

namespace quorrel {
namespace {

// The largest size_t marks "no pair"; a vector index never reaches it.
constexpr std::size_t none = static_cast<std::size_t>(-1);

// For each name of `first`, the index of the name of `second` it pairs
// with, or none.
std::vector<std::size_t> pairsByName(const std::vector<std::string_view>& first,
                                     const std::vector<std::string_view>& second)
{
    // The occurrences of each name in `second` are chained from the first
    // one through nextOfName; `next` walks the chain as `first` takes them.
    std::vector<std::size_t> nextOfName(second.size(), none);
    // `next` is the earliest occurrence of the name not yet paired, and `last` is the tail the
    // chain is built from.
    struct Chain {
        std::size_t next;
        std::size_t last;
    };
    // The keys are views into `second`, which outlives the map within this call.
    std::unordered_map<std::string_view, Chain> chains;
    chains.reserve(second.size());
    for (std::size_t j = 0; j < second.size(); ++j) {
        // The first occurrence becomes both the head and the tail, and each later one is linked
        // from the previous tail. For second = {a, b, a}, chain a is {0, 2} and nextOfName[0] is
        // 2.
        const auto [chain, added] = chains.try_emplace(second[j], Chain{j, j});
        if (!added) {
            nextOfName[chain->second.last] = j;
            chain->second.last = j;
        }
    }
    std::vector<std::size_t> pairs(first.size(), none);
    for (std::size_t i = 0; i < first.size(); ++i) {
        const auto chain = chains.find(first[i]);
        // When `next` is none, every occurrence of the name is used. With first = {a, a, a} and
        // second = {a, b, a}, pairs is {0, 2, none}.
        if (chain == chains.end() || chain->second.next == none) {
            continue;
        }
        pairs[i] = chain->second.next;
        chain->second.next = nextOfName[chain->second.next];
    }
    return pairs;
}

// The shown and compared cells of the names of `items`, decoded.
std::vector<DecodedCell> decodedNames(const std::vector<NamedItem>& items,
                                      const std::function<DecodedCell(std::string_view)>& decodeCell)
{
    std::vector<DecodedCell> names;
    names.reserve(items.size());
    for (const NamedItem& item : items) {
        names.push_back(decodeCell(item.name));
    }
    return names;
}

// The names that items pair by: their own, or with `decoded` their decoded
// bytes.
std::vector<std::string_view> pairedNames(const std::vector<NamedItem>& items, const std::vector<DecodedCell>& decoded)
{
    std::vector<std::string_view> names;
    names.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        // With decoding, the views point into decoded[i].compared, so `decoded` must outlive the
        // result; writeNamedRows keeps names1 and names2 alive for the whole call.
        names.emplace_back(decoded.empty() ? std::string_view(items[i].name) : std::string_view(decoded[i].compared));
    }
    return names;
}

std::string_view shownValue(const NamedItem& item)
{
    return item.shownValue ? *item.shownValue : item.value;
}

// Writes the row of `name` (shown as it is) with the values of the items
// each side has.
void writeRow(std::string_view name, const NamedItem* item1, const NamedItem* item2, RowWriter& table,
              const std::function<DecodedCell(std::string_view)>& decodeCell)
{
    const int row = table.appendRow();
    // A negative row means no row was appended, so nothing is written.
    if (row < 0) {
        return;
    }
    // Row ids are counted from 1.
    const Text id = rowIdText(row + 1);
    if (!decodeCell) {
        // A row with an item on only one side is never marked equal. The raw values are compared,
        // even where shownValue displays something else.
        const bool equal = item1 != nullptr && item2 != nullptr && item1->value == item2->value;
        table.setCells(row, {id, name, item1 != nullptr ? shownValue(*item1) : std::string_view(),
                             item2 != nullptr ? shownValue(*item2) : std::string_view(), stateMark(equal)});
        return;
    }
    const auto decoded = [&](const NamedItem* item) {
        return item != nullptr ? std::optional(decodeCell(item->value)) : std::nullopt;
    };
    const std::optional<DecodedCell> decoded1 = decoded(item1);
    const std::optional<DecodedCell> decoded2 = decoded(item2);
    // The values are compared by their decoded compared cells, so values whose bytes differ count
    // as equal when those cells match.
    const bool equal = decoded1 && decoded2 && decoded1->compared == decoded2->compared;
    table.setCells(row, {id, name, decoded1 ? std::string_view(decoded1->shown) : std::string_view(),
                         decoded2 ? std::string_view(decoded2->shown) : std::string_view(), stateMark(equal)});
}

}  // namespace

void writeNamedRows(const std::vector<NamedItem>& first, const std::vector<NamedItem>& second, RowWriter& table,
                    const std::function<DecodedCell(std::string_view)>& decodeCell)
{
    const std::vector<DecodedCell> names1 = decodeCell ? decodedNames(first, decodeCell) : std::vector<DecodedCell>();
    const std::vector<DecodedCell> names2 = decodeCell ? decodedNames(second, decodeCell) : std::vector<DecodedCell>();
    const std::vector<std::size_t> pairs = pairsByName(pairedNames(first, names1), pairedNames(second, names2));
    // `taken` marks the second-list items that are paired, so that they are not written again in
    // the closing loop.
    std::vector<bool> taken(second.size(), false);
    for (const std::size_t j : pairs) {
        if (j != none) {
            taken[j] = true;
        }
    }
    // The reserve is the number of rows written below: one per first item plus each unpaired
    // second item.
    table.reserveRows(first.size() + static_cast<std::size_t>(std::count(taken.begin(), taken.end(), false)));
    for (std::size_t i = 0; i < first.size(); ++i) {
        // A paired row shows the first item's name.
        writeRow(decodeCell ? std::string_view(names1[i].shown) : std::string_view(first[i].name), &first[i],
                 pairs[i] != none ? &second[pairs[i]] : nullptr, table, decodeCell);
    }
    for (std::size_t j = 0; j < second.size(); ++j) {
        // The unpaired second-list items follow all the first-list rows, in their own order.
        if (!taken[j]) {
            writeRow(decodeCell ? std::string_view(names2[j].shown) : std::string_view(second[j].name), nullptr,
                     &second[j], table, decodeCell);
        }
    }
}

}  // namespace quorrel

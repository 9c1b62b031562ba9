#include "request/named_items.h"

#include "core/result_row.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <unordered_map>

namespace quorrel {
namespace {

constexpr std::size_t none = static_cast<std::size_t>(-1);

// For each item of `first`, the index of the item of `second` it pairs
// with, or none.
std::vector<std::size_t> pairsByName(const std::vector<NamedItem>& first, const std::vector<NamedItem>& second)
{
    // The occurrences of each name in `second` are chained from the first
    // one through nextOfName; `next` walks the chain as `first` takes them.
    std::vector<std::size_t> nextOfName(second.size(), none);
    struct Chain {
        std::size_t next;
        std::size_t last;
    };
    std::unordered_map<std::string_view, Chain> chains;
    chains.reserve(second.size());
    for (std::size_t j = 0; j < second.size(); ++j) {
        const auto [chain, added] = chains.try_emplace(second[j].name, Chain{j, j});
        if (!added) {
            nextOfName[chain->second.last] = j;
            chain->second.last = j;
        }
    }
    std::vector<std::size_t> pairs(first.size(), none);
    for (std::size_t i = 0; i < first.size(); ++i) {
        const auto chain = chains.find(first[i].name);
        if (chain == chains.end() || chain->second.next == none) {
            continue;
        }
        pairs[i] = chain->second.next;
        chain->second.next = nextOfName[chain->second.next];
    }
    return pairs;
}

// Writes the row of `name` with the values of the items each side has.
void writeRow(std::string_view name, const Text* value1, const Text* value2, RowWriter& table,
              const std::function<DecodedCell(std::string_view)>& decodeCell)
{
    const int row = table.appendRow();
    if (row < 0) {
        return;
    }
    const Text id = rowIdText(row + 1);
    if (!decodeCell) {
        const bool equal = value1 != nullptr && value2 != nullptr && *value1 == *value2;
        table.setCells(row, {id, name, value1 != nullptr ? *value1 : Text(), value2 != nullptr ? *value2 : Text(),
                             stateMark(equal)});
        return;
    }
    const auto decoded = [&](const Text* value) {
        return value != nullptr ? std::optional(decodeCell(*value)) : std::nullopt;
    };
    const std::optional<DecodedCell> decoded1 = decoded(value1);
    const std::optional<DecodedCell> decoded2 = decoded(value2);
    const bool equal = decoded1 && decoded2 && decoded1->compared == decoded2->compared;
    table.setCells(row, {id, decodeCell(name).shown, decoded1 ? decoded1->shown : Text(),
                         decoded2 ? decoded2->shown : Text(), stateMark(equal)});
}

}  // namespace

void writeNamedRows(const std::vector<NamedItem>& first, const std::vector<NamedItem>& second, RowWriter& table,
                    const std::function<DecodedCell(std::string_view)>& decodeCell)
{
    const std::vector<std::size_t> pairs = pairsByName(first, second);
    std::vector<bool> taken(second.size(), false);
    for (const std::size_t j : pairs) {
        if (j != none) {
            taken[j] = true;
        }
    }
    table.reserveRows(first.size() + static_cast<std::size_t>(std::count(taken.begin(), taken.end(), false)));
    for (std::size_t i = 0; i < first.size(); ++i) {
        writeRow(first[i].name, &first[i].value, pairs[i] != none ? &second[pairs[i]].value : nullptr, table,
                 decodeCell);
    }
    for (std::size_t j = 0; j < second.size(); ++j) {
        if (!taken[j]) {
            writeRow(second[j].name, nullptr, &second[j].value, table, decodeCell);
        }
    }
}

}  // namespace quorrel

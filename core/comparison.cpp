#include "core/comparison.h"

#include "core/result_rows.h"

#include <stdexcept>
#include <string>

namespace quorrel {
namespace {

// Pair entries whose bytes stay in a core's cache until their rows are
// filled, for entries of a few dozen bytes.
constexpr std::size_t pairBatch = 4096;

}  // namespace

void compareParameters(ParseLists& lists, std::string_view firstText, std::string_view secondText,
                       std::string_view filterText, RowWriter& table, const ShownRowOptions& options)
{
    for (const std::string_view text : {firstText, secondText, filterText}) {
        if (text.size() > maxParameterStringSize)
            throw std::length_error("a parameter string or filter text is longer than " +
                                    std::to_string(maxParameterStringSize) + " bytes");
    }
    // The rows are filled a batch of entries at a time, while the entries are
    // still in the cache.
    ParameterPairing pairing(firstText, secondText, filterText);
    const auto fillRows = [&](RowWriter& rows) {
        rows.reserveRows(pairing.entryCount());
        while (pairing.appendEntries(lists.pairList, pairBatch) > 0) {
            appendResultRows(lists.pairList, rows);
            lists.pairList.clearKeepingCapacity();
        }
    };
    if (options.showEveryRowAsItIs()) {
        fillRows(table);
    } else {
        ShownRows shown(table, options);
        fillRows(shown);
        shown.finish();
    }
    lists.pairList.clear();
}

}  // namespace quorrel

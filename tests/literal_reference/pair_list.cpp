/*
 * Builds the rule-level pair list from a ParameterPairing and turns a pair list into result rows
 * through a RowWriter. pairParameters reserves the list once, from the entry count and the input
 * sizes, then joins each first and second item around pairJoiner. fillResultRows appends one row
 * per entry.
 */
#include "tests/literal_reference/pair_list.h"

#include "core/parameter_pairing.h"
#include "tests/literal_reference/number_to_text.h"
#include "tests/literal_reference/text_operations.h"

namespace quorrel {

TextList pairParameters(std::string_view firstText, std::string_view secondText, std::string_view filterText)
{
    const ParameterPairing pairing(firstText, secondText, filterText);
    TextList pairList;
    pairList.reserve(pairing.entryCount(), firstText.size() + secondText.size() + pairing.entryCount());
    pairing.forEachEntry([&pairList](std::string_view firstItem, std::string_view secondItem) {
        pairList.pushJoined({firstItem, pairJoiner, secondItem});
    });
    return pairList;
}

void fillResultRows(const TextList& pairList, RowWriter& table)
{
    table.reserveRows(pairList.size());
    for (const std::string_view entry : pairList) {
        const int row = table.appendRow();
        Text name;
        Text value1;
        Text value2;
        bool shown = false;
        const TextList halves = splitText(entry, pairJoiner);
        for (std::size_t j = 0; j < halves.size(); ++j) {
            const TextList parts = splitText(halves[j], keySeparator);
            if (parts.size() != 2) {
                continue;
            }
            name = parts[0];
            (j == 0 ? value1 : value2) = parts[1];
            shown = true;
        }
        // A row whose entry shows no half, or whose appendRow result is negative, stays empty.
        if (shown && row >= 0) {
            const std::string_view state = stateMark(compareText(value1, value2) == 0);
            // The id is the 1-based row, written as whole digits by numberToText.
            table.setCells(row, {numberToText(row + 1.0), name, value1, value2, state});
        }
    }
}

}  // namespace quorrel

#include "core/comparison.h"

#include "core/result_rows.h"

#include <stdexcept>
#include <string>

namespace quorrel {

void compareParameters(ParseLists& lists, std::string_view firstText, std::string_view secondText,
                       std::string_view filterText, RowWriter& table, const ShownRowOptions& options)
{
    compareParameters(lists, pairParameterStrings(firstText, secondText, filterText), table, options);
}

ParameterPairing pairParameterStrings(std::string_view firstText, std::string_view secondText,
                                      std::string_view filterText)
{
    for (const std::string_view text : {firstText, secondText, filterText}) {
        if (text.size() > maxParameterStringSize)
            throw std::length_error("a parameter string or filter text is longer than " +
                                    std::to_string(maxParameterStringSize) + " bytes");
    }
    return ParameterPairing(firstText, secondText, filterText);
}

void compareParameters(ParseLists& lists, const ParameterPairing& pairing, RowWriter& table,
                       const ShownRowOptions& options)
{
    const auto fillRows = [&](RowWriter& rows) {
        rows.reserveRows(pairing.entryCount());
        pairing.forEachEntry([&](std::string_view firstItem, std::string_view secondItem) {
            appendResultRow(firstItem, secondItem, lists.pairList, rows);
        });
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

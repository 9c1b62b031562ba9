#include "core/comparison.h"

#include "core/result_rows.h"

#include <stdexcept>
#include <string>

namespace quorrel {

void compareParameters(ParseLists& lists, std::string_view firstText, std::string_view secondText,
                       std::string_view filterText, RowWriter& table, const ShownRowOptions& options)
{
    for (const std::string_view text : {firstText, secondText, filterText}) {
        if (text.size() > maxParameterStringSize)
            throw std::length_error("a parameter string or filter text is longer than " +
                                    std::to_string(maxParameterStringSize) + " bytes");
    }
    pairParameters(lists, firstText, secondText, filterText);
    if (options.showEveryRowAsItIs()) {
        fillResultRows(lists.pairList, table);
    } else {
        ShownRows shown(table, options);
        fillResultRows(lists.pairList, shown);
        shown.finish();
    }
    lists.pairList.clear();
}

}  // namespace quorrel

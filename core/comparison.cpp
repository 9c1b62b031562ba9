/*
 * Runs the comparison behind both compareParameters overloads: the text overload has
 * pairParameterStrings check the sizes and build a ParameterPairing, then passes it on. The
 * pairing overload appends one result row per entry, straight to the table when the options show
 * every row as it is, otherwise through a ShownRows that is finished after the last row.
 */
#include "core/comparison.h"

#include "core/result_rows.h"

#include <stdexcept>
#include <string>

namespace quorrel {

void compareParameters(std::string_view firstText, std::string_view secondText, std::string_view filterText,
                       RowWriter& table, const ShownRowOptions& options)
{
    compareParameters(pairParameterStrings(firstText, secondText, filterText), table, options);
}

ParameterPairing pairParameterStrings(std::string_view firstText, std::string_view secondText,
                                      std::string_view filterText)
{
    // All three texts are checked before a pairing is built, so a refused call writes no row.
    for (const std::string_view text : {firstText, secondText, filterText}) {
        if (text.size() > maxParameterStringSize) {
            throw std::length_error("a parameter string or filter text is longer than " +
                                    std::to_string(maxParameterStringSize) + " bytes");
        }
    }
    return ParameterPairing(firstText, secondText, filterText);
}

void compareParameters(const ParameterPairing& pairing, RowWriter& table, const ShownRowOptions& options)
{
    // Where an entry's halves cannot be read from its items, it is joined
    // here for a moment.
    TextList scratch;
    // One filler serves both the table and the ShownRows wrapper, so both paths write the same
    // rows.
    const auto fillRows = [&](RowWriter& rows) {
        rows.reserveRows(pairing.entryCount());
        pairing.forEachEntry([&](std::string_view firstItem, std::string_view secondItem) {
            appendResultRow(firstItem, secondItem, scratch, rows);
        });
    };
    if (options.showEveryRowAsItIs()) {
        fillRows(table);
    } else {
        ShownRows shown(table, options);
        fillRows(shown);
        // Called once, after every entry has gone through the wrapper.
        shown.finish();
    }
}

}  // namespace quorrel

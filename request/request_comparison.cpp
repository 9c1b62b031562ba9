#include "request/request_comparison.h"

#include "core/comparison.h"
#include "request/named_items.h"
#include "request/request_items.h"
#include "request/section_rows.h"

#include <vector>

namespace quorrel {
namespace {

ShownRowOptions withoutDecoding(const ShownRowOptions& options)
{
    ShownRowOptions undecoded = options;
    undecoded.decodeCell = nullptr;
    return undecoded;
}

// Writes the section `name` of two parameter strings, paired as
// compareParameters pairs them, with the first text's values as value1.
void writeParameterSection(std::string_view name, std::string_view first, std::string_view second,
                           std::string_view filterText, RowWriter& table, const ShownRowOptions& options)
{
    const ParameterPairing pairing = pairParameterStrings(first, second, filterText);
    SectionRows rows(table, name, pairing.secondTextFirst());
    compareParameters(pairing, rows, options);
}

// Writes the section `name` of two lists of items paired by name.
void writeNamedSection(std::string_view name, const std::vector<NamedItem>& first, const std::vector<NamedItem>& second,
                       RowWriter& table, const ShownRowOptions& options)
{
    SectionRows rows(table, name, false);
    // The rows are decoded as they are made, so that an item missing on one
    // side never reads as equal to an empty one; ShownRows only leaves rows
    // out.
    const ShownRowOptions leftOut = withoutDecoding(options);
    if (leftOut.showEveryRowAsItIs()) {
        writeNamedRows(first, second, rows, options.decodeCell);
        return;
    }
    ShownRows shown(rows, leftOut);
    writeNamedRows(first, second, shown, options.decodeCell);
    shown.finish();
}

}  // namespace

void compareRequests(const Request& first, const Request& second, std::string_view filterText, RowWriter& table,
                     const ShownRowOptions& options)
{
    const ShownRowOptions undecoded = withoutDecoding(options);
    writeNamedSection("request", requestLineItems(first), requestLineItems(second), table, undecoded);

    const std::string_view query1 = queryText(first);
    const std::string_view query2 = queryText(second);
    if (!query1.empty() || !query2.empty()) {
        writeParameterSection("query", query1, query2, defaultFilter, table, options);
    }

    if (!first.body.empty() || !second.body.empty()) {
        if (hasFormBody(first) && hasFormBody(second)) {
            writeParameterSection("body", first.body, second.body, filterText, table, options);
        } else {
            writeNamedSection("body", bodyItems(first), bodyItems(second), table, undecoded);
        }
    }

    const std::vector<NamedItem> cookies1 = cookieItems(first);
    const std::vector<NamedItem> cookies2 = cookieItems(second);
    if (!cookies1.empty() || !cookies2.empty()) {
        writeNamedSection("cookie", cookies1, cookies2, table, options);
    }

    const std::vector<NamedItem> headers1 = headerItems(first);
    const std::vector<NamedItem> headers2 = headerItems(second);
    if (!headers1.empty() || !headers2.empty()) {
        ShownRowOptions headerOptions = undecoded;
        for (Text& ignored : headerOptions.ignoredNames) {
            ignored = headerItemName(ignored);
        }
        writeNamedSection("header", headers1, headers2, table, headerOptions);
    }
}

}  // namespace quorrel

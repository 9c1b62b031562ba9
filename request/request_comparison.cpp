/*
 * Compares two requests section by section. For each section, it takes each side's items from
 * request_items and skips the section when both sides have none. The rest go through
 * writeNamedSection, whose SectionRows announces the section only once a row is written. Decoding
 * by decodeCell goes to writeNamedRows, not ShownRows. It is kept only for the query, the cookies,
 * and a body whose sides are both forms or empty. The sections go in a fixed order: request,
 * query, body, cookie, header.
 */
#include "request/request_comparison.h"

#include "core/comparison.h"
#include "core/request_texts.h"
#include "request/named_items.h"
#include "request/request_items.h"
#include "request/section_rows.h"

#include <vector>

namespace quorrel {
namespace {

// Copies the options with decodeCell cleared. This copy serves sections whose names must stay as
// written, and it keeps ShownRows from decoding a second time.
ShownRowOptions withoutDecoding(const ShownRowOptions& options)
{
    ShownRowOptions undecoded = options;
    undecoded.decodeCell = nullptr;
    return undecoded;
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
    // When the options leave every row as it is, rows go straight to the section, with no
    // ShownRows and no finish call.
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

    const std::vector<NamedItem> query1 = parameterItems(targetQuery(first.target), defaultFilter);
    const std::vector<NamedItem> query2 = parameterItems(targetQuery(second.target), defaultFilter);
    if (!query1.empty() || !query2.empty()) {
        writeNamedSection("query", query1, query2, table, options);
    }

    BodyKind kind1 = BodyKind::Empty;
    BodyKind kind2 = BodyKind::Empty;
    const std::vector<NamedItem> body1 = bodyItems(first, filterText, kind1);
    const std::vector<NamedItem> body2 = bodyItems(second, filterText, kind2);
    if (!body1.empty() || !body2.empty()) {
        // An empty side counts as a form, so a form body facing an empty body still has its names
        // decoded.
        const bool forms = (kind1 == BodyKind::Form || kind1 == BodyKind::Empty) &&
                           (kind2 == BodyKind::Form || kind2 == BodyKind::Empty);
        writeNamedSection("body", body1, body2, table, forms ? options : undecoded);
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
        // Ignored names are lowered the same way as header item names, so an ignored
        // "Content-Type" matches the item "content-type".
        for (Text& ignored : headerOptions.ignoredNames) {
            ignored = headerItemName(ignored);
        }
        writeNamedSection("header", headers1, headers2, table, headerOptions);
    }
}

}  // namespace quorrel

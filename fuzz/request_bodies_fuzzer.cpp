// The bodies a comparison of requests cuts into named items, on any bytes:
// the value of each JSON leaf and each multipart part is the body's own
// text, found in it in the order the items come, and every JSON leaf has a
// path. Two requests made of the input compare without failing, the rows of
// each section numbered from 1.
//
// Input: a boundary, a line feed, then the body.
#include "core/row_store.h"
#include "request/json_leaves.h"
#include "request/multipart_parts.h"
#include "request/request_comparison.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace quorrel;

void check(bool holds)
{
    if (!holds) {
        __builtin_trap();
    }
}

// Each item's value found in `body` after the one before.
void checkValuesOf(std::string_view body, const std::optional<std::vector<NamedItem>>& items)
{
    if (!items) {
        return;
    }
    std::size_t from = 0;
    for (const NamedItem& item : *items) {
        const std::size_t at = body.find(item.value, from);
        check(at != std::string_view::npos);
        from = at + item.value.size();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t lineEnd = input.find('\n');
    const std::string_view boundary = lineEnd == std::string_view::npos ? "" : input.substr(0, lineEnd);
    const std::string_view body = lineEnd == std::string_view::npos ? input : input.substr(lineEnd + 1);

    const std::optional<std::vector<NamedItem>> leaves = jsonLeaves(body);
    checkValuesOf(body, leaves);
    for (const NamedItem& leaf : leaves.value_or(std::vector<NamedItem>())) {
        check(!leaf.name.empty());
    }
    if (!boundary.empty()) {
        checkValuesOf(body, multipartParts(body, boundary));
    }

    const Request json = {"POST", "/p?" + Text(boundary), {{"Content-Type", "application/json"}}, Text(body)};
    const Request multipart = {
        "POST", "/p", {{"Content-Type", "multipart/form-data; boundary=" + Text(boundary)}}, Text(body)};
    RowStore table;
    compareRequests(json, multipart, "&", table);
    const std::vector<RowSection>& sections = table.sections();
    check(!sections.empty() && sections.front().firstRow == 0);
    for (std::size_t i = 0; i < sections.size(); ++i) {
        for (int row = sections[i].firstRow; row < table.sectionEnd(i); ++row) {
            const std::string_view id = table.cell(row, idColumn);
            check(id.empty() || id == std::to_string(row - sections[i].firstRow + 1));
        }
    }
    return 0;
}

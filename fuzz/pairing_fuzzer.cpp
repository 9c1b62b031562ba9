// The fast pairing and the row builder, and the comparison that makes rows
// from the items, against the literal pairing and rows kept with the tests:
// any difference in the pair entries or in the rows, or a list left filled,
// stops the fuzzer.
//
// Input: filter text NUL first string NUL second string.
#include "core/comparison.h"
#include "core/parameter_pairing.h"
#include "core/result_rows.h"
#include "core/row_store.h"
#include "fuzz/nul_separated_fields.h"
#include "tests/core/stored_rows.h"
#include "tests/literal_reference/literal_reference.h"

#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace quorrel;
    const auto [filter, first, second] = fuzz::nulSeparatedFields<3>(data, size);

    ParseLists lists;
    pairParameters(lists, first, second, filter);
    const std::vector<std::string> entries(lists.pairList.begin(), lists.pairList.end());
    if (entries != literal::pairEntries(first, second, filter))
        __builtin_trap();

    RowStore table;
    fillResultRows(lists.pairList, table);
    const std::vector<ResultRow> rows = storedRows(table);
    if (rows != literal::rowsFor(entries))
        __builtin_trap();

    lists.pairList.clear();
    RowStore compared;
    compareParameters(lists, first, second, filter, compared);
    if (storedRows(compared) != rows || !lists.pairList.empty())
        __builtin_trap();
    return 0;
}

// The fast pairing joined into a list and that list's rows, and the
// comparison that makes rows from the items, against the literal pairing
// and rows kept with the tests: any difference in the pair entries or in
// the rows stops the fuzzer.
//
// Input: filter text NUL first string NUL second string.
#include "core/comparison.h"
#include "core/row_store.h"
#include "fuzz/nul_separated_fields.h"
#include "tests/core/stored_rows.h"
#include "tests/literal_reference/literal_reference.h"
#include "tests/literal_reference/pair_list.h"

#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace quorrel;
    const auto [filter, first, second] = fuzz::nulSeparatedFields<3>(data, size);

    const TextList pairList = pairParameters(first, second, filter);
    const std::vector<std::string> entries(pairList.begin(), pairList.end());
    if (entries != literal::pairEntries(first, second, filter)) {
        __builtin_trap();
    }

    RowStore table;
    fillResultRows(pairList, table);
    const std::vector<ResultRow> rows = storedRows(table);
    if (rows != literal::rowsFor(entries)) {
        __builtin_trap();
    }

    RowStore compared;
    compareParameters(first, second, filter, compared);
    if (storedRows(compared) != rows) {
        __builtin_trap();
    }
    return 0;
}

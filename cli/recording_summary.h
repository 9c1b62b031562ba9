// The summary of two recordings compared request by request: one line per
// pair, in quorrel-cli's output formats.
#pragma once

#include "cli/output_format.h"
#include "core/text_primitives.h"
#include "gb18030/charset.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace quorrel::cli {

// A pair's line: its number and each side's entry number, from 1, with 0
// for the side a request has no partner on; texts as the core's bytes, a
// missing side's empty; the count of the pair's differing rows, none for
// an unpaired request.
struct SummaryLine {
    std::size_t pair = 0;
    std::size_t entry1 = 0;
    std::size_t entry2 = 0;
    Text method;
    Text path1;
    Text path2;
    Text status1;
    Text status2;
    std::optional<std::size_t> differences;
};

// The lines in `format`, in `encoding` (JSON always in UTF-8), with the
// columns pair entry1 entry2 method path1 path2 status1 status2
// differences. A missing entry and an unpaired request's differences are
// an empty cell and "-" in a table and in tab-separated values (a header
// line first, cells escaped as a row's are), and null in JSON, where the
// numbers are numbers and the texts strings.
[[nodiscard]] std::string formatSummary(const std::vector<SummaryLine>& lines, Format format, Charset encoding);

}  // namespace quorrel::cli

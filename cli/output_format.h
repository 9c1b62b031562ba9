// The ways quorrel-cli prints result rows.
#pragma once

namespace quorrel::cli {

// Table: aligned columns for a terminal (cli/row_formats.h); Tsv and Json:
// written as the rows are made (cli/streamed_rows.h).
enum class Format { Table, Tsv, Json };

}  // namespace quorrel::cli

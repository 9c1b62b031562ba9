// Names and values of requests as they were sent: percent-decoded, the
// escaped bytes read in the charset of the request.
#pragma once

#include "core/shown_rows.h"
#include "gb18030/charset.h"

#include <string_view>

namespace quorrel {

// `cell`, the core's GB18030 bytes, percent-decoded (percentDecoded) with
// the escaped bytes taken as `charset`. Characters that were not escaped
// keep their meaning: for UTF-8 the cell is first written in UTF-8, so
// "%E4%B8%AD" and "中" decode to the same bytes.
// - compared: those decoded bytes, so two different invalid escapes never
//   compare equal;
// - shown: the decoded bytes read in `charset`, each invalid sequence as
//   U+FFFD (in UTF-8 each maximal subpart, as utf8_text.h reads it), as the
//   core's bytes again.
[[nodiscard]] DecodedCell percentDecodedCell(std::string_view cell, Charset charset);

}  // namespace quorrel

/*
 * Percent-decodes a cell of the core's GB18030 bytes into a compared form (the decoded bytes) and
 * a shown form (those bytes read in the charset and written back as GB18030). Cells with no
 * escape, '+' or high byte are returned unchanged in both forms.
 */
#include "gb18030/percent_decoded_cell.h"

#include "core/request_texts.h"
#include "gb18030/gb18030_text.h"
#include "gb18030/utf8_text.h"

#include <algorithm>

namespace quorrel {

DecodedCell percentDecodedCell(std::string_view cell, Charset charset)
{
    // Plain ASCII reads the same in every charset: nothing to convert.
    const bool plain = std::all_of(cell.begin(), cell.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80 && c != '%' && c != '+'; });
    if (plain) {
        return {Text(cell), Text(cell)};
    }
    if (charset == Charset::Gb18030) {
        // Decoding and re-encoding turns each byte group that forms no GB18030 character into
        // U+FFFD for the shown form, while compared keeps the raw bytes.
        Text compared = percentDecoded(cell);
        return {encodeGb18030(decodeGb18030(compared)), std::move(compared)};
    }
    Text compared = percentDecoded(utf8FromGb18030(cell));
    return {gb18030FromUtf8(compared), std::move(compared)};
}

}  // namespace quorrel

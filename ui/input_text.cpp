/*
 * Converts a LineInput's QString text to the core's GB18030 byte strings and back, through
 * qt_gb18030.h.
 */
#include "ui/input_text.h"

#include "ui/qt_gb18030.h"

#include "line_input/line_input.h"

namespace quorrel {

Text readInputText(const LineInput& input)
{
    return encodeGb18030(input.text());
}

void setInputText(LineInput& input, std::string_view text)
{
    input.setText(decodeGb18030ToQString(text));
}

}  // namespace quorrel

#include "line_input/clipboard_text.h"

#include "line_input/mime_text.h"

#include <QGuiApplication>

namespace quorrel {

// Windows hands Qt the text in UTF-16, so Qt's text has every character.
QString clipboardText(QClipboard::Mode mode)
{
    return textFromMimeData(QGuiApplication::clipboard()->mimeData(mode));
}

}  // namespace quorrel

// The plain text on the clipboard, every character kept.
#pragma once

#include <QClipboard>
#include <QString>

namespace quorrel {

// The plain text that the clipboard `mode` (the clipboard or the primary
// selection) holds, a leading U+FEFF included; empty when it holds none.
// Where Qt's text would lose that character, on X11 when the owner offers
// the text only as UTF8_STRING, it is read from the X server directly,
// which blocks for up to 5 s per step if the owner does not answer; if that
// fails, it is Qt's text. Elsewhere it is textFromMimeData of the
// clipboard's mime data. Drag and drop has no such reading: a drop from such
// an owner still loses a leading U+FEFF.
[[nodiscard]] QString clipboardText(QClipboard::Mode mode);

}  // namespace quorrel

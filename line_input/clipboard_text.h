// The plain text on the clipboard, every character kept.
#pragma once

#include <QClipboard>
#include <QString>

namespace quorrel {

// The plain text that the clipboard `mode` (the clipboard or the primary
// selection) holds, a leading U+FEFF included; empty when it holds none.
// On X11, Qt reads a text of another program that offers no
// "text/plain;charset=utf-8" bytes from UTF8_STRING and drops its leading
// U+FEFF; such a text is read from the X server directly instead, waiting up
// to 5 s a step for the owner, and is Qt's text only if that fails. In every
// other case it is textFromMimeData of the clipboard's mime data. Drops have
// no such reading: dropped from such a program, a text still loses its
// leading U+FEFF.
[[nodiscard]] QString clipboardText(QClipboard::Mode mode);

}  // namespace quorrel

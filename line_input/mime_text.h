// Plain text to and from the clipboard and drag and drop, every character
// kept.
#pragma once

#include <QByteArrayView>
#include <QString>

class QMimeData;

namespace quorrel {

// The plain text that `data` holds: its "text/plain;charset=utf-8" bytes
// (the name in any case) read as UTF-8 where it has them, else its text().
// A leading U+FEFF is a character like any other: Qt's own reading of UTF-8
// drops it, so on X11 it is lost before it reaches us when the clipboard's
// owner offers the text only as UTF8_STRING (clipboard_text.h reads the
// clipboard round that). A null string for null `data`.
[[nodiscard]] QString textFromMimeData(const QMimeData* data);

// Whether `data` holds "text/plain;charset=utf-8" bytes, the name in any
// case; false for null `data`.
[[nodiscard]] bool hasUtf8Text(const QMimeData* data);

// `bytes` read as UTF-8, a leading U+FEFF kept as a character; bytes that
// are no valid UTF-8, a sequence cut short at the end too, read as U+FFFD.
[[nodiscard]] QString textFromUtf8(QByteArrayView bytes);

// New mime data, owned by the caller, that holds `text` as plain text and as
// UTF-8 bytes under "text/plain;charset=utf-8", so that a reader like
// textFromMimeData gets back every character.
[[nodiscard]] QMimeData* mimeDataFromText(const QString& text);

}  // namespace quorrel

// The text that a file dropped onto an input brings.
#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

class QDropEvent;
class QWidget;

namespace quorrel {

// `bytes` read as UTF-8 when they are valid UTF-8, a leading byte order mark
// dropped as a file's mark of its encoding; else read as GB18030.
[[nodiscard]] QString textOfFile(QByteArrayView bytes);

// The local file that a drag or drop `event` (QDragEnterEvent and
// QDragMoveEvent are drops too) brings, the first of several, when the file
// may be copied: the event is then accepted as a copy, never a move. ""
// when it brings no local file or offers no copy; the event is left as it
// is.
[[nodiscard]] QString acceptDroppedFile(QDropEvent& event);

// What a dropped or parsed text `text` puts in an input in request mode: a
// recording of several requests (recordedEntries) asks the user to choose
// one in the dialog "选择请求", from a numbered list of "METHOD URL", and
// gives that entry alone as a recording of the same shape
// (recordingOfOneEntry); nullopt when the user cancels. Any other text, a
// recording of one request and text that does not read as a recording too,
// is given as it is.
[[nodiscard]] std::optional<QString> chooseRecordedEntry(QWidget* parent, const QString& text);

}  // namespace quorrel

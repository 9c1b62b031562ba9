/*
 * Turns a drop into the text an input receives. acceptDroppedFile picks the first local file
 * offered for copying, and textOfFile decodes its bytes as UTF-8 or else GB18030.
 * chooseRecordedEntry narrows a recording of several requests to the one the user picks from a
 * numbered list.
 */
#include "ui/dropped_file.h"

#include "request/read_request.h"
#include "ui/qt_gb18030.h"

#include <QDropEvent>
#include <QInputDialog>
#include <QMimeData>
#include <QStringDecoder>

#include <string_view>
#include <vector>

namespace quorrel {
namespace {

// The most characters of a URL the list shows; the rest is cut off with
// "…", so that a long URL does not make the dialog wider than the screen.
constexpr qsizetype longestShownUrl = 120;

QString entryTitle(std::size_t number, const RecordedEntry& entry)
{
    QString url = QString::fromUtf8(entry.url.data(), static_cast<qsizetype>(entry.url.size()));
    if (url.size() > longestShownUrl) {
        // For example, number 2, method GET and a 150-character URL give "2. GET " followed by the
        // URL's first 120 characters and "…".
        url = url.left(longestShownUrl) + QChar(0x2026);
    }
    return QStringLiteral("%1. %2 %3")
        .arg(number)
        .arg(QString::fromUtf8(entry.method.data(), static_cast<qsizetype>(entry.method.size())), url);
}

}  // namespace

QString acceptDroppedFile(QDropEvent& event)
{
    // A drop without CopyAction on offer is left untouched, even when it carries local files.
    if (!(event.possibleActions() & Qt::CopyAction)) {
        return {};
    }
    for (const QUrl& url : event.mimeData()->urls()) {
        if (url.isLocalFile()) {
            event.setDropAction(Qt::CopyAction);
            event.accept();
            return url.toLocalFile();
        }
    }
    return {};
}

QString textOfFile(QByteArrayView bytes)
{
    QStringDecoder utf8(QStringConverter::Utf8);
    QString text = utf8(bytes);
    // One invalid sequence anywhere sends the whole file to GB18030, so the two decodings are
    // never mixed.
    if (!utf8.hasError()) {
        return text;
    }
    return decodeGb18030ToQString(std::string_view(bytes.data(), static_cast<std::size_t>(bytes.size())));
}

std::optional<QString> chooseRecordedEntry(QWidget* parent, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    // recording views utf8, which must stay alive until recordingOfOneEntry below has read it.
    const std::string_view recording(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    std::vector<RecordedEntry> entries;
    try {
        entries = recordedEntries(recording);
    } catch (const RequestError&) {
        // Shown as it is: the parse says what is wrong with it.
        return text;
    }
    if (entries.size() < 2) {
        return text;
    }

    QStringList titles;
    titles.reserve(static_cast<qsizetype>(entries.size()));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        titles << entryTitle(i + 1, entries[i]);
    }
    QInputDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("选择请求"));
    dialog.setLabelText(QStringLiteral("这份记录有 %1 个请求，选择一个：").arg(entries.size()));
    dialog.setOption(QInputDialog::UseListViewForComboBoxItems);
    dialog.setComboBoxItems(titles);
    dialog.setTextValue(titles.first());
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    // The dialog gives back the chosen title, so its index in titles is the entry's index. The
    // number prefix keeps two entries with the same method and URL apart.
    const qsizetype chosen = titles.indexOf(dialog.textValue());
    if (chosen < 0) {
        return std::nullopt;
    }
    const std::string one = recordingOfOneEntry(recording, entries[static_cast<std::size_t>(chosen)]);
    return QString::fromUtf8(one.data(), static_cast<qsizetype>(one.size()));
}

}  // namespace quorrel

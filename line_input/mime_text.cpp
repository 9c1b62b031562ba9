#include "line_input/mime_text.h"

#include <QMimeData>
#include <QStringDecoder>
#include <QStringList>

#include <algorithm>

namespace quorrel {
namespace {

constexpr QLatin1StringView utf8Text("text/plain;charset=utf-8");

}  // namespace

QString textFromMimeData(const QMimeData* data)
{
    if (data == nullptr) {
        return {};
    }
    // Names of character sets are the same in any case ("UTF-8" too).
    const QStringList formats = data->formats();
    const auto utf8 = std::find_if(formats.cbegin(), formats.cend(), [](const QString& format) {
        return format.compare(utf8Text, Qt::CaseInsensitive) == 0;
    });
    if (utf8 == formats.cend()) {
        return data->text();
    }
    // Stateless, so that a sequence cut short at the end reads as U+FFFD.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(data->data(*utf8));
}

QMimeData* mimeDataFromText(const QString& text)
{
    auto* data = new QMimeData;
    data->setText(text);
    data->setData(utf8Text, text.toUtf8());
    return data;
}

}  // namespace quorrel

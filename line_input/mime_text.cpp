#include "line_input/mime_text.h"

#include <QMimeData>
#include <QStringDecoder>
#include <QStringList>

#include <algorithm>

namespace quorrel {
namespace {

constexpr QLatin1StringView utf8Text("text/plain;charset=utf-8");

// The name under which `data` holds UTF-8 text, in the case it has; empty
// when it has none. Names of character sets are the same in any case
// ("UTF-8" too).
QString utf8Format(const QMimeData& data)
{
    const QStringList formats = data.formats();
    const auto utf8 = std::find_if(formats.cbegin(), formats.cend(), [](const QString& format) {
        return format.compare(utf8Text, Qt::CaseInsensitive) == 0;
    });
    return utf8 == formats.cend() ? QString() : *utf8;
}

}  // namespace

QString textFromMimeData(const QMimeData* data)
{
    if (data == nullptr) {
        return {};
    }
    const QString utf8 = utf8Format(*data);
    return utf8.isEmpty() ? data->text() : textFromUtf8(data->data(utf8));
}

bool hasUtf8Text(const QMimeData* data)
{
    return data != nullptr && !utf8Format(*data).isEmpty();
}

QString textFromUtf8(QByteArrayView bytes)
{
    // Stateless, so that a sequence cut short at the end reads as U+FFFD.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

QMimeData* mimeDataFromText(const QString& text)
{
    auto* data = new QMimeData;
    data->setText(text);
    data->setData(utf8Text, text.toUtf8());
    return data;
}

}  // namespace quorrel

#include "tests/qt_gb18030_reference/qt_gb18030_reference.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace quorrel::qt_reference {
namespace {

constexpr const char* encodingName = "GB18030";
// Without ConvertInitialBom a converter may take a leading U+FEFF for a byte
// order mark and drop it.
constexpr QStringConverter::Flags flags = QStringConverter::Flag::ConvertInitialBom;

}  // namespace

bool hasGb18030Converter()
{
    return QStringEncoder(encodingName).isValid() && QStringDecoder(encodingName).isValid();
}

QByteArray encodeGb18030(QStringView text)
{
    QStringEncoder encoder(encodingName, flags);
    const QByteArray bytes = encoder.encode(text);
    // The encoder keeps a high surrogate at the end, waiting for its low
    // one. A line feed after the text makes it an error like any other; the
    // line feed itself always comes back last.
    const QByteArray end = encoder.encode(QStringView(u"\n"));
    return bytes + end.first(end.size() - 1);
}

QString decodeGb18030(QByteArrayView bytes)
{
    QStringDecoder decoder(encodingName, flags);
    const QString text = decoder.decode(bytes);
    // The decoder keeps an incomplete sequence at the end, waiting for more
    // bytes. A line feed after them makes it report that sequence as U+FFFD
    // like any other; the line feed itself always comes back last.
    const QString end = decoder.decode(QByteArrayView("\n", 1));
    return text + end.first(end.size() - 1);
}

}  // namespace quorrel::qt_reference

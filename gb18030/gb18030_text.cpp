#include "gb18030/gb18030_text.h"

#include "core/byte_words.h"

#include <QByteArray>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

namespace quorrel {
namespace {

constexpr const char* encodingName = "GB18030";
// Without ConvertInitialBom a converter may take a leading U+FEFF for a byte
// order mark and drop it. The converters keep their state from piece to
// piece, so a character cut at the end of one piece is finished by the next.
constexpr QStringConverter::Flags flags = QStringConverter::Flag::ConvertInitialBom;

// Qt's GB18030 converter measures its buffers in 32 bits and gives nothing at
// all for a text of 512 MiB or more, either way; texts are converted a piece
// of this many bytes or UTF-16 code units at a time.
constexpr std::size_t pieceSize = std::size_t{1} << 26;

}  // namespace

std::string encodeGb18030(const QString& text)
{
    // Narrowed as it is checked: ASCII text, the most common, is read once.
    std::string bytes(static_cast<std::size_t>(text.size()), '\0');
    char16_t highBits = 0;
    std::transform(text.cbegin(), text.cend(), bytes.begin(), [&highBits](QChar unit) {
        highBits |= unit.unicode();
        return static_cast<char>(unit.unicode());
    });
    if (highBits < 0x80)
        return bytes;
    bytes.clear();
    QStringEncoder encoder(encodingName, flags);
    const QStringView units(text);
    for (qsizetype start = 0; start < units.size(); start += qsizetype{pieceSize}) {
        const QByteArray piece = encoder.encode(units.sliced(start, std::min(qsizetype{pieceSize}, units.size() - start)));
        bytes.append(piece.constData(), static_cast<std::size_t>(piece.size()));
    }
    // The encoder keeps a high surrogate at the end, waiting for its low
    // one. A line feed after the text makes it an error like any other; the
    // line feed itself always comes back last.
    const QByteArray end = encoder.encode(QStringView(u"\n"));
    bytes.append(end.constData(), static_cast<std::size_t>(end.size() - 1));
    return bytes;
}

QString decodeGb18030(std::string_view bytes)
{
    if (isAscii(bytes))
        return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QStringDecoder decoder(encodingName, flags);
    QString text;
    for (std::size_t start = 0; start < bytes.size(); start += pieceSize) {
        text += decoder.decode(QByteArrayView(bytes.substr(start, pieceSize)));
    }
    // The decoder keeps an incomplete sequence at the end, waiting for more
    // bytes. A line feed after them makes it report that sequence as U+FFFD
    // like any other; the line feed itself always comes back last.
    text += decoder.decode(QByteArrayView("\n", 1));
    text.chop(1);
    return text;
}

}  // namespace quorrel

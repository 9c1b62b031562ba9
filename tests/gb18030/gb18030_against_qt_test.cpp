// The GB18030 conversion against Qt's own converter (ICU's), on every
// Unicode scalar value, every one-, two- and well-formed four-byte sequence,
// and every short invalid or cut-off sequence of bytes from each class.
#include "tests/qt_gb18030_reference/qt_gb18030_reference.h"
#include "ui/qt_gb18030.h"

#include <QTest>

#include <string>
#include <vector>

using quorrel::decodeGb18030ToQString;
using quorrel::encodeGb18030;
namespace reference = quorrel::qt_reference;

namespace {

QString codePoints(const QString& text)
{
    QStringList points;
    for (const QChar unit : text) {
        points << QStringLiteral("%1").arg(unit.unicode(), 4, 16, QLatin1Char('0')).toUpper();
    }
    return "[" + points.join(' ') + "]";
}

QString hexBytes(const QByteArray& bytes)
{
    return "[" + QString::fromLatin1(bytes.toHex(' ')).toUpper() + "]";
}

// Fails unless `text` encodes as Qt's converter encodes it, and (unless it
// holds a lone surrogate) comes back from those bytes.
bool encodesAsQt(const QString& text, bool roundTrip)
{
    const QByteArray expected = reference::encodeGb18030(text);
    const std::string encoded = encodeGb18030(text);
    if (QByteArray::fromStdString(encoded) != expected) {
        QTest::qFail(qPrintable(codePoints(text) + " encodes as " + hexBytes(QByteArray::fromStdString(encoded)) +
                                ", Qt's converter gives " + hexBytes(expected)),
                     __FILE__, __LINE__);
        return false;
    }
    if (roundTrip && decodeGb18030ToQString(encoded) != text) {
        QTest::qFail(qPrintable(codePoints(text) + " comes back as " + codePoints(decodeGb18030ToQString(encoded))),
                     __FILE__, __LINE__);
        return false;
    }
    return true;
}

// Fails unless `bytes` decode as Qt's converter decodes them.
bool decodesAsQt(const QByteArray& bytes)
{
    const QString expected = reference::decodeGb18030(bytes);
    const QString decoded = decodeGb18030ToQString(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    if (decoded != expected) {
        QTest::qFail(qPrintable(hexBytes(bytes) + " decodes as " + codePoints(decoded) + ", Qt's converter gives " +
                                codePoints(expected)),
                     __FILE__, __LINE__);
        return false;
    }
    return true;
}

// Every sequence of one to `longest` items of `alphabet`.
template <typename Sequence>
std::vector<Sequence> everySequence(const Sequence& alphabet, int longest)
{
    std::vector<Sequence> sequences;
    std::vector<Sequence> shorter = {Sequence()};
    for (int length = 1; length <= longest; ++length) {
        std::vector<Sequence> longer;
        for (const Sequence& sequence : shorter) {
            for (const auto item : alphabet) {
                longer.push_back(sequence + item);
            }
        }
        sequences.insert(sequences.end(), longer.begin(), longer.end());
        shorter = std::move(longer);
    }
    return sequences;
}

}  // namespace

class Gb18030AgainstQtTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY2(reference::hasGb18030Converter(), "Qt has no GB18030 converter to compare with"); }

    // Alone (a leading U+FEFF too) and between ASCII neighbours.
    void everyScalarValue()
    {
        for (char32_t c = 0; c <= 0x10FFFF; ++c) {
            if (c >= 0xD800 && c <= 0xDFFF) {
                continue;
            }
            const QString character = QStringView(QChar::fromUcs4(c)).toString();
            if (!encodesAsQt(character, true) || !encodesAsQt(u'a' + character + u'b', true)) {
                return;
            }
        }
    }

    void everyOneAndTwoByteSequence()
    {
        for (int first = 0; first <= 0xFF; ++first) {
            if (!decodesAsQt(QByteArray(1, char(first)))) {
                return;
            }
            for (int second = 0; second <= 0xFF; ++second) {
                if (!decodesAsQt(QByteArray({char(first), char(second)}))) {
                    return;
                }
            }
        }
    }

    // Assigned or not: 81 30 81 30 to FE 39 FE 39.
    void everyWellFormedFourByteSequence()
    {
        QByteArray bytes(4, '\0');
        for (int first = 0x81; first <= 0xFE; ++first) {
            for (int second = 0x30; second <= 0x39; ++second) {
                for (int third = 0x81; third <= 0xFE; ++third) {
                    for (int fourth = 0x30; fourth <= 0x39; ++fourth) {
                        bytes[0] = char(first);
                        bytes[1] = char(second);
                        bytes[2] = char(third);
                        bytes[3] = char(fourth);
                        if (!decodesAsQt(bytes)) {
                            return;
                        }
                    }
                }
            }
        }
    }

    // Every sequence of one to four bytes from the ends of each class of
    // bytes (below the digits, the digits, above them to 0x7F with the
    // second bytes 0x40-0x7E apart, 0x80, the first bytes, 0xFF), alone,
    // followed by ASCII, by a two-byte and by a four-byte character.
    void everyShortSequenceOfByteClasses()
    {
        const QByteArray representatives("\x00\x2F\x30\x39\x3A\x3F\x40\x7E\x7F\x80\x81\xFE\xFF", 13);
        const QByteArray followers[] = {"", "a", "\xD6\xD0", "\x81\x30\x81\x30"};
        for (const QByteArray& sequence : everySequence(representatives, 4)) {
            for (const QByteArray& follower : followers) {
                if (!decodesAsQt(sequence + follower)) {
                    return;
                }
            }
        }
    }

    // Every sequence of up to three code units from lone and paired
    // surrogates, ASCII and characters of two and four bytes; and every
    // surrogate alone, first and last.
    void surrogates()
    {
        const QString units = QStringView(
                                  u"\xD800\xDBFF\xDC00\xDFFF"
                                  u"a\x4E2D\x0080")
                                  .toString();
        for (const QString& text : everySequence(units, 3)) {
            if (!encodesAsQt(text, false)) {
                return;
            }
        }
        for (char16_t surrogate = 0xD800; surrogate <= 0xDFFF; ++surrogate) {
            const QString alone(QChar{surrogate});
            if (!encodesAsQt(alone, false) || !encodesAsQt(alone + u'b', false) || !encodesAsQt(u'a' + alone, false)) {
                return;
            }
        }
    }
};

QTEST_APPLESS_MAIN(Gb18030AgainstQtTest)
#include "gb18030_against_qt_test.moc"

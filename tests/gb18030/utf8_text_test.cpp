/*
 * Tests the UTF-8 reader, nextUtf8Character, on malformed input: each maximal subpart becomes one
 * U+FFFD. Along with it, firstInvalidUtf8Offset must report where the malformed input starts, and
 * gb18030FromUtf8 must match encoding the text the reader gives. appendUtf8 and utf8FromGb18030
 * have tables of their own. A random test checks the reader against Qt's QStringDecoder on strings
 * made of bytes from each UTF-8 class.
 */
#include "gb18030/utf8_text.h"
#include "ui/qt_gb18030.h"

#include <QRandomGenerator>
#include <QStringDecoder>
#include <QTest>

#include <string>
#include <string_view>

using quorrel::encodeGb18030;
using quorrel::firstInvalidUtf8Offset;
using quorrel::gb18030FromUtf8;
using quorrel::utf8FromGb18030;

namespace {

// firstInvalidUtf8Offset gives npos when every byte is well-formed.
constexpr auto npos = std::string_view::npos;

// `bytes` read one character at a time with nextUtf8Character.
QString stepped(std::string_view bytes)
{
    QString text;
    for (std::size_t position = 0; position < bytes.size();) {
        const char32_t character = quorrel::nextUtf8Character(bytes, position);
        // fromUcs4 gives one code unit, or a surrogate pair above U+FFFF.
        text += QStringView(QChar::fromUcs4(character)).toString();
    }
    return text;
}

// Qt's reading of `bytes` as UTF-8, a leading U+FEFF kept; whether it found
// a malformed sequence in `invalid`.
QString qtUtf8(std::string_view bytes, bool* invalid)
{
    // Stateless makes each decode stand alone, with a cut-off sequence at the end counted as an
    // error. ConvertInitialBom keeps a leading EF BB BF as U+FEFF instead of dropping it.
    QStringDecoder decoder(QStringConverter::Utf8,
                           QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    const QString text = decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    *invalid = decoder.hasError();
    return text;
}

QString hexBytes(std::string_view bytes)
{
    return QString::fromLatin1(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())).toHex(' '));
}

}  // namespace

class Utf8TextTest : public QObject {
    Q_OBJECT

private slots:
    // Each maximal subpart of a malformed sequence is one U+FFFD, a byte
    // that starts none is one alone, and reading goes on after it.
    void malformedSequences_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<qsizetype>("firstInvalid");
        const QString bad(QChar(0xFFFD));
        // -1 marks rows with no malformed byte; malformedSequences turns it into npos.
        const qsizetype valid = -1;
        // C0 never starts a sequence, so C0 and AF are each one U+FFFD.
        QTest::newRow("overlong-two-bytes") << QByteArray("\xC0\xAF") << bad + bad << qsizetype{0};
        // After E0 only A0 to BF may follow, so E0 and both 80 bytes are each read alone: three
        // U+FFFD.
        QTest::newRow("overlong-three-bytes") << QByteArray("\xE0\x80\x80") << bad + bad + bad << qsizetype{0};
        // After ED only 80 to 9F may follow, which rules out encoded surrogates; each of the three
        // bytes is one U+FFFD.
        QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << bad + bad + bad << qsizetype{0};
        // After F4 only 80 to 8F may follow, so all four bytes are each one U+FFFD.
        QTest::newRow("above-10ffff") << QByteArray("\xF4\x90\x80\x80") << bad + bad + bad + bad << qsizetype{0};
        QTest::newRow("f5-and-continuation") << QByteArray("\xF5\x80") << bad + bad << qsizetype{0};
        QTest::newRow("lone-continuation") << QByteArray("a\x80z") << "a" + bad + "z" << qsizetype{1};
        QTest::newRow("byte-ff") << QByteArray("\xFF") << bad << qsizetype{0};
        // E2 82 is a maximal subpart of a three-byte sequence, so it gives one U+FFFD, starting at
        // offset 1.
        QTest::newRow("cut-off-at-end") << QByteArray("a\xE2\x82") << "a" + bad << qsizetype{1};
        QTest::newRow("cut-off-before-ascii") << QByteArray(
                                                     "\xF0\x9F\x98"
                                                     "a")
                                              << bad + "a" << qsizetype{0};
        // The first E2 82 is cut off by the next E2, which gives one U+FFFD. Then E2 82 AC reads
        // whole as €.
        QTest::newRow("cut-off-before-a-start") << QByteArray("\xE2\x82\xE2\x82\xAC") << bad + "€" << qsizetype{0};
        // 中 takes three bytes, so the 0xFF is at offset 3.
        QTest::newRow("after-a-character") << QByteArray("中\xFF") << "中" + bad << qsizetype{3};
        QTest::newRow("after-an-ascii-run")
            << QByteArray("0123456789abcdefghij\xC3") << "0123456789abcdefghij" + bad << qsizetype{20};
        // EF BF BD is well-formed UTF-8 for U+FFFD, so it is no error.
        QTest::newRow("encoded-replacement-character") << QByteArray("\xEF\xBF\xBD") << bad << valid;
        QTest::newRow("four-bytes") << QByteArray("a\xF0\x9F\x98\x80") << QString::fromUtf8("a😀") << valid;
        QTest::newRow("leading-zero-width-no-break-space") << QByteArray(
                                                                  "\xEF\xBB\xBF"
                                                                  "a")
                                                           << QChar(0xFEFF) + QString("a") << valid;
        QTest::newRow("empty") << QByteArray() << QString() << valid;
    }

    void malformedSequences()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(qsizetype, firstInvalid);
        const std::string_view view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        QCOMPARE(stepped(view), text);
        QCOMPARE(firstInvalidUtf8Offset(view), firstInvalid < 0 ? npos : static_cast<std::size_t>(firstInvalid));
        // Each U+FFFD from the reader must be written as GB18030's bytes for U+FFFD.
        QCOMPARE(QByteArray::fromStdString(gb18030FromUtf8(view)), QByteArray::fromStdString(encodeGb18030(text)));
    }

    void appendUtf8_data()
    {
        QTest::addColumn<uint>("character");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("ascii") << 0x7Fu << QByteArray("\x7F");
        QTest::newRow("two-bytes") << 0x80u << QByteArray("\xC2\x80");
        QTest::newRow("last-of-two-bytes") << 0x7FFu << QByteArray("\xDF\xBF");
        QTest::newRow("three-bytes") << 0x800u << QByteArray("\xE0\xA0\x80");
        QTest::newRow("last-of-the-bmp") << 0xFFFFu << QByteArray("\xEF\xBF\xBF");
        QTest::newRow("four-bytes") << 0x10000u << QByteArray("\xF0\x90\x80\x80");
        QTest::newRow("last-character") << 0x10FFFFu << QByteArray("\xF4\x8F\xBF\xBF");
        // Values that are no scalar value are written as EF BF BD, U+FFFD's UTF-8.
        QTest::newRow("surrogate") << 0xD800u << QByteArray("\xEF\xBF\xBD");
        QTest::newRow("above-10ffff") << 0x110000u << QByteArray("\xEF\xBF\xBD");
    }

    void appendUtf8()
    {
        QFETCH(uint, character);
        QFETCH(QByteArray, bytes);
        // out starts as "a", so the test sees that appendUtf8 appends and keeps what is already
        // there.
        std::string out = "a";
        quorrel::appendUtf8(out, character);
        QCOMPARE(QByteArray::fromStdString(out), "a" + bytes);
    }

    void fromGb18030_data()
    {
        QTest::addColumn<QByteArray>("gb");
        QTest::addColumn<QByteArray>("utf8");
        QTest::newRow("ascii") << QByteArray("a=1&b=2") << QByteArray("a=1&b=2");
        QTest::newRow("two-bytes") << QByteArray("\xD6\xD0=1") << QByteArray("中=1");
        QTest::newRow("four-bytes") << QByteArray("\x94\x39\xFC\x36") << QByteArray("😀");
        // 0x80 and 0x81 each become one U+FFFD.
        QTest::newRow("invalid-bytes") << QByteArray("\x80\x81") << QByteArray("\xEF\xBF\xBD\xEF\xBF\xBD");
        // A four-byte sequence that decodes to U+FFFD itself gives the same UTF-8 as invalid
        // bytes.
        QTest::newRow("replacement-character") << QByteArray("\x84\x31\xA4\x37") << QByteArray("\xEF\xBF\xBD");
    }

    void fromGb18030()
    {
        QFETCH(QByteArray, gb);
        QFETCH(QByteArray, utf8);
        QCOMPARE(QByteArray::fromStdString(utf8FromGb18030(gb.toStdString())), utf8);
    }

    // Byte strings of the bytes at the ends of each class of UTF-8 bytes,
    // after ASCII runs of every length around a word of eight, read as Qt
    // reads UTF-8: malformed where Qt finds them malformed, from the same
    // offset on, and the same characters but for U+FFFD, which Qt writes for
    // each byte of a maximal subpart; valid ones come back from GB18030.
    void agreesWithQt()
    {
        // The 25 bytes are the ends of each class: ASCII, the continuation ranges that restrict
        // E0, ED, F0 and F4, the start bytes, and bytes that never occur.
        const QByteArray representatives(
            "\x00\x41\x7F\x80\x8F\x90\x9F\xA0\xBF\xC0\xC1\xC2\xDF\xE0\xE1\xEC\xED\xEE"
            "\xEF\xF0\xF1\xF3\xF4\xF5\xFF",
            25);
        // The fixed seed makes every run test the same 300,000 strings.
        QRandomGenerator random(26);
        for (int i = 0; i < 300'000; ++i) {
            // Each string is 0 to 17 'a's, then 0 to 8 representative bytes.
            std::string bytes(static_cast<std::size_t>(random.bounded(18)), 'a');
            for (int length = random.bounded(9); length > 0; --length) {
                bytes += representatives[random.bounded(representatives.size())];
            }
            bool invalid = false;
            QString expected = qtUtf8(bytes, &invalid);
            QString text = stepped(bytes);
            const std::size_t offset = firstInvalidUtf8Offset(bytes);
            const std::string gb = gb18030FromUtf8(bytes);
            // Three checks: the GB18030 output matches the stepped text, an offset is found
            // exactly when Qt reports an error, and the characters agree once every U+FFFD is
            // removed. Qt writes one U+FFFD per byte of a maximal subpart, where the reader writes
            // one per subpart.
            if (gb != encodeGb18030(text) || (offset != npos) != invalid ||
                text.remove(QChar(0xFFFD)) != expected.remove(QChar(0xFFFD))) {
                QFAIL(qPrintable("[" + hexBytes(bytes) + "] reads other than Qt reads it"));
            }
            if (invalid) {
                // The prefix before the offset must decode without error, and adding the byte at
                // the offset must make Qt report one. This pins the offset to the first malformed
                // byte.
                bool invalidBefore = true;
                qtUtf8(std::string_view(bytes).substr(0, offset), &invalidBefore);
                bool invalidFrom = false;
                qtUtf8(std::string_view(bytes).substr(0, offset + 1), &invalidFrom);
                if (invalidBefore || !invalidFrom) {
                    QFAIL(qPrintable("[" + hexBytes(bytes) + "] is malformed from " + QString::number(offset)));
                }
            } else if (utf8FromGb18030(gb) != bytes) {
                QFAIL(qPrintable("[" + hexBytes(bytes) + "] does not come back from GB18030"));
            }
        }
    }
};

QTEST_APPLESS_MAIN(Utf8TextTest)
#include "utf8_text_test.moc"

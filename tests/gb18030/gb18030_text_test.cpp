/*
 * Checks the GB18030 conversions in both directions against fixed bytes. A row gives a text and
 * its exact bytes, one- to four-byte characters and a leading U+FEFF among them, and is checked
 * both ways. Other tests check characters that sit around 2^26 in a long text, and that lone
 * surrogates and values that are no character are written as 0x1A. Invalid bytes must decode as
 * U+FFFD. nextGb18030Character and appendGb18030, walked one character at a time, must agree with
 * decodeGb18030ToQString and encodeGb18030 run on the whole text.
 */
#include "ui/qt_gb18030.h"

#include <QTest>

#include <string>

using quorrel::decodeGb18030ToQString;
using quorrel::encodeGb18030;

class Gb18030TextTest : public QObject {
    Q_OBJECT

private slots:
    void roundTrip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("ascii") << QString("a=1&b=2") << QByteArray("a=1&b=2");
        QTest::newRow("square-root") << QString::fromUtf8("√") << QByteArray("\xA1\xCC");
        QTest::newRow("times") << QString::fromUtf8("×") << QByteArray("\xA1\xC1");
        QTest::newRow("chinese") << QString::fromUtf8("中文=值") << QByteArray("\xD6\xD0\xCE\xC4=\xD6\xB5");
        QTest::newRow("full-width-colon") << QString::fromUtf8("：") << QByteArray("\xA3\xBA");
        // Outside the two-byte range: four bytes, never "?" or a lone 0x80.
        QTest::newRow("euro") << QString::fromUtf8("€&b") << QByteArray("\xA2\xE3&b");
        // U+1F600 lies outside the two-byte range, so it takes a four-byte sequence.
        QTest::newRow("emoji") << QString::fromUtf8("a=😀") << QByteArray("a=\x94\x39\xFC\x36");
        QTest::newRow("empty") << QString() << QByteArray();
        // U+FEFF at the start is kept, not taken for a byte order mark.
        QTest::newRow("leading-zero-width-no-break-space") << QChar(0xFEFF) + QString("a=1")
                                                           << QByteArray(
                                                                  "\x84\x31\x95\x33"
                                                                  "a=1");
    }

    // Both directions are checked on each row, so a row tests the encoder and the decoder against
    // the same bytes.
    void roundTrip()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(QByteArray::fromStdString(encodeGb18030(text)), bytes);
        QCOMPARE(decodeGb18030ToQString(bytes.toStdString()), text);
    }

    // A character of each length that starts `gap` bytes (and code units)
    // short of 2^26, in a text that runs past it, converts whole both ways.
    void characterDeepInALongText_data()
    {
        QTest::addColumn<QString>("character");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("gap");
        QTest::newRow("two-bytes") << QString::fromUtf8("中") << QByteArray("\xD6\xD0") << 1;
        QTest::newRow("four-bytes-one-short") << QString(QChar(0x80)) << QByteArray("\x81\x30\x81\x30") << 1;
        QTest::newRow("four-bytes-three-short") << QString(QChar(0x80)) << QByteArray("\x81\x30\x81\x30") << 3;
        QTest::newRow("surrogate-pair") << QString::fromUtf8("😀") << QByteArray("\x94\x39\xFC\x36") << 1;
    }

    void characterDeepInALongText()
    {
        QFETCH(QString, character);
        QFETCH(QByteArray, bytes);
        QFETCH(int, gap);
        // The character starts at byte 2^26 - gap. For gap 1 a four-byte character fills bytes
        // 67108863 to 67108866 and crosses 2^26. For gap 3 its last byte is byte 2^26. For the
        // surrogate pair, its two code units sit on either side of 2^26.
        const qsizetype before = (qsizetype{1} << 26) - gap;
        const QString text = QString(before, u'a') + character + "&b";
        // ASCII is written as itself, so the expected bytes are built from the same run of 'a's.
        const std::string encoded = std::string(std::size_t(before), 'a') + bytes.toStdString() + "&b";
        // QVERIFY on == does not print the two strings of about 64 MiB when it fails, as QCOMPARE
        // would.
        QVERIFY(encodeGb18030(text) == encoded);
        QVERIFY(decodeGb18030ToQString(encoded) == text);
    }

    void charactersOutsideGbkStayDistinct()
    {
        // Two characters outside GBK must not fall onto one shared replacement, and U+20AC must
        // not become "?".
        QVERIFY(encodeGb18030(QString::fromUtf8("a=😀")) != encodeGb18030(QString::fromUtf8("a=😁")));
        QVERIFY(encodeGb18030(QString::fromUtf8("€")) != encodeGb18030(QString::fromUtf8("?")));
    }

    // A code unit that forms no character is written as 0x1A, at the end of
    // the text too.
    void loneSurrogates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("high-in-the-middle") << "a" + QString(QChar(0xD83D)) + "b"
                                            << QByteArray(
                                                   "a\x1A"
                                                   "b");
        QTest::newRow("high-at-the-end") << "a" + QString(QChar(0xD83D)) << QByteArray("a\x1A");
        QTest::newRow("low-alone") << QString(QChar(0xDE00)) << QByteArray("\x1A");
    }

    void loneSurrogates()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        // Only the encoding is compared here: 0x1A decodes as itself, not back to a surrogate.
        QCOMPARE(QByteArray::fromStdString(encodeGb18030(text)), bytes);
    }

    // Walked one character at a time, bytes read as they read at once, each
    // group that forms no character one U+FFFD; and written back the same.
    void oneCharacterAtATime_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QList<uint>>("characters");
        QTest::addColumn<QList<int>>("ends");
        // 81 30 could start a four-byte sequence, but 0x61 cannot be its third byte. So 0x81 alone
        // is one U+FFFD ending at 1, and '0' and 'a' follow at 2 and 3.
        QTest::newRow("digit-after-first-byte")
            << QByteArray("\x81\x30\x61") << QList<uint>{0xFFFD, '0', 'a'} << QList<int>{1, 2, 3};
        // 0xFF cannot follow a first byte, and here the two bytes form one U+FFFD ending at 2.
        QTest::newRow("first-byte-and-ff")
            << QByteArray("\x81\xFF\x61") << QList<uint>{0xFFFD, 'a'} << QList<int>{2, 3};
        // A four-byte sequence cut off by the end of the text is one U+FFFD covering all three
        // bytes, ending at 4.
        QTest::newRow("cut-off-four-bytes")
            << QByteArray("\x61\x81\x30\x81") << QList<uint>{'a', 0xFFFD} << QList<int>{1, 4};
        QTest::newRow("two-and-four-bytes")
            << QByteArray("\xD6\xD0\x94\x39\xFC\x36") << QList<uint>{0x4E2D, 0x1F600} << QList<int>{2, 6};
        // A well-formed four-byte sequence with no character assigned is one U+FFFD covering all
        // four bytes.
        QTest::newRow("unassigned-four-bytes")
            << QByteArray("\x84\x31\xA5\x30") << QList<uint>{0xFFFD} << QList<int>{4};
    }

    void oneCharacterAtATime()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QList<uint>, characters);
        QFETCH(QList<int>, ends);
        const std::string text = bytes.toStdString();
        QList<uint> read;
        QList<int> readEnds;
        std::string written;
        // nextGb18030Character moves position past each character it reads; the position after
        // each read is recorded as that character's end.
        for (std::size_t position = 0; position < text.size();) {
            read << quorrel::nextGb18030Character(text, position);
            readEnds << int(position);
            quorrel::appendGb18030(written, read.back());
        }
        QCOMPARE(read, characters);
        QCOMPARE(readEnds, ends);
        // Writing U+FFFD back gives the same bytes as encoding the whole-text decode, so stepping
        // and whole-text conversion agree both ways.
        QCOMPARE(written, encodeGb18030(decodeGb18030ToQString(text)));
    }

    // What is no character is written as 0x1A, as a lone surrogate is.
    void appendNoCharacter()
    {
        std::string written;
        // 0xD800 is a surrogate and 0x110000 is above the last scalar value, so neither is a
        // character.
        quorrel::appendGb18030(written, 0xD800);
        quorrel::appendGb18030(written, 0x110000);
        QCOMPARE(written, std::string("\x1A\x1A"));
    }

    void invalidBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        const QString bad(QChar(0xFFFD));
        QTest::newRow("lone-first-byte-at-end") << QByteArray("a\x81") << "a" + bad;
        QTest::newRow("lone-first-byte-only") << QByteArray("\x81") << bad;
        // 0x80 starts no sequence: one U+FFFD, and the 'z' after it is kept.
        QTest::newRow("byte-80") << QByteArray("a\x80z") << "a" + bad + "z";
        QTest::newRow("byte-ff") << QByteArray("\xFF") << bad;
    }

    void invalidBytes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(decodeGb18030ToQString(bytes.toStdString()), text);
    }
};

QTEST_APPLESS_MAIN(Gb18030TextTest)
#include "gb18030_text_test.moc"

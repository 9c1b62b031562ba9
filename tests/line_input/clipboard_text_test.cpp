// clipboardText under a real X server, the clipboard set by xclip as another
// program would: skipped on other platforms (run it under Xvfb).
#include "line_input/clipboard_text.h"

#include <QGuiApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

using quorrel::clipboardText;

class ClipboardTextTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) {
            QSKIP("needs an X server in DISPLAY and Qt's xcb platform");
        }
    }

    void keepsEveryCharacter_data()
    {
        QTest::addColumn<bool>("primary");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("expected");

        const QByteArray bom("\xEF\xBB\xBF");
        const QString large = QStringLiteral("f=%1").arg(QStringLiteral("值").repeated(2'000'000));
        // Offered only as UTF8_STRING, xclip's default, the text is read by us.
        QTest::newRow("bom-clipboard") << false << "UTF8_STRING" << bom + "a=1&b=2" << QStringLiteral("\uFEFFa=1&b=2");
        QTest::newRow("bom-primary") << true << "UTF8_STRING" << bom + "a=1" << QStringLiteral("\uFEFFa=1");
        QTest::newRow("bom-only") << false << "UTF8_STRING" << bom << QStringLiteral("\uFEFF");
        QTest::newRow("no-bom") << false << "UTF8_STRING" << QByteArray("a=1&名=值") << QStringLiteral("a=1&名=值");
        QTest::newRow("trailing-nul") << false << "UTF8_STRING" << QByteArray("a=1", 4) << QStringLiteral("a=1");
        QTest::newRow("invalid-byte") << false << "UTF8_STRING" << QByteArray("a\xFF=1") << QStringLiteral("a\uFFFD=1");
        // 6 MB: xclip sends it in pieces (INCR).
        QTest::newRow("large-bom") << false << "UTF8_STRING" << bom + large.toUtf8() << QChar(0xFEFF) + large;
        // Owners that offer other targets: read by Qt.
        QTest::newRow("charset-utf-8") << false << "text/plain;charset=utf-8" << bom + "a=1"
                                       << QStringLiteral("\uFEFFa=1");
        QTest::newRow("string-only") << false << "STRING" << QByteArray("caf\xE9") << QStringLiteral("café");
    }

    void keepsEveryCharacter()
    {
        QFETCH(bool, primary);
        QFETCH(QString, target);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, expected);
        const QClipboard::Mode mode = primary ? QClipboard::Selection : QClipboard::Clipboard;

        // xclip takes the selection, then leaves a process behind that
        // serves it until another owner takes it.
        QSignalSpy changed(QGuiApplication::clipboard(), &QClipboard::changed);
        QProcess xclip;
        xclip.start("xclip", {"-selection", primary ? "primary" : "clipboard", "-t", target, "-i"});
        QVERIFY2(xclip.waitForStarted(), "xclip is needed");
        xclip.write(bytes);
        xclip.closeWriteChannel();
        QVERIFY(xclip.waitForFinished());
        QTRY_VERIFY(changed.contains({QVariant::fromValue(mode)}));

        QCOMPARE(clipboardText(mode), expected);
    }
};

QTEST_MAIN(ClipboardTextTest)
#include "clipboard_text_test.moc"

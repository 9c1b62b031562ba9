// A request for memory that fails ends the program through the fatal-error
// box: run in a child process, since the box ends the process it is in.
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

// Whether the probe replaces malloc() and its family as well as operator new:
// on Linux it does, on Windows it cannot.
constexpr bool mallocIsReplaced = QUORREL_MALLOC_IS_REPLACED;

class FatalErrorTest : public QObject {
    Q_OBJECT

private slots:
    void failedRequestShowsTheBoxAndEnds_data()
    {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QStringList>("output");
        QTest::addColumn<QString>("errorOutput");
        QTest::addColumn<int>("exitStatus");
        const auto box = [](const QString& size) {
            return QStringList{
                "caption: 错误",
                "icon: error",
                "buttons: 1",
                "owner: none",
                "text: 运行时出错!<CR><LF><CR><LF>错误信息：分配 " + size + " 字节内存失败!<CR><LF>",
            };
        };
        const QString impossible = "4503599627370496";
        // Qt asks for the array's header and terminator on top, through
        // malloc(); where that is not replaced, the request is not on record
        // and the box names the largest size there is.
        const QString impossibleForQt = mallocIsReplaced ? "4503599627370514" : "18446744073709551615";
        QTest::newRow("new") << "new" << box(impossible) << QString() << 255;
        QTest::newRow("new-array") << "new-array" << box(impossible) << QString() << 255;
        QTest::newRow("new-aligned") << "new-aligned" << box(impossible) << QString() << 255;
        QTest::newRow("nothrow-gives-null") << "new-nothrow" << QStringList{"returned null"} << QString() << 0;
        // Qt's own malloc() fails: the std::bad_alloc it throws is caught in
        // the event dispatch, or ends the program uncaught outside it.
        QTest::newRow("qt-in-event") << "qt-in-event" << box(impossibleForQt) << QString() << 255;
        QTest::newRow("qt-outside-events") << "qt-outside-events" << box(impossibleForQt) << QString() << 255;
        // Another thread cannot show the box: its failure reaches the main
        // thread as a std::bad_alloc, and the box names the size it asked for.
        QTest::newRow("new-on-a-thread-in-event") << "new-on-a-thread-in-event" << box(impossible) << QString() << 255;
        // A library carries on without the memory: the box follows the event.
        if (mallocIsReplaced) {
            QTest::newRow("malloc-in-event")
                << "malloc-in-event" << QStringList{"returned null"} + box(impossible) << QString() << 255;
        }
        // With no application there is no box: the text goes to standard error.
        QTest::newRow("before-application") << "new-before-application" << QStringList{}
                                            << "运行时出错!\r\n\r\n错误信息：分配 " + impossible + " 字节内存失败!\r\n"
                                            << 255;
    }

    void failedRequestShowsTheBoxAndEnds()
    {
        QFETCH(QString, request);
        QFETCH(QStringList, output);
        QFETCH(QString, errorOutput);
        QFETCH(int, exitStatus);
        QProcess probe;
        probe.setProgram(QStringLiteral(FATAL_ERROR_PROBE));
        probe.setArguments({request});
        probe.start();
        QVERIFY(probe.waitForFinished(30'000));
        QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
        // Windows writes each line feed of the probe as CR LF.
        const auto lines = [](const QByteArray& bytes) {
            return QString::fromUtf8(bytes).replace(QRegularExpression("\r*\n"), "\n");
        };
        QCOMPARE(lines(probe.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts), output);
        // Whatever the platform warns about, nothing is printed over and over.
        const QString errors = lines(probe.readAllStandardError());
        QVERIFY(errors.contains(lines(errorOutput.toUtf8())));
        const QStringList errorLines = errors.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(QSet<QString>(errorLines.begin(), errorLines.end()).size(), errorLines.size());
        // Exit status -1 reads as 255 where only its low eight bits are kept.
        QCOMPARE(probe.exitCode() & 0xFF, exitStatus);
    }
};

QTEST_GUILESS_MAIN(FatalErrorTest)
#include "fatal_error_test.moc"

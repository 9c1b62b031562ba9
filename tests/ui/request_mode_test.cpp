// MainWindow with "整个请求" on the offscreen platform: the check box and its
// setting, the button "比较记录…" it shows, two whole requests parsed into
// sections, a request refused, and files dropped onto the inputs.
#include "line_input/line_input.h"
#include "request/har_file.h"
#include "tests/ui/shown_table.h"
#include "tests/ui/user_events.h"
#include "ui/main_window.h"
#include "ui/recordings_window.h"
#include "ui/result_table.h"
#include "ui/widget_names.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using quorrel::LineInput;
using quorrel::MainWindow;

namespace {

// A HAR file of one entry per method and URL, as a browser saves one.
QByteArray harFile(const QList<std::pair<QString, QString>>& requests)
{
    QStringList entries;
    for (const auto& [method, url] : requests) {
        entries << QStringLiteral(
                       R"({"startedDateTime":"2026-01-01T00:00:00.000Z","request":{"method":"%1","url":"%2",)"
                       R"("httpVersion":"HTTP/1.1","headers":[],"queryString":[],"cookies":[],)"
                       R"("headersSize":-1,"bodySize":0},"response":{}})")
                       .arg(method, url);
    }
    return QStringLiteral(R"({"log":{"version":"1.2","creator":{"name":"browser","version":"1"},"entries":[%1]}})")
        .arg(entries.join(u','))
        .toUtf8();
}

}  // namespace

// A shown and active MainWindow whose settings live in a folder of the
// test's own, so that a run starts with "整个请求" off and leaves the user's
// settings alone.
class RequestModeTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir folder_;
    std::unique_ptr<MainWindow> window_;
    quorrel::ResultTable* table_ = nullptr;
    LineInput* firstInput_ = nullptr;
    LineInput* secondInput_ = nullptr;
    QCheckBox* requestBox_ = nullptr;
    QPushButton* parseButton_ = nullptr;

    void openWindow()
    {
        window_ = quorrel::openMainWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        table_ = window_->findChild<quorrel::ResultTable*>(quorrel::widget_name::resultTable);
        firstInput_ = window_->findChild<LineInput*>(quorrel::widget_name::firstInput);
        secondInput_ = window_->findChild<LineInput*>(quorrel::widget_name::secondInput);
        requestBox_ = window_->findChild<QCheckBox*>(quorrel::widget_name::requestBox);
        parseButton_ = window_->findChild<QPushButton*>(quorrel::widget_name::parseButton);
        QVERIFY(requestBox_ != nullptr);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(folder_.isValid());
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder_.filePath(QStringLiteral("settings")));
    }

    void init()
    {
        QSettings().clear();
        openWindow();
    }

    void cleanup() { window_.reset(); }

    void checkBoxSitsBesideTheFilter()
    {
        QCOMPARE(requestBox_->text(), QStringLiteral("整个请求"));
        QCOMPARE(requestBox_->geometry(), QRect(96, 344, 92, 24));
        QVERIFY(!requestBox_->isChecked());
        // Left of the filter's label, its whole text shown.
        const QRect label = window_->findChild<QLabel*>(quorrel::widget_name::filterLabel)->geometry();
        QVERIFY(requestBox_->geometry().right() < label.left());
        QVERIFY(requestBox_->sizeHint().width() <= requestBox_->width());
    }

    void checkBoxIsRememberedAcrossStarts()
    {
        QTest::mouseClick(requestBox_, Qt::LeftButton);
        QVERIFY(requestBox_->isChecked());
        window_.reset();
        openWindow();
        QVERIFY(requestBox_->isChecked());
        requestBox_->setFocus();
        QTest::keyClick(requestBox_, Qt::Key_Space);
        window_.reset();
        openWindow();
        QVERIFY(!requestBox_->isChecked());
    }

    // "比较记录…" shows only while the box is checked, right of "一键解析",
    // and opens the window "比较记录" over this one.
    void recordingsButtonShowsWithTheCheckBox()
    {
        auto* button = window_->findChild<QPushButton*>(quorrel::widget_name::recordingsButton);
        QVERIFY(button != nullptr);
        QCOMPARE(button->text(), QStringLiteral("比较记录…"));
        QVERIFY(!button->isVisible());
        QTest::mouseClick(requestBox_, Qt::LeftButton);
        QVERIFY(button->isVisible());
        QVERIFY(button->geometry().left() > parseButton_->geometry().right());
        QVERIFY(window_->rect().contains(button->geometry()));
        QVERIFY(button->sizeHint().width() <= button->width());
        // Tab reaches it from the check box, and still wraps round from
        // "一键解析" to the table.
        requestBox_->setFocus();
        QTest::keyClick(requestBox_, Qt::Key_Tab);
        QCOMPARE(window_->focusWidget(), button);
        parseButton_->setFocus();
        QTest::keyClick(parseButton_, Qt::Key_Tab);
        QCOMPARE(window_->focusWidget(), table_);

        QTest::mouseClick(button, Qt::LeftButton);
        auto* recordings = window_->findChild<quorrel::RecordingsWindow*>();
        QVERIFY(recordings != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(recordings));
        QCOMPARE(recordings->windowTitle(), QStringLiteral("比较记录"));
        QVERIFY(recordings->isWindow());

        QTest::mouseClick(requestBox_, Qt::LeftButton);
        QVERIFY(!button->isVisible());
    }

    // Two raw requests, one with CRLF and one with LF as a paste keeps them,
    // give the rows of each section under its title.
    void twoRawRequestsGiveSections()
    {
        firstInput_->setText(
            QStringLiteral("POST /login?a=1&b=2 HTTP/1.1\r\nHost: example.com\r\nCookie: s=1; t=2\r\n"
                           "Content-Type: application/x-www-form-urlencoded\r\n\r\nuser=张三&pw=1"));
        secondInput_->setText(
            QStringLiteral("POST /login?a=1&b=3 HTTP/1.1\nHost: example.com\nCookie: s=1\n"
                           "Content-Type: application/x-www-form-urlencoded\n\nuser=张三&pw=2"));
        const QString first = firstInput_->text();
        const QString second = secondInput_->text();
        QTest::mouseClick(requestBox_, Qt::LeftButton);
        QTest::mouseClick(parseButton_, Qt::LeftButton);
        QCOMPARE(shownRows(*table_), (QStringList{
                                         "request||||",
                                         "1|method|POST|POST|√",
                                         "2|host|example.com|example.com|√",
                                         "3|path|/login|/login|√",
                                         "query||||",
                                         "1|a|1|1|√",
                                         "2|b|2|3|×",
                                         "body||||",
                                         "1|user|张三|张三|√",
                                         "2|pw|1|2|×",
                                         "cookie||||",
                                         "1|s|1|1|√",
                                         "2|t|2||×",
                                         "header||||",
                                         "1|content-type|application/x-www-form-urlencoded|"
                                         "application/x-www-form-urlencoded|√",
                                     }));
        QCOMPARE(firstInput_->text(), first);
        QCOMPARE(secondInput_->text(), second);

        // With the box off, the same texts are parameter strings again.
        QTest::mouseClick(requestBox_, Qt::LeftButton);
        QTest::mouseClick(parseButton_, Qt::LeftButton);
        QVERIFY(!shownRows(*table_).contains(QStringLiteral("request||||")));
    }

    // A pasted request's Content-Length counts the bytes as they were sent,
    // in UTF-8: 😀 and € are seven, and the line ending after them is no
    // part of the body.
    void pastedContentLengthCountsUtf8()
    {
        firstInput_->setText(QStringLiteral("POST / HTTP/1.1\r\nContent-Length: 7\r\n\r\n😀€\r\n"));
        secondInput_->setText(QStringLiteral("POST / HTTP/1.1\nContent-Length: 7\n\n😀€"));
        QTest::mouseClick(requestBox_, Qt::LeftButton);
        QTest::mouseClick(parseButton_, Qt::LeftButton);
        QVERIFY2(shownRows(*table_).contains(QStringLiteral("1|(body)|😀€|😀€|√")),
                 qPrintable(shownRows(*table_).join(u'\n')));
    }

    // A HAR file is read from the text as UTF-8 and a cURL command as the
    // window's bytes; both give the same Chinese query.
    void harFileAndCurlCommandAreRead()
    {
        firstInput_->setText(QString::fromUtf8(harFile({{"GET", QStringLiteral("https://h/p?名=值")}})));
        secondInput_->setText(QStringLiteral("curl 'https://h/p?名=值' --compressed"));
        QTest::mouseClick(requestBox_, Qt::LeftButton);
        QTest::mouseClick(parseButton_, Qt::LeftButton);
        QCOMPARE(shownRows(*table_), (QStringList{"request||||", "1|method|GET|GET|√", "2|host|h|h|√", "3|path|/p|/p|√",
                                                  "query||||", "1|名|值|值|√"}));
    }

    void textThatIsNoRequestIsRefused()
    {
        firstInput_->setText(QStringLiteral("GET / HTTP/1.1\nHost: a\n\n"));
        secondInput_->setText(QStringLiteral("GET / HTTP/1.1\nHost: a\n\n"));
        QTest::mouseClick(requestBox_, Qt::LeftButton);
        QTest::mouseClick(parseButton_, Qt::LeftButton);
        QVERIFY(table_->model()->rowCount() > 0);

        secondInput_->setText(QStringLiteral("GET / HTTP/1.1\nno header here\n\n"));
        QString boxText;
        answerNextDialog<QMessageBox>([&boxText](QMessageBox& box) {
            boxText = box.text();
            box.accept();
        });
        QTest::mouseClick(parseButton_, Qt::LeftButton);
        QVERIFY2(boxText.startsWith(QStringLiteral("第二个请求（第 2 行）：")), qPrintable(boxText));
        QVERIFY(boxText.size() > 12);
        QCOMPARE(table_->model()->rowCount(), 0);
        QCOMPARE(firstInput_->text(), QStringLiteral("GET / HTTP/1.1\nHost: a\n\n"));
        QCOMPARE(secondInput_->text(), QStringLiteral("GET / HTTP/1.1\nno header here\n\n"));
    }

    void droppedFileReplacesTheText_data()
    {
        QTest::addColumn<bool>("requestMode");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("utf-8") << false << QByteArray("a=1&名=值") << QStringLiteral("a=1&名=值");
        QTest::newRow("utf-8-with-byte-order-mark") << false
                                                    << QByteArray(
                                                           "\xEF\xBB\xBF"
                                                           "a=1")
                                                    << QStringLiteral("a=1");
        QTest::newRow("gb18030") << false << QByteArray("a=1&\xC3\xFB=\xD6\xB5") << QStringLiteral("a=1&名=值");
        QTest::newRow("lines-kept") << true << QByteArray("GET / HTTP/1.1\r\nHost: a\r\n\r\n")
                                    << QStringLiteral("GET / HTTP/1.1\r\nHost: a\r\n\r\n");
        QTest::newRow("har-of-one-entry")
            << true << harFile({{"GET", "https://a/"}}) << QString::fromUtf8(harFile({{"GET", "https://a/"}}));
        QTest::newRow("empty") << false << QByteArray() << QString();
    }

    // A drop replaces the whole text as one edit, which one undo takes back,
    // and copies the file: a drop offered as a move stays a copy.
    void droppedFileReplacesTheText()
    {
        QFETCH(bool, requestMode);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        requestBox_->setChecked(requestMode);
        firstInput_->setText(QStringLiteral("old"));
        const QString path = writeFile(folder_, QStringLiteral("dropped.txt"), bytes);
        QCOMPARE(dropFiles(firstInput_, {path}), Qt::CopyAction);
        QTRY_COMPARE(firstInput_->text(), text);
        QVERIFY(QFile::exists(path));
        firstInput_->setFocus();
        QTest::keySequence(firstInput_, QKeySequence::Undo);
        QCOMPARE(firstInput_->text(), QStringLiteral("old"));
    }

    void droppedTextIsLeftToTheInput()
    {
        QMimeData data;
        data.setText(QStringLiteral("x=1"));
        QVERIFY(dropOnto(secondInput_, data) != Qt::IgnoreAction);
        QCOMPARE(secondInput_->text(), QStringLiteral("x=1"));
    }

    void fileThatCannotBeReadIsNamed()
    {
        secondInput_->setText(QStringLiteral("kept"));
        const QString missing = folder_.filePath(QStringLiteral("missing.har"));
        QString boxText;
        answerNextDialog<QMessageBox>([&boxText](QMessageBox& box) {
            boxText = box.text();
            box.accept();
        });
        dropFiles(secondInput_, {missing});
        QTRY_VERIFY(!boxText.isEmpty());
        QVERIFY2(boxText.contains(QDir::toNativeSeparators(missing)), qPrintable(boxText));
        QCOMPARE(secondInput_->text(), QStringLiteral("kept"));
    }

    // In request mode a HAR file of several entries asks which; the input
    // then holds that entry alone as a HAR file. Cancel changes nothing,
    // and with the box off the file comes in whole.
    void harOfSeveralEntriesAsksWhich()
    {
        const QByteArray har = harFile({{"GET", "https://a.example/one"},
                                        {"POST", "https://a.example/two?x=1"},
                                        {"GET", "https://a.example/one"}});
        const QString path = writeFile(folder_, QStringLiteral("several.har"), har);
        requestBox_->setChecked(true);
        firstInput_->setText(QStringLiteral("old"));

        QStringList offered;
        answerNextDialog<QInputDialog>([&offered](QInputDialog& dialog) {
            offered = dialog.comboBoxItems();
            dialog.setTextValue(offered.value(2));
            dialog.accept();
        });
        dropFiles(firstInput_, {path});
        QTRY_VERIFY(!offered.isEmpty());
        QCOMPARE(offered, (QStringList{"1. GET https://a.example/one", "2. POST https://a.example/two?x=1",
                                       "3. GET https://a.example/one"}));
        const std::string json = har.toStdString();
        const std::vector<quorrel::RecordedEntry> entries = quorrel::harEntries(json);
        QCOMPARE(firstInput_->text(), QString::fromStdString(quorrel::harOfOneEntry(entries.at(2).text)));

        bool cancelled = false;
        answerNextDialog<QInputDialog>([&cancelled](QInputDialog& dialog) {
            dialog.reject();
            cancelled = true;
        });
        firstInput_->setText(QStringLiteral("old"));
        dropFiles(firstInput_, {path});
        QTRY_VERIFY(cancelled);
        QCoreApplication::processEvents();
        QCOMPARE(firstInput_->text(), QStringLiteral("old"));

        requestBox_->setChecked(false);
        dropFiles(firstInput_, {path});
        QTRY_COMPARE(firstInput_->text(), QString::fromUtf8(har));
    }

    // Pasted rather than dropped, the file asks the same when it is parsed,
    // and the input holds the entry compared; cancelled, nothing is.
    void pastedHarOfSeveralEntriesAsksWhichOnParse()
    {
        const QByteArray har = harFile({{"GET", "https://a.example/one"}, {"POST", "https://a.example/two?x=1"}});
        requestBox_->setChecked(true);
        firstInput_->setText(QString::fromUtf8(har));
        secondInput_->setText(QStringLiteral("POST /two?x=2 HTTP/1.1\nHost: a.example\n\n"));

        answerNextDialog<QInputDialog>([](QInputDialog& dialog) {
            dialog.setTextValue(dialog.comboBoxItems().value(1));
            dialog.accept();
        });
        QTest::mouseClick(parseButton_, Qt::LeftButton);
        const std::string json = har.toStdString();
        QCOMPARE(firstInput_->text(),
                 QString::fromStdString(quorrel::harOfOneEntry(quorrel::harEntries(json).at(1).text)));
        QCOMPARE(shownRows(*table_).mid(0, 6),
                 (QStringList{"request||||", "1|method|POST|POST|√", "2|host|a.example|a.example|√",
                              "3|path|/two|/two|√", "query||||", "1|x|1|2|×"}));

        firstInput_->setText(QString::fromUtf8(har));
        answerNextDialog<QInputDialog>([](QInputDialog& dialog) { dialog.reject(); });
        QTest::mouseClick(parseButton_, Qt::LeftButton);
        QCOMPARE(firstInput_->text(), QString::fromUtf8(har));
        QCOMPARE(table_->model()->rowCount(), 0);
    }
};

QTEST_MAIN(RequestModeTest)
#include "request_mode_test.moc"

// RecordingsWindow on the offscreen platform: a HAR file and a Charles
// session of one flow paired and counted, the chosen pair's rows, the
// options that hide, leave out and decode, the reading cancelled or
// refused, a dropped file, the requests' texts and what the window
// remembers.
//
// The flow: tests/ui/fixtures/flow_first.har holds GET /a, POST /login and
// GET /users/42?q=%E4%B8%AD; flow_second.chlsj holds GET /a, GET /extra,
// POST /login with another password, GET /style.css and GET /users/7?q=中.
#include "ui/recordings_window.h"

#include "tests/ui/shown_table.h"
#include "tests/ui/user_events.h"
#include "ui/pair_requests_dialog.h"
#include "ui/recording_side.h"
#include "ui/result_table.h"
#include "ui/widget_names.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>

using quorrel::RecordingsWindow;
namespace widget_name = quorrel::widget_name;

namespace {

QString fixture(const char* name)
{
    return QStringLiteral(QUORREL_UI_FIXTURES "/") + QString::fromUtf8(name);
}

const QString firstFlow = fixture("flow_first.har");
const QString secondFlow = fixture("flow_second.chlsj");

// The list of the flow's pairs with no option set.
const QStringList flowPairs = {
    "1|GET|/a|/a|||0",     "2|POST|/login|/login|||1", "3|GET|/users/42?q=%E4%B8%AD|/users/7?q=中|||2",
    "4|GET|—|/extra|—||-", "5|GET|—|/style.css|—||-",
};

// The rows of pair 2, POST /login.
const QStringList loginRows = {
    "request||||",
    "1|method|POST|POST|√",
    "2|host|shop.test|shop.test|√",
    "3|path|/login|/login|√",
    "body||||",
    "1|user|alice|alice|√",
    "2|password|one|two|×",
    "header||||",
    "1|content-type|application/x-www-form-urlencoded|application/x-www-form-urlencoded|√",
};

}  // namespace

// A shown and active RecordingsWindow, its controls found by name, whose
// settings live in a folder of the test's own.
class RecordingsWindowTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir folder_;
    std::unique_ptr<RecordingsWindow> window_;
    QTableView* pairList_ = nullptr;
    quorrel::ResultTable* pairRows_ = nullptr;
    QCheckBox* onlyDifferencesBox_ = nullptr;
    QLineEdit* ignoredNamesInput_ = nullptr;

    template <typename Control>
    Control* control(const char* name) const
    {
        auto* found = window_->findChild<Control*>(QString::fromUtf8(name));
        if (found == nullptr) {
            qFatal("no control %s", name);
        }
        return found;
    }

    void openWindow()
    {
        window_ = std::make_unique<RecordingsWindow>();
        window_->show();
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        pairList_ = control<QTableView>(widget_name::pairList);
        pairRows_ = control<quorrel::ResultTable>(widget_name::pairRows);
        onlyDifferencesBox_ = control<QCheckBox>(widget_name::onlyDifferencesBox);
        ignoredNamesInput_ = control<QLineEdit>(widget_name::ignoredNamesInput);
    }

    void openFlow()
    {
        window_->openRecordings(firstFlow, secondFlow);
        QTRY_COMPARE(shownRows(*pairList_), flowPairs);
    }

    // Waits until every reading started has ended, its outcome told or not.
    void waitForReadings() const { QTRY_VERIFY(window_->findChildren<QThread*>().isEmpty()); }

    void setIgnoredNames(const QString& names)
    {
        ignoredNamesInput_->setFocus();
        ignoredNamesInput_->setText(names);
        QTest::keyClick(ignoredNamesInput_, Qt::Key_Return);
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

    // Pairs in the first recording's order, the second's unpaired ones
    // after them; the unequal ones stand out in bold.
    void listsThePairsInTheFirstRecordingsOrder()
    {
        QCOMPARE(window_->windowTitle(), QStringLiteral("比较记录"));
        QCOMPARE(QApplication::focusWidget(), pairList_);
        openFlow();
        QStringList bold;
        for (int row = 0; row < pairList_->model()->rowCount(); ++row) {
            if (pairList_->model()->index(row, 0).data(Qt::FontRole).value<QFont>().bold()) {
                bold << pairList_->model()->index(row, 0).data().toString();
            }
        }
        QCOMPARE(bold, (QStringList{"2", "3", "4", "5"}));
        QVERIFY(!control<QProgressBar>(widget_name::progressBar)->isVisible());
        QCOMPARE(control<quorrel::RecordingSide>(widget_name::secondSide)->findChildren<QLabel*>().at(1)->text(),
                 QStringLiteral("flow_second.chlsj（5 个请求）"));
    }

    // The first pair is chosen once the recordings are read; the arrow
    // keys move through the pairs and the table follows each.
    void arrowKeysMoveThroughThePairs()
    {
        openFlow();
        QCOMPARE(shownRows(*pairRows_).mid(0, 4),
                 (QStringList{"request||||", "1|method|GET|GET|√", "2|host|shop.test|shop.test|√", "3|path|/a|/a|√"}));
        QTest::keyClick(pairList_, Qt::Key_Down);
        QCOMPARE(shownRows(*pairRows_), loginRows);
        QTest::keyClick(pairList_, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(shownRows(*pairRows_).mid(0, 4),
                 (QStringList{"request||||", "1|method||GET|×", "2|host||shop.test|×", "3|path||/style.css|×"}));
        QTest::keyClick(pairList_, Qt::Key_Up);
        QCOMPARE(shownRows(*pairRows_).at(3), QStringLiteral("3|path||/extra|×"));
    }

    void tabWalksFromTheListToTheTableAndOn()
    {
        openFlow();
        QStringList walked;
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            walked << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(walked, (QStringList{widget_name::pairRows, widget_name::onlyDifferencesBox,
                                      widget_name::showRequestsButton}));
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        }
        QCOMPARE(QApplication::focusWidget(), pairList_);
    }

    // "只看差异" hides the equal pair and the rows that show "√"; the pair
    // chosen stays chosen while it shows.
    void onlyDifferencesHidesEqualPairsAndRows()
    {
        openFlow();
        QTest::mouseClick(onlyDifferencesBox_, Qt::LeftButton);
        QCOMPARE(shownRows(*pairList_), flowPairs.mid(1));
        QCOMPARE(shownRows(*pairRows_), (QStringList{"body||||", "2|password|one|two|×"}));
        QTest::keyClick(pairList_, Qt::Key_Down);
        QCOMPARE(shownRows(*pairRows_),
                 (QStringList{"request||||", "3|path|/users/42|/users/7|×", "query||||", "1|q|%E4%B8%AD|中|×"}));

        QTest::mouseClick(onlyDifferencesBox_, Qt::LeftButton);
        QCOMPARE(shownRows(*pairList_), flowPairs);
        QCOMPARE(pairList_->currentIndex().row(), 2);
        QCOMPARE(shownRows(*pairRows_).size(), 6);
    }

    void optionsChangeTheCounts_data()
    {
        QTest::addColumn<QString>("ignored");
        QTest::addColumn<int>("decoding");
        QTest::addColumn<bool>("skipStatic");
        QTest::addColumn<QStringList>("pairs");
        QStringList pairs = flowPairs;
        pairs[1] = "2|POST|/login|/login|||0";
        QTest::newRow("ignored-name") << "password" << 0 << false << pairs;
        pairs[2] = "3|GET|/users/42?q=%E4%B8%AD|/users/7?q=中|||1";
        QTest::newRow("ignored-names-listed") << " password，q " << 0 << false << pairs;
        QTest::newRow("ignored-name-unknown") << "passwor" << 0 << false << flowPairs;
        pairs = flowPairs;
        pairs[2] = "3|GET|/users/42?q=%E4%B8%AD|/users/7?q=中|||1";
        QTest::newRow("decoded-utf-8") << "" << 1 << false << pairs;
        // GBK reads the escaped bytes as two other characters.
        QTest::newRow("decoded-gbk") << "" << 2 << false << flowPairs;
        QTest::newRow("static-skipped") << "" << 0 << true << flowPairs.mid(0, 4);
    }

    // The options count the pairs again; the list shows the new counts.
    void optionsChangeTheCounts()
    {
        QFETCH(QString, ignored);
        QFETCH(int, decoding);
        QFETCH(bool, skipStatic);
        QFETCH(QStringList, pairs);
        openFlow();
        setIgnoredNames(ignored);
        control<QComboBox>(widget_name::decodeBox)->setCurrentIndex(decoding);
        control<QCheckBox>(widget_name::skipStaticBox)->setChecked(skipStatic);
        QTRY_COMPARE(shownRows(*pairList_), pairs);
    }

    // An ignored name leaves the chosen pair's table at once, and the names
    // are remembered, as the window's size is.
    void ignoredNamesAndSizeAreRemembered()
    {
        openFlow();
        QTest::keyClick(pairList_, Qt::Key_Down);
        setIgnoredNames(QStringLiteral("password content-type"));
        QCOMPARE(shownRows(*pairRows_), loginRows.mid(0, 6));
        window_->resize(700, 500);
        window_.reset();
        openWindow();
        QCOMPARE(ignoredNamesInput_->text(), QStringLiteral("password content-type"));
        QCOMPARE(window_->size(), QSize(700, 500));
        window_->openRecordings(firstFlow, secondFlow);
        QTRY_COMPARE(pairList_->model()->index(1, 6).data().toString(), QStringLiteral("0"));
    }

    void cancelLeavesThePreviousState_data()
    {
        QTest::addColumn<bool>("readBefore");
        QTest::newRow("nothing-read-before") << false;
        QTest::newRow("flow-read-before") << true;
    }

    // A reading cancelled at once is dropped whenever it ends; the window
    // shows what it showed before.
    void cancelLeavesThePreviousState()
    {
        QFETCH(bool, readBefore);
        if (readBefore) {
            openFlow();
        }
        const QStringList pairsBefore = shownRows(*pairList_);
        const QStringList rowsBefore = shownRows(*pairRows_);
        window_->openRecordings(secondFlow, firstFlow);
        auto* progress = control<QProgressBar>(widget_name::progressBar);
        auto* cancelButton = control<QPushButton>(widget_name::cancelButton);
        QVERIFY(progress->isVisible());
        QTest::mouseClick(cancelButton, Qt::LeftButton);
        QVERIFY(!progress->isVisible());
        QVERIFY(!cancelButton->isVisible());
        waitForReadings();
        QCoreApplication::processEvents();
        QCOMPARE(shownRows(*pairList_), pairsBefore);
        QCOMPARE(shownRows(*pairRows_), rowsBefore);

        // The next reading is not held up by the one dropped.
        openFlow();
    }

    void fileThatCannotBeReadIsNamed_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing") << QString() << QByteArray() << QStringLiteral("第二份记录：无法读取文件 ");
        QTest::newRow("no-recording") << QStringLiteral("raw.txt") << QByteArray("GET / HTTP/1.1\nHost: a\n\n")
                                      << QStringLiteral("第二份记录（第 1 行）：expected a recording");
        QTest::newRow("cut-short") << QStringLiteral("cut.har")
                                   << QByteArray("{\"log\": {\"entries\": [\n{\"request\": {\"method\": \"GET\",\n")
                                   << QStringLiteral("第二份记录（第 3 行）：");
    }

    // The warning box names the side and the line; the window keeps what
    // it showed.
    void fileThatCannotBeReadIsNamed()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        openFlow();
        QTest::keyClick(pairList_, Qt::Key_Down);
        const QString path =
            name.isEmpty() ? folder_.filePath(QStringLiteral("missing.har")) : writeFile(folder_, name, bytes);
        QString boxText;
        answerNextDialog<QMessageBox>([&boxText](QMessageBox& box) {
            boxText = box.text();
            box.accept();
        });
        window_->openRecording(1, path);
        QTRY_VERIFY(!boxText.isEmpty());
        QVERIFY2(boxText.startsWith(message), qPrintable(boxText));
        QCOMPARE(shownRows(*pairList_), flowPairs);
        QCOMPARE(shownRows(*pairRows_), loginRows);
        QVERIFY(!control<QProgressBar>(widget_name::progressBar)->isVisible());
    }

    // A file dropped on a side is copied in and read as that side's.
    void droppedFileOpensItsSide()
    {
        window_->openRecording(0, firstFlow);
        QCOMPARE(dropFiles(control<quorrel::RecordingSide>(widget_name::secondSide), {secondFlow}), Qt::CopyAction);
        QTRY_COMPARE(shownRows(*pairList_), flowPairs);
    }

    // "显示请求" shows both entries' texts as the recordings hold them; an
    // unpaired request's missing side is empty.
    void showRequestsShowsBothTexts()
    {
        openFlow();
        QTest::keyClick(pairList_, Qt::Key_Down);
        QTest::mouseClick(control<QPushButton>(widget_name::showRequestsButton), Qt::LeftButton);
        auto* dialog = control<quorrel::PairRequestsDialog>(widget_name::pairRequestsDialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("第 2 对请求"));
        const QList<QPlainTextEdit*> texts = dialog->findChildren<QPlainTextEdit*>();
        QCOMPARE(texts.size(), 2);
        QVERIFY(texts[0]->toPlainText().startsWith(QStringLiteral("{\"request\": {\"method\": \"POST\"")));
        QVERIFY(texts[0]->toPlainText().contains(QStringLiteral("password=one")));
        QVERIFY(texts[1]->toPlainText().contains(QStringLiteral("password=two")));
        QVERIFY(texts[0]->isReadOnly() && texts[1]->isReadOnly());
        dialog->close();
        QTRY_VERIFY(window_->findChild<quorrel::PairRequestsDialog*>() == nullptr);

        QTest::keyClick(pairList_, Qt::Key_End, Qt::ControlModifier);
        QTest::mouseClick(control<QPushButton>(widget_name::showRequestsButton), Qt::LeftButton);
        const QList<QPlainTextEdit*> unpaired =
            control<quorrel::PairRequestsDialog>(widget_name::pairRequestsDialog)->findChildren<QPlainTextEdit*>();
        QCOMPARE(unpaired[0]->toPlainText(), QString());
        QVERIFY(unpaired[1]->toPlainText().contains(QStringLiteral("/style.css")));
    }
};

QTEST_MAIN(RecordingsWindowTest)
#include "recordings_window_test.moc"

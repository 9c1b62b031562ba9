// MainWindow on the offscreen platform: layout, keyboard, focus, and the
// three click handlers as a user drives them.
#include "ui/main_window.h"
#include "line_input/line_input.h"
#include "tests/ui/shown_table.h"
#include "ui/input_text.h"
#include "ui/qt_gb18030.h"
#include "ui/result_table.h"
#include "ui/widget_names.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

using quorrel::MainWindow;
using quorrel::ResultTable;
namespace widget_name = quorrel::widget_name;

namespace {

// Types `text` into `widget` one character at a time, as a keyboard or an
// input method delivers it.
void typeText(QWidget* widget, const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = text.at(i).isHighSurrogate() ? 2 : 1;
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, text.mid(i, length), Qt::NoModifier);
        i += length - 1;
    }
}

}  // namespace

// A shown and active MainWindow, with its controls found by name.
class MainWindowTest : public QObject {
    Q_OBJECT

private:
    // Owns the window under test; init() replaces it before every test function and cleanup()
    // destroys it after, so no state carries over between tests.
    std::unique_ptr<MainWindow> window_;
    // These pointers are the window's own children, found again in each init(); they dangle after
    // cleanup() until the next init() refreshes them.
    ResultTable* table_ = nullptr;
    quorrel::LineInput* firstInput_ = nullptr;
    quorrel::LineInput* secondInput_ = nullptr;
    quorrel::LineInput* filterInput_ = nullptr;
    QPushButton* firstClearButton_ = nullptr;
    QPushButton* secondClearButton_ = nullptr;
    QPushButton* parseButton_ = nullptr;

    template <typename Control>
    Control* control(const char* name) const
    {
        // findChild searches all descendants by object name and returns nullptr when none matches,
        // so every name passed here must exist in the window.
        return window_->findChild<Control*>(QString::fromUtf8(name));
    }

    // Leaves the filter as it is (by default "&"), so the two texts are split by whatever the
    // filter currently holds.
    void typeAndParse(const QString& first, const QString& second)
    {
        typeText(firstInput_, first);
        typeText(secondInput_, second);
        QTest::mouseClick(parseButton_, Qt::LeftButton);
    }

private slots:
    void init()
    {
        window_ = quorrel::openMainWindow();
        // Fails the test function if the window does not become active within QTest's default
        // timeout, since the keyboard and focus checks need an active window.
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        table_ = control<ResultTable>(widget_name::resultTable);
        firstInput_ = control<quorrel::LineInput>(widget_name::firstInput);
        secondInput_ = control<quorrel::LineInput>(widget_name::secondInput);
        filterInput_ = control<quorrel::LineInput>(widget_name::filterInput);
        firstClearButton_ = control<QPushButton>(widget_name::firstClearButton);
        secondClearButton_ = control<QPushButton>(widget_name::secondClearButton);
        parseButton_ = control<QPushButton>(widget_name::parseButton);
    }

    // Destroying the window also destroys every control the member pointers refer to.
    void cleanup() { window_.reset(); }

    void startsWithItsTextsAndTheFocusInTheTable()
    {
        QCOMPARE(window_->windowTitle(), QStringLiteral("Quorrel"));
        QCOMPARE(firstInput_->text(), QString());
        QCOMPARE(secondInput_->text(), QString());
        QCOMPARE(filterInput_->text(), QStringLiteral("&"));
        // The mask keeps only the horizontal bits, so any vertical alignment flag set on the input
        // does not affect the comparison.
        QCOMPARE(filterInput_->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QCOMPARE(filterInput_->font().pixelSize(), 16);
        QCOMPARE(control<QLabel>(widget_name::filterLabel)->text(), QStringLiteral("过滤字符:"));
        QCOMPARE(firstClearButton_->text(), QStringLiteral("清空"));
        QCOMPARE(secondClearButton_->text(), QStringLiteral("清空"));
        QCOMPARE(parseButton_->text(), QStringLiteral("一键解析"));
        QCOMPARE(table_->model()->rowCount(), 0);
        // Checks that the table, not an input, holds the focus when the window first shows.
        QCOMPARE(QApplication::focusWidget(), table_);
    }

    void controlsSitAtTheirRectangles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("rectangle");
        // geometry() is relative to each control's parent widget, so these rectangles are
        // positions inside the window's layout, not on the screen.
        QTest::newRow("table") << QString(widget_name::resultTable) << QRect(0, 0, 616, 264);
        QTest::newRow("first-input") << QString(widget_name::firstInput) << QRect(0, 272, 544, 32);
        QTest::newRow("first-clear") << QString(widget_name::firstClearButton) << QRect(552, 272, 56, 32);
        QTest::newRow("second-input") << QString(widget_name::secondInput) << QRect(0, 304, 544, 32);
        QTest::newRow("second-clear") << QString(widget_name::secondClearButton) << QRect(552, 304, 56, 32);
        QTest::newRow("filter-label") << QString(widget_name::filterLabel) << QRect(192, 344, 64, 24);
        QTest::newRow("filter-input") << QString(widget_name::filterInput) << QRect(264, 344, 56, 24);
        QTest::newRow("parse-button") << QString(widget_name::parseButton) << QRect(352, 336, 96, 32);
        QTest::newRow("recordings-button") << QString(widget_name::recordingsButton) << QRect(456, 336, 96, 32);
    }

    void controlsSitAtTheirRectangles()
    {
        QFETCH(QString, name);
        QFETCH(QRect, rectangle);
        const auto* widget = window_->findChild<QWidget*>(name);
        QVERIFY(widget != nullptr);
        QCOMPARE(widget->geometry(), rectangle);
    }

    void windowIsCentredWithItsFrame()
    {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // The frame size 618 by 398 is centred on the primary screen. On a 1920 by 1080 screen at
        // the origin, x = (1920 - 618) / 2 = 651 and y = (1080 - 398) / 2 = 341.
        const QRect expected(screen.x() + (screen.width() - 618) / 2, screen.y() + (screen.height() - 398) / 2, 618,
                             398);
        // QTRY_COMPARE keeps polling until it times out, because the window system may place the
        // frame only after some events.
        QTRY_COMPARE(window_->frameGeometry(), expected);
    }

    void windowStaysInItsNormalState_data()
    {
        QTest::addColumn<Qt::WindowState>("requested");
        QTest::newRow("maximised") << Qt::WindowMaximized;
        QTest::newRow("full-screen") << Qt::WindowFullScreen;
    }

    void windowStaysInItsNormalState()
    {
        QFETCH(Qt::WindowState, requested);
        if (requested == Qt::WindowFullScreen && QGuiApplication::platformName() == QLatin1String("windows")) {
            QSKIP("Under Wine the frame does not come back after a refused full-screen request");
        }
        // Equal minimum and maximum sizes fix the window's size; the next check adds that no
        // maximise button is offered.
        QCOMPARE(window_->minimumSize(), window_->maximumSize());
        QVERIFY(!(window_->windowFlags() & Qt::WindowMaximizeButtonHint));
        // Recorded before the request so that the frame can be shown to return to exactly this
        // place and size.
        const QRect before = window_->frameGeometry();
        window_->setWindowState(requested);
        // A window system may answer the request after a few events.
        QTRY_COMPARE(window_->windowState(), Qt::WindowNoState);
        QTRY_COMPARE(window_->frameGeometry(), before);
    }

    void tabWalksTheControlsInOrder_data()
    {
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QStringList>("visited");
        // Starting from the table, eight Tab presses make one full cycle back to it. The
        // recordings button is in neither list, so the walk must pass it by.
        const QStringList forward = {widget_name::firstInput,  widget_name::firstClearButton,
                                     widget_name::secondInput, widget_name::secondClearButton,
                                     widget_name::requestBox,  widget_name::filterInput,
                                     widget_name::parseButton, widget_name::resultTable};
        QStringList backward = {widget_name::parseButton,       widget_name::filterInput, widget_name::requestBox,
                                widget_name::secondClearButton, widget_name::secondInput, widget_name::firstClearButton,
                                widget_name::firstInput,        widget_name::resultTable};
        QTest::newRow("tab") << Qt::KeyboardModifiers(Qt::NoModifier) << forward;
        QTest::newRow("shift-tab") << Qt::KeyboardModifiers(Qt::ShiftModifier) << backward;
    }

    void tabWalksTheControlsInOrder()
    {
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QStringList, visited);
        // Rows in the table must not keep Tab inside it.
        typeAndParse("a=1&b=2", "a=1");
        table_->setFocus();
        QStringList walked;
        for (qsizetype i = 0; i < visited.size(); ++i) {
            // Each press goes to whatever holds the focus now, so every step starts where the
            // previous one ended.
            QTest::keyClick(window_->focusWidget(), Qt::Key_Tab, modifiers);
            walked << window_->focusWidget()->objectName();
        }
        QCOMPARE(walked, visited);
        // Shows that the Tab presses typed nothing into the first input.
        QCOMPARE(firstInput_->text(), QStringLiteral("a=1&b=2"));
    }

    void keysThatDoNothing_data()
    {
        QTest::addColumn<QString>("focused");
        QTest::addColumn<int>("key");
        // Each row names a control to focus and a key that must change nothing: not the focus, not
        // the inputs, and not the table.
        QTest::newRow("enter-on-parse-button") << QString(widget_name::parseButton) << int(Qt::Key_Return);
        QTest::newRow("keypad-enter-on-parse-button") << QString(widget_name::parseButton) << int(Qt::Key_Enter);
        QTest::newRow("enter-on-clear-button") << QString(widget_name::firstClearButton) << int(Qt::Key_Return);
        QTest::newRow("enter-in-input") << QString(widget_name::secondInput) << int(Qt::Key_Return);
        QTest::newRow("escape-in-table") << QString(widget_name::resultTable) << int(Qt::Key_Escape);
        QTest::newRow("escape-in-input") << QString(widget_name::firstInput) << int(Qt::Key_Escape);
        QTest::newRow("f1-on-button") << QString(widget_name::parseButton) << int(Qt::Key_F1);
    }

    void keysThatDoNothing()
    {
        QFETCH(QString, focused);
        QFETCH(int, key);
        // The two inputs differ, so any parse would add a row; a row count of 0 later proves that
        // no parse ran.
        typeText(firstInput_, "a=1");
        typeText(secondInput_, "a=2");
        auto* widget = window_->findChild<QWidget*>(focused);
        widget->setFocus();
        QTest::keyClick(widget, Qt::Key(key));
        // Lets any queued reaction to the key run before the checks, so a delayed close or click
        // would still be seen.
        QCoreApplication::processEvents();
        QVERIFY(window_->isVisible());
        // The window's own focus child: a window manager may take the
        // activation away meanwhile, which is not what is tested here.
        QCOMPARE(window_->focusWidget(), widget);
        QCOMPARE(table_->model()->rowCount(), 0);
        QCOMPARE(firstInput_->text(), QStringLiteral("a=1"));
        QCOMPARE(secondInput_->text(), QStringLiteral("a=2"));
    }

    void spaceClicksAFocusedButtonOnce()
    {
        typeText(firstInput_, "a=1");
        // Counts clicked() emissions, showing that one Space press clicks the button exactly once.
        QSignalSpy parses(parseButton_, &QPushButton::clicked);
        parseButton_->setFocus();
        QTest::keyClick(parseButton_, Qt::Key_Space);
        QCOMPARE(parses.count(), 1);
        // In the expected strings, a row's cells are joined by '|': number, name, first value,
        // second value and mark. The second input is empty here, so the second value is blank and
        // the mark is ×.
        QCOMPARE(shownRows(*table_), QStringList{"1|a|1||×"});

        firstClearButton_->setFocus();
        QTest::keyClick(firstClearButton_, Qt::Key_Space);
        QCOMPARE(firstInput_->text(), QString());
    }

    void clearButtonsEmptyOnlyTheirInput_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("emptied");
        QTest::addColumn<QString>("kept");
        QTest::newRow("first") << QString(widget_name::firstClearButton) << QString(widget_name::firstInput)
                               << QString(widget_name::secondInput);
        QTest::newRow("second") << QString(widget_name::secondClearButton) << QString(widget_name::secondInput)
                                << QString(widget_name::firstInput);
    }

    void clearButtonsEmptyOnlyTheirInput()
    {
        QFETCH(QString, button);
        QFETCH(QString, emptied);
        QFETCH(QString, kept);
        typeAndParse("a=1&b=2", "a=1&b=3");
        // The typed text lands before the existing "&", which is why the filter then reads ";&".
        typeText(filterInput_, ";");
        // Taken after the parse and the filter change, so the last check shows that the clear
        // button neither re-parses nor empties the table.
        const QStringList rows = shownRows(*table_);
        QTest::mouseClick(window_->findChild<QPushButton*>(button), Qt::LeftButton);
        QCOMPARE(window_->findChild<quorrel::LineInput*>(emptied)->text(), QString());
        QVERIFY(!window_->findChild<quorrel::LineInput*>(kept)->text().isEmpty());
        QCOMPARE(filterInput_->text(), QStringLiteral(";&"));
        QCOMPARE(shownRows(*table_), rows);
    }

    void parseShowsOneRowPerPair_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("rows");
        // With "&" as the filter, each input splits into name=value pairs and rows match pairs by
        // name.
        QTest::newRow("one-value-differs") << "a=1&b=2"
                                           << "a=1&b=3"
                                           << "&" << QStringList{"1|a|1|1|√", "2|b|2|3|×"};
        // When the second input has more pairs, the expected rows put its values in the first
        // value column. b shows 2 then 5, and c, found only in the second input, shows 3 with an
        // empty last value.
        QTest::newRow("second-side-longer") << "a=1&b=5"
                                            << "a=1&b=2&c=3"
                                            << "&" << QStringList{"1|a|1|1|√", "2|b|2|5|×", "3|c|3||×"};
        // Rows follow the first input's order; the second input's pairs are matched by name
        // whatever their position.
        QTest::newRow("chinese") << "名=值&城=京"
                                 << "城=京&名=值"
                                 << "&" << QStringList{"1|名|值|值|√", "2|城|京|京|√"};
        QTest::newRow("characters-outside-gbk-stay-distinct") << "a=😀"
                                                              << "a=😁"
                                                              << "&" << QStringList{"1|a|😀|😁|×"};
        // Spaces are not trimmed. " a=1 " gives the name " a" and the value "1 ", which differs
        // from the second input's "1".
        QTest::newRow("spaces-are-kept") << " a=1 "
                                         << " a=1"
                                         << "&" << QStringList{"1| a|1 |1|×"};
        // With no filter, each input is one pair split at its first '=': "a=1&b" gives the name a
        // and the value "1&b".
        QTest::newRow("empty-filter-takes-each-input-whole") << "a=1&b"
                                                             << "a=1&b"
                                                             << "" << QStringList{"1|a|1&b|1&b|√"};
        QTest::newRow("other-filter") << "a=1;b=2"
                                      << "a=1;b=3"
                                      << ";" << QStringList{"1|a|1|1|√", "2|b|2|3|×"};
        QTest::newRow("both-empty") << ""
                                    << ""
                                    << "&" << QStringList{};
    }

    void parseShowsOneRowPerPair()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, filter);
        QFETCH(QStringList, rows);
        // Select-all and Backspace remove the default "&" first. For the empty-filter row,
        // typeText then sends nothing, leaving the filter empty.
        QTest::keySequence(filterInput_, QKeySequence::SelectAll);
        QTest::keyClick(filterInput_, Qt::Key_Backspace);
        typeText(filterInput_, filter);
        typeAndParse(first, second);
        QCOMPARE(shownRows(*table_), rows);
        // Parsing must leave all three inputs exactly as they were typed.
        QCOMPARE(firstInput_->text(), first);
        QCOMPARE(secondInput_->text(), second);
        QCOMPARE(filterInput_->text(), filter);
    }

    void everyParseStartsFromAnEmptyTable()
    {
        typeAndParse("a=1&b=2", "a=1&b=3");
        // A second parse of the same inputs still shows two rows rather than four, because the
        // table is emptied before each parse.
        QTest::mouseClick(parseButton_, Qt::LeftButton);
        QCOMPARE(shownRows(*table_), (QStringList{"1|a|1|1|√", "2|b|2|3|×"}));

        QTest::mouseClick(firstClearButton_, Qt::LeftButton);
        QTest::mouseClick(secondClearButton_, Qt::LeftButton);
        // Clearing the inputs leaves the last result in place; only the next parse, here of two
        // empty inputs, empties the table.
        QCOMPARE(table_->model()->rowCount(), 2);
        QTest::mouseClick(parseButton_, Qt::LeftButton);
        QCOMPARE(table_->model()->rowCount(), 0);
    }

    void pastedLongTextIsReadWhole()
    {
        QString text;
        // Appends entries until the text reaches at least 100,000 characters, then cuts it to
        // exactly that length. The cut may fall inside an entry.
        for (int i = 0; text.size() < 100'000; ++i) {
            text += QStringLiteral("p%1=值%1&").arg(i);
        }
        text.truncate(100'000);
        QApplication::clipboard()->setText(text);
        firstInput_->setFocus();
        // Pastes through the standard shortcut, as a user would, rather than by setting the text
        // directly.
        QTest::keySequence(firstInput_, QKeySequence::Paste);
        QCOMPARE(firstInput_->text().size(), 100'000);
        // The whole pasted text, not a shortened prefix, must come back as its GB18030 bytes.
        QCOMPARE(quorrel::readInputText(*firstInput_), quorrel::encodeGb18030(text));
    }

    void inputsCarryGbkBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");
        // Each row pairs a byte string with the text the input must show for it. The empty row
        // checks that no bytes give an empty field.
        QTest::newRow("square-root") << QByteArray("\xA1\xCC") << QStringLiteral("√");
        QTest::newRow("times") << QByteArray("\xA1\xC1") << QStringLiteral("×");
        QTest::newRow("chinese") << QByteArray("\xC3\xFB=\xD6\xB5") << QStringLiteral("名=值");
        QTest::newRow("emoji") << QByteArray("\x94\x39\xFC\x36") << QStringLiteral("😀");
        QTest::newRow("empty") << QByteArray() << QString();
    }

    void inputsCarryGbkBytes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        quorrel::setInputText(*secondInput_, bytes.toStdString());
        QCOMPARE(secondInput_->text(), shown);
        // The bytes read back must equal the bytes set, so the text survives a full round trip
        // through the input.
        QCOMPARE(QByteArray::fromStdString(quorrel::readInputText(*secondInput_)), bytes);
    }

    void focusComesBackAfterSwitchingAway()
    {
        secondInput_->setFocus();
        // A separate top-level window that takes the activation away; it is destroyed when the
        // test function returns.
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        // After reactivation, the focus must return to the control that held it before, not to the
        // window's initial focus in the table.
        QCOMPARE(QApplication::focusWidget(), secondInput_);
    }
};

// Creates the application and runs each private slot as a test, with init() before and cleanup()
// after each one, and each _data slot feeding rows to its namesake.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"

// LineInput on the offscreen platform, for what the comparison with Qt's
// line edit cannot show: input methods, the accessible text and the events
// of its edits, where the caret stays in view, the selection while the focus
// is elsewhere, the context menu and drops.
#include "line_input/line_input.h"
#include "line_input/line_input_accessible.h"
#include "line_input/line_text.h"

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QAccessibleTextInterface>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

using quorrel::LineInput;

namespace {

// The pixels of `input` in its highlight colour: the shown selection.
int highlightedPixels(LineInput& input)
{
    // grab() renders the widget afresh, so the count follows the focus and window state at the
    // moment of the call.
    const QImage image = input.grab().toImage();
    // Only exact matches with the Active group's highlight colour count. A selection drawn in
    // another colour group, or blended at its edges, adds nothing, so the tests only compare with
    // zero or with more than zero.
    const QColor highlight = input.palette().color(QPalette::Active, QPalette::Highlight);
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += image.pixelColor(x, y) == highlight ? 1 : 0;
        }
    }
    return count;
}

// Builds `items` pairs joined by '&'. Each value is i times 7919 in hex, padded to eight digits,
// so formBody(2) gives "field0=00000000&field1=00001eef".
QString formBody(int items)
{
    QStringList parts;
    for (int i = 0; i < items; ++i) {
        // The product is a qint64 because i * 7919 leaves the int range once i passes 271181,
        // which the 400000-item bodies reach. The largest product, 399999 * 7919 = 3167592081,
        // still fits eight hex digits, so every value has exactly eight.
        parts << QStringLiteral("field%1=%2").arg(i).arg(qint64(i) * 7919, 8, 16, QLatin1Char('0'));
    }
    return parts.join(u'&');
}

// Runs one step of a scripted edit on `text`: "caret N", "select START
// LENGTH", "type TEXT" (a key press), "paste TEXT", "backspace", "delete",
// "undo", "redo" or "set-text TEXT".
void runStep(quorrel::LineText& text, const QString& step)
{
    // The verb is what comes before the first space and the argument is everything after it,
    // spaces included. So "type a b" inserts "a b", and a bare "set-text" gives an empty argument
    // and so an empty text.
    const QString verb = step.section(u' ', 0, 0);
    const QString argument = step.section(u' ', 1);
    if (verb == u"caret") {
        // With false as the second argument, the "caret-move" row expects only a caret event and
        // no selection.
        text.moveCursor(argument.toInt(), false);
    } else if (verb == u"select") {
        // START and LENGTH work as in setSelection: a negative length puts the caret before the
        // anchor, so "select 5 -3" selects 2 to 5 with the caret at 2.
        text.setSelection(argument.section(u' ', 0, 0).toInt(), argument.section(u' ', 1).toInt());
    } else if (verb == u"type") {
        // insert() stands for a typed key and insertSeparately() for a paste. In the data rows,
        // two consecutive typings are undone together, as one removal of "xy".
        text.insert(argument);
    } else if (verb == u"paste") {
        text.insertSeparately(argument);
    } else if (verb == u"backspace") {
        text.backspace();
    } else if (verb == u"delete") {
        text.deleteForward();
    } else if (verb == u"undo") {
        text.undo();
    } else if (verb == u"redo") {
        text.redo();
    } else if (verb == u"set-text") {
        text.setText(argument);
    } else {
        // QFAIL marks the test failed and returns from this function only; the caller goes on with
        // its next step.
        QFAIL(qPrintable(QStringLiteral("no such step: ") + step));
    }
}

// Turns an event into the strings the data rows are written in, so a row can list its expected
// events as text. Each case casts to the event subclass its type() names.
QString describe(const QAccessibleTextCursorEvent& event)
{
    const QString caret = QStringLiteral(", caret %1").arg(event.cursorPosition());
    switch (event.type()) {
        case QAccessible::TextInserted: {
            const auto& inserted = static_cast<const QAccessibleTextInsertEvent&>(event);
            return QStringLiteral("inserted at %1: \"%2\"")
                       .arg(inserted.changePosition())
                       .arg(inserted.textInserted()) +
                   caret;
        }
        case QAccessible::TextRemoved: {
            const auto& removed = static_cast<const QAccessibleTextRemoveEvent&>(event);
            return QStringLiteral("removed at %1: \"%2\"").arg(removed.changePosition()).arg(removed.textRemoved()) +
                   caret;
        }
        case QAccessible::TextUpdated: {
            const auto& updated = static_cast<const QAccessibleTextUpdateEvent&>(event);
            return QStringLiteral("replaced at %1: \"%2\" by \"%3\"")
                       .arg(updated.changePosition())
                       .arg(updated.textRemoved(), updated.textInserted()) +
                   caret;
        }
        case QAccessible::TextSelectionChanged: {
            const auto& selection = static_cast<const QAccessibleTextSelectionEvent&>(event);
            return QStringLiteral("selected %1 to %2").arg(selection.selectionStart()).arg(selection.selectionEnd()) +
                   caret;
        }
        case QAccessible::TextCaretMoved:
            // A plain caret move gets no ", caret" suffix, because its message already is the
            // caret position; "caret-move" expects just "caret 3".
            return QStringLiteral("caret %1").arg(event.cursorPosition());
        default:
            // Any other event type prints its number, so an unexpected event still shows up in the
            // comparison.
            return QStringLiteral("event %1").arg(event.type());
    }
}

}  // namespace

// A shown, active window with a LineInput and a button to take the focus.
class LineInputTest : public QObject {
    Q_OBJECT

private:
    // Owns the window and, through Qt's parent-child ownership, the input and the button.
    // Resetting it in cleanup() deletes all three, so the two raw pointers below are valid only
    // between init() and cleanup().
    std::unique_ptr<QWidget> window_;
    LineInput* input_ = nullptr;
    QPushButton* other_ = nullptr;

private slots:
    // Runs before every test function and before each of its data rows, so each row starts with an
    // empty input in a new window.
    void init()
    {
        window_ = std::make_unique<QWidget>();
        window_->resize(600, 100);
        input_ = new LineInput(window_.get());
        // The input fills the top 32 pixels and the button sits below it at y 40, so the two do
        // not overlap.
        input_->setGeometry(0, 0, 544, 32);
        other_ = new QPushButton(QStringLiteral("other"), window_.get());
        other_->setGeometry(0, 40, 100, 32);
        window_->show();
        // The pixel and focus checks need the window active; without this wait, early rows could
        // run against an inactive window.
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    }

    // Runs after every row, so no row sees the text, selection or focus left by another.
    void cleanup() { window_.reset(); }

    void inputMethodEditsAtTheCaret_data()
    {
        QTest::addColumn<QString>("preedit");
        QTest::addColumn<QString>("commit");
        QTest::addColumn<int>("replacementStart");
        QTest::addColumn<int>("replacementLength");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        // A preedit alone leaves the text "a=b" and the caret at 2.
        QTest::newRow("preedit-is-not-text") << "zhong"
                                             << "" << 0 << 0 << "a=b" << 2;
        QTest::newRow("commit-inserts") << ""
                                        << "中" << 0 << 0 << "a=中b" << 3;
        // Start -1 and length 1 replace the character before the caret. The '=' goes and "参数"
        // comes in at 1, giving "a参数b" with the caret at 1 + 2 = 3.
        QTest::newRow("commit-replaces-before-caret") << ""
                                                      << "参数" << -1 << 1 << "a参数b" << 3;
        // The commit lands in the text and the new preedit "wen" does not, so the text and caret
        // match the "commit-inserts" row.
        QTest::newRow("commit-and-next-preedit") << "wen"
                                                 << "中" << 0 << 0 << "a=中b" << 3;
    }

    void inputMethodEditsAtTheCaret()
    {
        QFETCH(QString, preedit);
        QFETCH(QString, commit);
        QFETCH(int, replacementStart);
        QFETCH(int, replacementLength);
        QFETCH(QString, text);
        QFETCH(int, caret);
        input_->setText(QStringLiteral("a=b"));
        input_->setCursorPosition(2);
        // The empty attribute list gives the preedit no cursor or formatting attributes.
        QInputMethodEvent event(preedit, {});
        event.setCommitString(commit, replacementStart, replacementLength);
        QCoreApplication::sendEvent(input_, &event);
        QCOMPARE(input_->text(), text);
        QCOMPARE(input_->cursorPosition(), caret);
        // The caret rectangle the input method places its window by lies
        // after the preedit text.
        const QRect caretRect = input_->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        QVERIFY(input_->rect().contains(caretRect.center()));
        // The caret rectangle may start at most 5 pixels left of the right edge of the character
        // before the caret. In "commit-inserts" that character is the committed "中" at 2.
        QVERIFY(caretRect.x() >= input_->characterRect(caret - 1).right() - 5);
    }

    // Input methods see the characters around the caret, not megabytes.
    void inputMethodsSeeTheTextAroundTheCaret()
    {
        // 200000 pairs make a body of millions of characters, while the surrounding text must stay
        // under 4096.
        const QString body = formBody(200'000);
        input_->setText(body);
        input_->setCursorPosition(body.size() / 2);
        const QString surrounding = input_->inputMethodQuery(Qt::ImSurroundingText).toString();
        // ImCursorPosition counts from the start of the surrounding text, not of the body; the two
        // comparisons below depend on that.
        const int caret = input_->inputMethodQuery(Qt::ImCursorPosition).toInt();
        QVERIFY(surrounding.size() < 4096);
        // The part before the caret must equal the body's characters just before its middle, and
        // the part after it those from the middle on. This shows the window is cut around the real
        // caret.
        QCOMPARE(surrounding.left(caret), body.mid(body.size() / 2 - caret, caret));
        QCOMPARE(surrounding.mid(caret), body.mid(body.size() / 2, surrounding.size() - caret));
    }

    // Input methods see the anchor where the selection started and the
    // caret at its moving end, whichever way it was made.
    void inputMethodsSeeTheAnchorAndTheCaret_data()
    {
        // A selection of `length` from `start` in "a=1&b=2", then `keys`.
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<QList<QKeySequence>>("keys");
        QTest::addColumn<int>("caret");
        QTest::addColumn<int>("anchor");
        const QKeySequence left(Qt::SHIFT | Qt::Key_Left);
        const QKeySequence right(Qt::SHIFT | Qt::Key_Right);
        const QKeySequence typeX(Qt::Key_X);
        const QKeySequence undo(QKeySequence::Undo);
        // In each row, a zero length puts caret and anchor both at start. A positive length puts
        // the caret at start + length, and a negative one puts the caret there while the anchor
        // stays at start.
        QTest::newRow("nothing-selected") << 3 << 0 << QList<QKeySequence>{} << 3 << 3;
        QTest::newRow("forwards") << 2 << 3 << QList<QKeySequence>{} << 5 << 2;
        QTest::newRow("backwards") << 5 << -3 << QList<QKeySequence>{} << 2 << 5;
        // The selection runs from 5 back to 2. Shift+Right moves the caret end to 3, while the
        // anchor stays at 5.
        QTest::newRow("shrunk-at-the-caret") << 5 << -3 << QList<QKeySequence>{right} << 3 << 5;
        // From the caret at 3, Shift+Left selects 2 to 3 with the anchor at 3. Two Shift+Right
        // steps then cross the anchor and end with the caret at 4.
        QTest::newRow("steps-across-the-anchor") << 3 << 0 << QList<QKeySequence>{left, right, right} << 4 << 3;
        // Typing X replaces the selection. Undo must restore it in its first direction: caret at 5
        // for a forwards one, and at 2 for a backwards one.
        QTest::newRow("undo-brings-back-forwards") << 2 << 3 << QList<QKeySequence>{typeX, undo} << 5 << 2;
        QTest::newRow("undo-brings-back-backwards") << 5 << -3 << QList<QKeySequence>{typeX, undo} << 2 << 5;
    }

    void inputMethodsSeeTheAnchorAndTheCaret()
    {
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(QList<QKeySequence>, keys);
        QFETCH(int, caret);
        QFETCH(int, anchor);
        input_->setText(QStringLiteral("a=1&b=2"));
        input_->setSelection(start, length);
        for (const QKeySequence& key : keys) {
            QTest::keySequence(input_, key);
        }
        QCOMPARE(input_->inputMethodQuery(Qt::ImCursorPosition).toInt(), caret);
        QCOMPARE(input_->inputMethodQuery(Qt::ImAnchorPosition).toInt(), anchor);
    }

    void accessibleTextReadsAndEdits()
    {
        input_->setText(QStringLiteral("a=1&b=2"));
        // Selects the "1" at 2, which leaves the caret at 3, the selection's end.
        input_->setSelection(2, 1);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(input_);
        QVERIFY(accessible != nullptr);
        QCOMPARE(accessible->role(), QAccessible::EditableText);
        QVERIFY(accessible->state().editable);
        QCOMPARE(accessible->text(QAccessible::Value), QStringLiteral("a=1&b=2"));
        QAccessibleTextInterface* text = accessible->textInterface();
        QVERIFY(text != nullptr);
        QCOMPARE(text->characterCount(), 7);
        // text() takes a start and an end offset, so 4 to 7 is the last three characters.
        QCOMPARE(text->text(4, 7), QStringLiteral("b=2"));
        QCOMPARE(text->cursorPosition(), 3);
        int start = 0;
        int end = 0;
        text->selection(0, &start, &end);
        QCOMPARE(std::pair(start, end), std::pair(2, 3));
        // offsetAtPoint takes screen coordinates, hence the mapToGlobal of the centre of character
        // 4, the 'b'.
        QCOMPARE(text->offsetAtPoint(input_->mapToGlobal(input_->characterRect(4).center())), 4);

        QAccessibleEditableTextInterface* editable = accessible->editableTextInterface();
        QVERIFY(editable != nullptr);
        // Replacing "1" gives "a=9&b=2", appending at 7 gives "a=9&b=2&c=3", and deleting 0 to 4
        // drops "a=9&", which leaves "b=2&c=3".
        editable->replaceText(2, 3, QStringLiteral("9"));
        editable->insertText(7, QStringLiteral("&c=3"));
        editable->deleteText(0, 4);
        QCOMPARE(input_->text(), QStringLiteral("b=2&c=3"));
        accessible->setText(QAccessible::Value, QStringLiteral("x=1"));
        QCOMPARE(input_->text(), QStringLiteral("x=1"));
        // Edits by assistive tools are undone like the user's own.
        QTest::keySequence(input_, QKeySequence::Undo);
        // One Undo takes back only the setText made through the Value, not the three edits before
        // it.
        QCOMPARE(input_->text(), QStringLiteral("b=2&c=3"));
    }

    // Assistive tools are told of an edit by the characters it removed and
    // put in, where it did so, and where the caret ended. The events are
    // checked as the input makes them from its text's changes: Qt hands
    // events to a handler installed with QAccessible::installUpdateHandler()
    // only while the platform's accessibility is active, which on the
    // offscreen platform it never is (QAccessible::setActive() only tells
    // the activation observers).
    void accessibleEventsNameWhatChanged_data()
    {
        // The steps before the edit, from "a=1&b=2" with the caret at the
        // end, and the events of the edit.
        QTest::addColumn<QStringList>("before");
        // Each edit is named as a runStep step, and each event is written in the form describe()
        // produces.
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QStringList>("events");
        QTest::newRow("typing") << QStringList{"caret 3"} << "type x" << QStringList{"inserted at 3: \"x\", caret 4"};
        QTest::newRow("typing-over-a-selection")
            << QStringList{"select 2 3"} << "type x" << QStringList{"replaced at 2: \"1&b\" by \"x\", caret 3"};
        // Backspace at 3 removes the '1' at 2 and leaves the caret there.
        QTest::newRow("backspace") << QStringList{"caret 3"} << "backspace"
                                   << QStringList{"removed at 2: \"1\", caret 2"};
        QTest::newRow("backspace-over-a-surrogate-pair")
            << QStringList{"set-text a😀b", "caret 3"} << "backspace" << QStringList{"removed at 1: \"😀\", caret 1"};
        // Delete at 3 removes the '&' after the caret, and the caret stays at 3.
        QTest::newRow("delete") << QStringList{"caret 3"} << "delete" << QStringList{"removed at 3: \"&\", caret 3"};
        QTest::newRow("delete-a-selection")
            << QStringList{"select 5 -3"} << "delete" << QStringList{"removed at 2: \"1&b\", caret 2"};
        // With no steps before, the caret is at the end, 7, so the paste lands there and the caret
        // ends at 7 + 4 = 11.
        QTest::newRow("paste") << QStringList{} << "paste &c=3" << QStringList{"inserted at 7: \"&c=3\", caret 11"};
        QTest::newRow("paste-over-a-selection")
            << QStringList{"select 2 3"} << "paste PP" << QStringList{"replaced at 2: \"1&b\" by \"PP\", caret 4"};
        QTest::newRow("undo-paste-over-a-selection") << QStringList{"select 2 3", "paste PP"} << "undo"
                                                     << QStringList{"replaced at 2: \"PP\" by \"1&b\", caret 5"};
        QTest::newRow("redo-paste-over-a-selection") << QStringList{"select 2 3", "paste PP", "undo"} << "redo"
                                                     << QStringList{"replaced at 2: \"1&b\" by \"PP\", caret 4"};
        QTest::newRow("undo-typing") << QStringList{"type x", "type y"} << "undo"
                                     << QStringList{"removed at 7: \"xy\", caret 7"};
        QTest::newRow("redo-typing") << QStringList{"type x", "type y", "undo"} << "redo"
                                     << QStringList{"inserted at 7: \"xy\", caret 9"};
        QTest::newRow("undo-cut-and-typing") << QStringList{"select 2 3", "delete", "type x"} << "undo"
                                             << QStringList{"replaced at 2: \"x\" by \"1&b\", caret 5"};
        QTest::newRow("set-text") << QStringList{} << "set-text xyz"
                                  << QStringList{"replaced at 0: \"a=1&b=2\" by \"xyz\", caret 3"};
        QTest::newRow("set-text-on-empty")
            << QStringList{"set-text"} << "set-text xyz" << QStringList{"inserted at 0: \"xyz\", caret 3"};
        QTest::newRow("set-text-to-empty")
            << QStringList{} << "set-text" << QStringList{"removed at 0: \"a=1&b=2\", caret 0"};
        // Setting the same text reports no text change, only the caret's move from 3 to the end.
        QTest::newRow("set-text-unchanged") << QStringList{"caret 3"} << "set-text a=1&b=2" << QStringList{"caret 7"};
        QTest::newRow("caret-move") << QStringList{} << "caret 3" << QStringList{"caret 3"};
        // The selection event names its ends in ascending order, 2 to 5, even though the caret is
        // at 2.
        QTest::newRow("selection") << QStringList{} << "select 5 -3" << QStringList{"selected 2 to 5, caret 2"};
    }

    void accessibleEventsNameWhatChanged()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, edit);
        QFETCH(QStringList, events);
        // The edits run on this separate LineText, while input_ is passed as the object the events
        // are for.
        quorrel::LineText text;
        text.setText(QStringLiteral("a=1&b=2"));
        for (const QString& step : before) {
            runStep(text, step);
        }
        (void)text.takeChanges();
        // The changes of setText and of the steps before were drained just above, so the events
        // come from this edit alone.
        runStep(text, edit);
        QStringList described;
        for (const auto& event : quorrel::accessibleEditEvents(input_, text, text.takeChanges())) {
            described << describe(*event);
        }
        QCOMPARE(described, events);
    }

    // A key press in a text of 10 MB tells assistive tools of the one or two
    // characters it changed, not of the whole text.
    void accessibleEventsOfAKeyPressHoldOnlyItsCharacters_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<int>("removed");
        QTest::addColumn<int>("inserted");
        QTest::newRow("type") << QStringList{} << "type x" << 0 << 1;
        // An emoji is two UTF-16 units, so its insertion counts 2.
        QTest::newRow("type-a-surrogate-pair") << QStringList{} << "type 😀" << 0 << 2;
        // Selects the one character at 100, far from the caret in the middle; typing then replaces
        // it with one character.
        QTest::newRow("type-over-a-selection") << QStringList{"select 100 1"} << "type x" << 1 << 1;
        QTest::newRow("backspace") << QStringList{} << "backspace" << 1 << 0;
        QTest::newRow("delete") << QStringList{} << "delete" << 1 << 0;
        QTest::newRow("undo-typing") << QStringList{"type x"} << "undo" << 1 << 0;
        QTest::newRow("redo-typing") << QStringList{"type x", "undo"} << "redo" << 0 << 1;
    }

    void accessibleEventsOfAKeyPressHoldOnlyItsCharacters()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, edit);
        QFETCH(int, removed);
        QFETCH(int, inserted);
        const QString body = formBody(400'000);
        // The check makes sure the body is over eight million characters, so an event holding the
        // whole text could not pass the length counts.
        QVERIFY(body.size() > 8'000'000);
        quorrel::LineText text;
        text.setText(body);
        // The caret starts in the middle, so each edit happens far from both ends of the text.
        text.moveCursor(body.size() / 2, false);
        for (const QString& step : before) {
            runStep(text, step);
        }
        (void)text.takeChanges();
        // The earlier steps' changes were drained just above, so the events describe this edit
        // alone.
        runStep(text, edit);
        const auto events = quorrel::accessibleEditEvents(input_, text, text.takeChanges());
        // Each edit gives exactly one event: a replacement is one TextUpdated, not a removal plus
        // an insertion.
        QCOMPARE(events.size(), std::size_t{1});
        const QAccessibleTextCursorEvent& event = *events.front();
        QString textRemoved;
        QString textInserted;
        // Whichever of the three event kinds arrived, its removed and inserted texts are taken out
        // for the length checks. Any other type fails the QCOMPARE in the last branch.
        if (event.type() == QAccessible::TextInserted) {
            textInserted = static_cast<const QAccessibleTextInsertEvent&>(event).textInserted();
        } else if (event.type() == QAccessible::TextRemoved) {
            textRemoved = static_cast<const QAccessibleTextRemoveEvent&>(event).textRemoved();
        } else {
            QCOMPARE(event.type(), QAccessible::TextUpdated);
            textRemoved = static_cast<const QAccessibleTextUpdateEvent&>(event).textRemoved();
            textInserted = static_cast<const QAccessibleTextUpdateEvent&>(event).textInserted();
        }
        QCOMPARE(textRemoved.size(), removed);
        QCOMPARE(textInserted.size(), inserted);
        // The caret the event names must be the text's own caret after the edit.
        QCOMPARE(event.cursorPosition(), text.position());
    }

    void caretStaysInView_data()
    {
        QTest::addColumn<int>("items");
        QTest::addColumn<bool>("centred");
        // There are short bodies of 2 pairs and long ones of 300 and 400000. Each is left-aligned,
        // and all but the largest are also centred.
        QTest::newRow("short") << 2 << false;
        QTest::newRow("short-centred") << 2 << true;
        QTest::newRow("long") << 300 << false;
        QTest::newRow("long-centred") << 300 << true;
        QTest::newRow("10-mb") << 400'000 << false;
    }

    void caretStaysInView()
    {
        QFETCH(int, items);
        QFETCH(bool, centred);
        input_->setAlignment(centred ? Qt::AlignHCenter : Qt::AlignLeft);
        input_->setText(formBody(items));
        input_->setFocus();
        // Only the centre of the cursor rectangle is checked against the input's rectangle, so a
        // caret partly clipped at an edge still counts as in view.
        const auto caretInView = [&] { return input_->rect().contains(input_->cursorRect().center()); };
        QVERIFY(caretInView());
        QTest::keyClick(input_, Qt::Key_Home);
        QVERIFY(caretInView());
        // After Home, the first character must not be scrolled past the left edge.
        QVERIFY(input_->characterRect(0).left() >= 0);
        for (int i = 0; i < 120; ++i) {
            QTest::keyClick(input_, Qt::Key_Right);
        }
        QVERIFY(caretInView());
        QTest::keyClick(input_, Qt::Key_End);
        QVERIFY(caretInView());
        // Typing at the end makes the text longer than it was when End scrolled, and the caret
        // must follow.
        QTest::keyClicks(input_, QStringLiteral("&x=1"));
        QVERIFY(input_->text().endsWith(QStringLiteral("&x=1")));
        QVERIFY(caretInView());
        for (int i = 0; i < 40; ++i) {
            // Each press moves the caret one word left with Ctrl; 40 of them take it back through
            // the body.
            QTest::keyClick(input_, Qt::Key_Left, Qt::ControlModifier);
        }
        QVERIFY(caretInView());
    }

    void centredTextSitsInTheMiddle()
    {
        input_->setAlignment(Qt::AlignHCenter);
        input_->setText(QStringLiteral("&"));
        const QRect character = input_->characterRect(0);
        // The character's centre must lie within 3 pixels of the input's middle, 544 / 2 = 272.
        QVERIFY(std::abs(character.center().x() - input_->width() / 2) <= 3);
    }

    // The selection stays while the focus is elsewhere or the window is
    // inactive, and shows only while the input has the focus.
    void selectionShowsOnlyWithTheFocus()
    {
        input_->setText(QStringLiteral("a=1&b=2"));
        input_->setFocus();
        QTest::keySequence(input_, QKeySequence::SelectAll);
        // Select All, with the input focused, paints the highlight.
        QVERIFY(highlightedPixels(*input_) > 0);

        other_->setFocus();
        // With the focus on the button, nothing is painted in the highlight colour, yet the next
        // check finds the whole text still selected.
        QCOMPARE(highlightedPixels(*input_), 0);
        QCOMPARE(input_->lineText().selectedText(), QStringLiteral("a=1&b=2"));

        input_->setFocus();
        QVERIFY(highlightedPixels(*input_) > 0);

        // Showing and activating a second top-level window makes the test's window inactive.
        QWidget elsewhere;
        elsewhere.show();
        elsewhere.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
        // In the inactive window the highlight is not painted, but the selection is still held.
        QCOMPARE(highlightedPixels(*input_), 0);
        QCOMPARE(input_->lineText().selectedText(), QStringLiteral("a=1&b=2"));
    }

    void tabFocusSelectsEverythingAndInsertsNothing()
    {
        input_->setText(QStringLiteral("a=1"));
        // The caret at 1 shows that focus by Tab selects everything, rather than keeping the caret
        // where it was.
        input_->setCursorPosition(1);
        other_->setFocus();
        // Tab from the button moves focus to the input, the next widget in the window's focus
        // chain.
        QTest::keyClick(other_, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), input_);
        QCOMPARE(input_->lineText().selectedText(), QStringLiteral("a=1"));
        // Tab inside the input moves the focus on instead of inserting a tab character, as the
        // unchanged text shows.
        QTest::keyClick(input_, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), other_);
        QCOMPARE(input_->text(), QStringLiteral("a=1"));
    }

    void contextMenuOffersTheStandardActions()
    {
        // Paste is offered only with something to paste; a clipboard that the
        // window system empties later than asked would offer it.
        QApplication::clipboard()->clear();
        // QTRY_VERIFY polls until the clipboard reads as empty, or fails on its timeout.
        QTRY_VERIFY(QApplication::clipboard()->text().isEmpty());
        input_->setText(QStringLiteral("a=1"));
        // Selecting the first character gives Cut, Copy and Delete something to act on.
        input_->setSelection(0, 1);
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), input_->mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(input_, &event);
        // The menu is found as a child of the input once the event has been handled; findChild
        // returns the first QMenu child it meets.
        auto* menu = input_->findChild<QMenu*>();
        QVERIFY(menu != nullptr);
        QStringList enabled;
        QStringList disabled;
        for (QAction* action : menu->actions()) {
            // Separators are skipped. The shortcut after a tab and the '&' mnemonic markers are
            // stripped, so "&Copy\tCtrl+C" becomes "Copy".
            if (!action->isSeparator()) {
                (action->isEnabled() ? enabled : disabled) << action->text().section(u'\t', 0, 0).remove(u'&');
            }
        }
        QCOMPARE(enabled, (QStringList{"Cut", "Copy", "Delete", "Select All"}));
        // After only setText and setSelection, Undo and Redo are expected disabled; Paste is
        // disabled because the clipboard is empty.
        QCOMPARE(disabled, (QStringList{"Undo", "Redo", "Paste"}));
        // The last action is Select All, as the order above shows; triggering it selects the whole
        // "a=1".
        menu->actions().constLast()->trigger();
        QCOMPARE(input_->lineText().selectedText(), QStringLiteral("a=1"));
        // Closes the popup before cleanup() deletes the window.
        menu->close();
    }

    // Text that comes in from the clipboard or a drop keeps every character
    // it holds, a leading U+FEFF too: the UTF-8 bytes are read where they
    // are offered, as Qt's own reading of them drops it.
    void incomingTextKeepsEveryCharacter_data()
    {
        // The bytes offered under `format`, if any, and the text() beside them.
        QTest::addColumn<QString>("format");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("text");
        // A lower-case charset; a later row offers the same kind of bytes under capitals.
        const QString utf8 = QStringLiteral("text/plain;charset=utf-8");
        QTest::newRow("leading-bom") << utf8
                                     << QByteArray(
                                            "\xEF\xBB\xBF"
                                            "a=1")
                                     << QStringLiteral("a=1") << QStringLiteral("\uFEFFa=1");
        // Here text() is empty, so a paste can get the U+FEFF only from the bytes.
        QTest::newRow("only-a-bom") << utf8 << QByteArray("\xEF\xBB\xBF") << QString() << QStringLiteral("\uFEFF");
        QTest::newRow("two-boms") << utf8
                                  << QByteArray(
                                         "\xEF\xBB\xBF\xEF\xBB\xBF"
                                         "b")
                                  << QStringLiteral("\uFEFFb") << QStringLiteral("\uFEFF\uFEFFb");
        QTest::newRow("cut-short-at-the-end")
            << utf8 << QByteArray("a\xE4\xB8") << QStringLiteral("a\uFFFD\uFFFD") << QStringLiteral("a\uFFFD\uFFFD");
        QTest::newRow("charset-in-capitals") << QStringLiteral("text/plain;charset=UTF-8")
                                             << QByteArray(
                                                    "\xEF\xBB\xBF"
                                                    "d")
                                             << QStringLiteral("d") << QStringLiteral("\uFEFFd");
        // With no UTF-8 format offered, text() is used as it is and keeps its U+FEFF.
        QTest::newRow("plain-text-only") << QString() << QByteArray() << QStringLiteral("\uFEFFc=3")
                                         << QStringLiteral("\uFEFFc=3");
    }

    void incomingTextKeepsEveryCharacter()
    {
        QFETCH(QString, format);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, plain);
        QFETCH(QString, text);
        // Each call builds a new QMimeData, because the clipboard takes ownership of what it is
        // given, while the drop below needs one the test owns.
        const auto offered = [&] {
            auto* data = new QMimeData;
            data->setText(plain);
            if (!format.isEmpty()) {
                data->setData(format, bytes);
            }
            return data;
        };
        QApplication::clipboard()->setMimeData(offered());
        // The input is empty after init(), so the pasted text becomes the whole text.
        QTest::keySequence(input_, QKeySequence::Paste);
        QCOMPARE(input_->text(), text);

        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(5, 5), input_->mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(input_, &menuEvent);
        auto* menu = input_->findChild<QMenu*>();
        QVERIFY(menu != nullptr);
        const QList<QAction*> actions = menu->actions();
        // Paste must be enabled in every row, "only-a-bom" included, where text() is empty and
        // only the bytes hold a character.
        QVERIFY(std::any_of(actions.begin(), actions.end(), [](QAction* action) {
            return action->text().startsWith(QStringLiteral("&Paste")) && action->isEnabled();
        }));
        menu->close();

        // Emptied, so the dropped text is checked on its own.
        input_->setText(QString());
        const std::unique_ptr<QMimeData> dropped(offered());
        // The drag-enter comes first, as in a real drag, and the drop follows at the same point.
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, dropped.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(input_, &enter);
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, dropped.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(input_, &drop);
        QCOMPARE(input_->text(), text);
    }

    // Text copied out keeps a leading U+FEFF as plain text, which X11 hands
    // out as UTF8_STRING, and as UTF-8 bytes, which a reader like the one
    // above takes whole.
    void copiedTextKeepsALeadingBom()
    {
        // Select All and Copy put the whole text on the clipboard, its leading U+FEFF included.
        input_->setText(QStringLiteral("\uFEFFa=1"));
        QTest::keySequence(input_, QKeySequence::SelectAll);
        QTest::keySequence(input_, QKeySequence::Copy);
        const QMimeData* copied = QApplication::clipboard()->mimeData();
        // Both the plain format and the UTF-8 one must hold the BOM bytes before "a=1".
        QCOMPARE(copied->data(QStringLiteral("text/plain")), QByteArray("\xEF\xBB\xBF"
                                                                        "a=1"));
        QCOMPARE(copied->data(QStringLiteral("text/plain;charset=utf-8")), QByteArray("\xEF\xBB\xBF"
                                                                                      "a=1"));
        input_->setText(QString());
        // Pasting the copied data back goes through the reading tested above and must give the
        // same text.
        QTest::keySequence(input_, QKeySequence::Paste);
        QCOMPARE(input_->text(), QStringLiteral("\uFEFFa=1"));
    }

    void droppedTextIsInsertedAndSelected()
    {
        input_->setText(QStringLiteral("a=1&c=3"));
        QMimeData dropped;
        dropped.setText(QStringLiteral("b=2&"));
        // The top-left of character 4, the 'c', is moved 5 pixels down into the text line, so the
        // drop lands between '&' and 'c'.
        const QPointF at = input_->characterRect(4).topLeft() + QPointF(0, 5);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(input_, &enter);
        // The input must accept the drag of plain text before the drop is sent.
        QVERIFY(enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(input_, &drop);
        QCOMPARE(input_->text(), QStringLiteral("a=1&b=2&c=3"));
        // The dropped "b=2&" ends up selected, from 4 to 8.
        QCOMPARE(input_->lineText().selectedText(), QStringLiteral("b=2&"));
        QTest::keySequence(input_, QKeySequence::Undo);
        // One Undo removes the whole drop.
        QCOMPARE(input_->text(), QStringLiteral("a=1&c=3"));
    }
};

// QTEST_MAIN creates the application object and runs the private slots; the .moc include supplies
// the meta-object code for the Q_OBJECT class declared in this .cpp.
QTEST_MAIN(LineInputTest)
#include "line_input_test.moc"

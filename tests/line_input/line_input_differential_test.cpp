// LineInput against Qt's own line edit: the same random key presses, typed
// texts, clipboard actions and mouse clicks go to both, and after every
// step the text, the caret and the selection must be the same. Cut from the
// context menu, which no key reaches, is compared in a table of its own.
//
// Where the two differ on purpose, the difference is named here:
// - aim-at-characters: the two views scroll differently (by whole
//   characters here, by pixels there), so a click aims at the same
//   character in both, each at the x where it shows that character, not at
//   the same pixel, and a click that one input would take as the third of
//   a triple click and the other not is left out;
// - no-focus-changes: the selection is kept while LineInput lacks the focus,
//   where Qt's line edit drops it, so neither input takes the focus and a
//   click on one never takes it from the other (the widget tests cover
//   focus loss).
#include "line_input/line_input.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <random>

using quorrel::LineInput;

namespace {

// Pieces that random texts are made of: ASCII with word separators and
// spaces, Chinese, emoji (one made of several code points joined), and
// letters with combining marks.
const QStringList pieces = {
    QStringLiteral("a"),       QStringLiteral("Z"),
    QStringLiteral("7"),       QStringLiteral("="),
    QStringLiteral("&"),       QStringLiteral(" "),
    QStringLiteral("."),       QStringLiteral("\\"),
    QStringLiteral("中"),      QStringLiteral("参数"),
    QStringLiteral("😀"),       QStringLiteral("👨‍👩‍👧"),
    QStringLiteral("e\u0301"), QStringLiteral("a\u0308\u0323"),
    QStringLiteral("word"),    QStringLiteral("  "),
};

struct Key {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

const Key keys[] = {
    {"left", Qt::Key_Left, Qt::NoModifier},
    {"right", Qt::Key_Right, Qt::NoModifier},
    {"shift-left", Qt::Key_Left, Qt::ShiftModifier},
    {"shift-right", Qt::Key_Right, Qt::ShiftModifier},
    {"ctrl-left", Qt::Key_Left, Qt::ControlModifier},
    {"ctrl-right", Qt::Key_Right, Qt::ControlModifier},
    {"ctrl-shift-left", Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier},
    {"ctrl-shift-right", Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier},
    {"home", Qt::Key_Home, Qt::NoModifier},
    {"end", Qt::Key_End, Qt::NoModifier},
    {"shift-home", Qt::Key_Home, Qt::ShiftModifier},
    {"shift-end", Qt::Key_End, Qt::ShiftModifier},
    {"backspace", Qt::Key_Backspace, Qt::NoModifier},
    {"delete", Qt::Key_Delete, Qt::NoModifier},
    {"ctrl-backspace", Qt::Key_Backspace, Qt::ControlModifier},
    {"ctrl-delete", Qt::Key_Delete, Qt::ControlModifier},
    {"ctrl-a", Qt::Key_A, Qt::ControlModifier},
    {"ctrl-z", Qt::Key_Z, Qt::ControlModifier},
    {"ctrl-shift-z", Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier},
    {"ctrl-y", Qt::Key_Y, Qt::ControlModifier},
    {"ctrl-c", Qt::Key_C, Qt::ControlModifier},
    {"ctrl-x", Qt::Key_X, Qt::ControlModifier},
    {"ctrl-v", Qt::Key_V, Qt::ControlModifier},
    {"ctrl-k", Qt::Key_K, Qt::ControlModifier},
    {"tab", Qt::Key_Tab, Qt::ControlModifier},
};

// What an input shows of its state: text, caret and selection.
struct State {
    QString text;
    qsizetype cursor;
    qsizetype selectionStart;
    QString selected;

    bool operator==(const State&) const = default;
};

State stateOf(const LineInput& input)
{
    const quorrel::LineText& text = input.lineText();
    return {text.text(), text.position(), text.hasSelection() ? text.selectionStart() : -1, text.selectedText()};
}

State stateOf(const QLineEdit& edit)
{
    return {edit.text(), edit.cursorPosition(), edit.selectionStart(), edit.selectedText()};
}

QString describe(const State& state)
{
    return QStringLiteral("text \"%1\" (%2 characters), caret %3, selection from %4: \"%5\"")
        .arg(state.text.left(80))
        .arg(state.text.size())
        .arg(state.cursor)
        .arg(state.selectionStart)
        .arg(state.selected.left(80));
}

// Types `text` one key at a time, as a keyboard delivers it.
void typeText(QWidget* widget, const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = text.at(i).isHighSurrogate() ? 2 : 1;
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, text.mid(i, length), Qt::NoModifier);
        i += length - 1;
    }
}

// The action of `menu` whose title, less its shortcut, is `title`.
QAction* menuAction(const QMenu& menu, const QString& title)
{
    const QList<QAction*> actions = menu.actions();
    const auto found = std::find_if(actions.begin(), actions.end(),
                                    [&](QAction* action) { return action->text().section(u'\t', 0, 0) == title; });
    return found == actions.end() ? nullptr : *found;
}

// The x at which `positionAt` gives `position`, scanning the widget's width.
std::optional<int> xShowing(int width, qsizetype position, const std::function<qsizetype(int)>& positionAt)
{
    for (int x = 0; x < width; ++x) {
        if (positionAt(x) == position) {
            return x;
        }
    }
    return std::nullopt;
}

}  // namespace

class LineInputDifferentialTest : public QObject {
    Q_OBJECT

private:
    QWidget window_;
    LineInput* ours_ = nullptr;
    QLineEdit* theirs_ = nullptr;
    // The x at which each input shows one caret position.
    struct Xs {
        int ours;
        int theirs;
    };

    // Where the last double click hit each input. It opens a window for a
    // triple click in both, which closes when their timers' events are
    // delivered; the steps never run the event loop, so the window stays open
    // until waitOutTripleClick(), however long the steps take.
    std::optional<Xs> openDoubleClick_;

    // Whether a click at these x positions would be a triple click in one
    // input and not in the other.
    bool tripleInOnlyOne(Xs xs) const
    {
        if (!openDoubleClick_) {
            return false;
        }
        const int distance = QApplication::startDragDistance();
        return (std::abs(xs.ours - openDoubleClick_->ours) < distance) !=
               (std::abs(xs.theirs - openDoubleClick_->theirs) < distance);
    }

    int middle() const { return ours_->height() / 2; }

    // The x at which each input shows `position`, or nothing when one of
    // them does not show it.
    std::optional<Xs> xsShowing(qsizetype position) const
    {
        theirs_->repaint();
        const std::optional<int> ourX =
            xShowing(ours_->width(), position, [&](int x) { return ours_->positionAt(QPoint(x, middle())); });
        const std::optional<int> theirX = xShowing(theirs_->width(), position, [&](int x) {
            return qsizetype{theirs_->cursorPositionAt(QPoint(x, middle()))};
        });
        if (!ourX || !theirX) {
            return std::nullopt;
        }
        return Xs{*ourX, *theirX};
    }

    void clickBoth(Xs xs, Qt::KeyboardModifiers modifiers)
    {
        QTest::mouseClick(ours_, Qt::LeftButton, modifiers, QPoint(xs.ours, middle()));
        QTest::mouseClick(theirs_, Qt::LeftButton, modifiers, QPoint(xs.theirs, middle()));
    }

    void doubleClickBoth(Xs xs)
    {
        QTest::mouseDClick(ours_, Qt::LeftButton, Qt::NoModifier, QPoint(xs.ours, middle()));
        QTest::mouseDClick(theirs_, Qt::LeftButton, Qt::NoModifier, QPoint(xs.theirs, middle()));
        openDoubleClick_ = xs;
    }

    // Closes the triple click window in both inputs: sleeps past the double
    // click interval, twice over as a coarse timer may fire late, and then
    // delivers the timers' events, all now due.
    void waitOutTripleClick()
    {
        QTest::qSleep(2 * QApplication::doubleClickInterval());
        QCoreApplication::processEvents();
        openDoubleClick_.reset();
    }

    // Where the two inputs' states differ after `steps`, or an empty string.
    QString differenceAfter(const QStringList& steps) const
    {
        const State ourState = stateOf(*ours_);
        const State theirState = stateOf(*theirs_);
        if (ourState == theirState) {
            return {};
        }
        return QStringLiteral("after %1\nLineInput: %2\nQLineEdit: %3")
            .arg(steps.join(QStringLiteral(", ")), describe(ourState), describe(theirState));
    }

    QString randomText(std::mt19937& random, int pieceCount)
    {
        QString text;
        std::uniform_int_distribution<qsizetype> piece(0, pieces.size() - 1);
        for (int i = 0; i < pieceCount; ++i) {
            text += pieces.at(piece(random));
        }
        return text;
    }

    // Clicks both inputs on the character at a random caret position that
    // both show. Returns the step's name, or nothing when no position is
    // visible in both.
    std::optional<QString> clickSomewhere(std::mt19937& random)
    {
        std::uniform_int_distribution<int> anyX(0, ours_->width() - 1);
        const qsizetype position = ours_->positionAt(QPoint(anyX(random), middle()));
        const std::optional<Xs> xs = xsShowing(position);
        if (!xs || tripleInOnlyOne(*xs)) {
            return std::nullopt;
        }
        const int kind = std::uniform_int_distribution<int>(0, 2)(random);
        if (kind == 0) {
            clickBoth(*xs, Qt::NoModifier);
            return QStringLiteral("click at %1").arg(position);
        }
        if (kind == 1) {
            clickBoth(*xs, Qt::ShiftModifier);
            return QStringLiteral("shift-click at %1").arg(position);
        }
        doubleClickBoth(*xs);
        return QStringLiteral("double-click at %1").arg(position);
    }

private slots:
    void initTestCase()
    {
        window_.resize(600, 100);
        ours_ = new LineInput(&window_);
        ours_->setGeometry(0, 0, 544, 32);
        theirs_ = new QLineEdit(&window_);
        theirs_->setGeometry(0, 40, 544, 32);
        theirs_->setMaxLength(std::numeric_limits<int>::max());
        theirs_->setDragEnabled(true);
        ours_->setFocusPolicy(Qt::NoFocus);
        theirs_->setFocusPolicy(Qt::NoFocus);
        // Within a row no triple click window closes by itself; a short
        // interval makes the wait that closes one between rows short.
        QApplication::setDoubleClickInterval(25);
        window_.show();
        // Qt's line edit drops an unfocused selection when the window's
        // activation changes, so the window is active before the first step.
        QVERIFY(QTest::qWaitForWindowActive(&window_));
    }

    // Each row starts with no triple click window open, so that it runs
    // alone as it runs after the others.
    void init()
    {
        if (openDoubleClick_) {
            waitOutTripleClick();
        }
    }

    void sameStateAfterEveryStep_data()
    {
        QTest::addColumn<unsigned>("seed");
        QTest::addColumn<int>("initialPieces");
        for (unsigned seed = 1; seed <= 60; ++seed) {
            // Short texts that fit and texts of a few KB that scroll.
            const int initialPieces = seed % 3 == 0 ? 1500 : int(seed % 7);
            QTest::newRow(qPrintable(QStringLiteral("seed-%1").arg(seed))) << seed << initialPieces;
        }
    }

    void sameStateAfterEveryStep()
    {
        QFETCH(unsigned, seed);
        QFETCH(int, initialPieces);
        std::mt19937 random(seed);
        const QString initial = randomText(random, initialPieces);
        ours_->setText(initial);
        theirs_->setText(initial);
        QGuiApplication::clipboard()->setText(randomText(random, 3));
        QStringList steps{QStringLiteral("start with %1 characters").arg(initial.size())};
        std::uniform_int_distribution<int> kind(0, 9);
        std::uniform_int_distribution<std::size_t> anyKey(0, std::size(keys) - 1);
        for (int step = 0; step < 60; ++step) {
            const int chosen = kind(random);
            if (chosen < 2) {
                const QString typed = randomText(random, 2);
                typeText(ours_, typed);
                typeText(theirs_, typed);
                steps << QStringLiteral("type \"%1\"").arg(typed);
            } else if (chosen < 4) {
                const std::optional<QString> clicked = clickSomewhere(random);
                if (!clicked) {
                    continue;
                }
                steps << *clicked;
            } else {
                const Key& key = keys[anyKey(random)];
                QTest::keyClick(ours_, key.key, key.modifiers);
                QTest::keyClick(theirs_, key.key, key.modifiers);
                steps << QString::fromLatin1(key.name);
            }
            const QString difference = differenceAfter(steps);
            QVERIFY2(difference.isEmpty(), qPrintable(difference));
        }
    }

    // A click soon after a double click and near it selects everything; one
    // beyond the drag distance or after the double click interval places the
    // caret.
    void tripleClick_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<bool>("afterInterval");
        QTest::addColumn<bool>("selectsAll");
        QTest::newRow("in-place") << 0 << false << true;
        QTest::newRow("within-drag-distance") << QApplication::startDragDistance() - 1 << false << true;
        QTest::newRow("beyond-drag-distance") << QApplication::startDragDistance() << false << false;
        QTest::newRow("after-interval") << 0 << true << false;
    }

    void tripleClick()
    {
        QFETCH(int, offset);
        QFETCH(bool, afterInterval);
        QFETCH(bool, selectsAll);
        const QString text = QStringLiteral("alpha=1&beta=2&gamma=3");
        ours_->setText(text);
        theirs_->setText(text);
        const std::optional<Xs> xs = xsShowing(7);
        QVERIFY(xs);

        doubleClickBoth(*xs);
        QStringList steps{QStringLiteral("double-click at 7 of \"%1\"").arg(text)};
        if (afterInterval) {
            waitOutTripleClick();
            steps << QStringLiteral("wait");
        }
        clickBoth({xs->ours + offset, xs->theirs + offset}, Qt::NoModifier);
        steps << QStringLiteral("click %1 pixels to the right").arg(offset);
        const QString difference = differenceAfter(steps);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        QCOMPARE(theirs_->selectedText() == text, selectsAll);
    }

    // Cut, by its key or from the context menu, removes the selection as
    // Qt's line edit does, so the typing after it joins its undo step, and
    // an undo gives back the text, the selection and the caret alike.
    void cutUndoesAsOneStep_data()
    {
        QTest::addColumn<bool>("fromMenu");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("typed");
        QTest::newRow("key") << false << 2 << 3 << QString();
        QTest::newRow("key-backwards") << false << 5 << -3 << QString();
        QTest::newRow("key-then-typing") << false << 2 << 3 << QStringLiteral("x");
        QTest::newRow("key-backwards-then-typing") << false << 5 << -3 << QStringLiteral("xy");
        QTest::newRow("menu") << true << 2 << 3 << QString();
        QTest::newRow("menu-backwards") << true << 5 << -3 << QString();
        QTest::newRow("menu-then-typing") << true << 2 << 3 << QStringLiteral("x");
        QTest::newRow("menu-backwards-then-typing") << true << 5 << -3 << QStringLiteral("xy");
        QTest::newRow("menu-everything-then-typing") << true << 0 << 7 << QStringLiteral("x");
    }

    void cutUndoesAsOneStep()
    {
        QFETCH(bool, fromMenu);
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(QString, typed);
        const QString text = QStringLiteral("a=1&b=2");
        ours_->setText(text);
        theirs_->setText(text);
        ours_->setSelection(start, length);
        theirs_->setSelection(start, length);
        const QString selected = theirs_->selectedText();
        QStringList steps{QStringLiteral("select %1 from %2 of \"%3\"").arg(length).arg(start).arg(text)};

        if (fromMenu) {
            QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), ours_->mapToGlobal(QPoint(5, 5)));
            QCoreApplication::sendEvent(ours_, &event);
            const std::unique_ptr<QMenu> ourMenu(ours_->findChild<QMenu*>());
            QVERIFY(ourMenu != nullptr);
            QAction* ourCut = menuAction(*ourMenu, QStringLiteral("Cu&t"));
            QVERIFY(ourCut != nullptr);
            ourCut->trigger();
            QCOMPARE(QGuiApplication::clipboard()->text(), selected);
            const std::unique_ptr<QMenu> theirMenu(theirs_->createStandardContextMenu());
            QAction* theirCut = menuAction(*theirMenu, QStringLiteral("Cu&t"));
            QVERIFY(theirCut != nullptr);
            theirCut->trigger();
        } else {
            QTest::keySequence(ours_, QKeySequence::Cut);
            QCOMPARE(QGuiApplication::clipboard()->text(), selected);
            QTest::keySequence(theirs_, QKeySequence::Cut);
        }
        steps << (fromMenu ? QStringLiteral("cut from the menu") : QStringLiteral("cut by key"));
        QString difference = differenceAfter(steps);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));

        typeText(ours_, typed);
        typeText(theirs_, typed);
        steps << QStringLiteral("type \"%1\"").arg(typed);
        for (const QKeySequence::StandardKey key : {QKeySequence::Undo, QKeySequence::Redo, QKeySequence::Undo}) {
            QTest::keySequence(ours_, key);
            QTest::keySequence(theirs_, key);
            steps << (key == QKeySequence::Undo ? QStringLiteral("undo") : QStringLiteral("redo"));
            difference = differenceAfter(steps);
            QVERIFY2(difference.isEmpty(), qPrintable(difference));
        }
        QCOMPARE(ours_->text(), text);
    }
};

QTEST_MAIN(LineInputDifferentialTest)
#include "line_input_differential_test.moc"

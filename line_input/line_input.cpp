/*
 * A single-line text input that lays out and paints its own text, keeping the text, caret,
 * selection and undo history in `content_`. Edits from keys, mouse, input methods, drag and drop
 * and the context menu all run through `change`, which applies the edit and then restarts the
 * caret blink, scrolls the view to the caret, repaints, updates the input method and sends
 * accessibility events. For layout, only a `TextSlice` around `firstVisible_` is built, unless the
 * whole text fits the line. Input-method preedit text lives outside `content_`, in the `preedit*_`
 * fields, and is passed into every slice.
 */
#include "line_input/line_input.h"

#include "line_input/clipboard_text.h"
#include "line_input/line_input_accessible.h"
#include "line_input/mime_text.h"

#include <QAccessible>
#include <QDrag>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QTextCharFormat>

#include <algorithm>

namespace quorrel {
namespace {

// The gap between the frame's contents and the text, as in Qt's line edit.
constexpr int horizontalMargin = 2;
// Characters laid out before the first visible one, so that it is shaped
// with what precedes it.
constexpr qsizetype shapingMargin = 8;
// The first guess of how many characters fill the view, and the most that
// are ever laid out at once.
constexpr qsizetype firstSliceLength = 256;
// The slice grows through lengths 256, 1024, 4096 and 16384, so each search builds at most four
// layouts.
constexpr qsizetype longestSlice = qsizetype{1} << 14;
// The characters around the caret that input methods are told of.
constexpr qsizetype surroundingLength = 1024;

// `position` moved off the second half of a surrogate pair, towards the
// start of the text.
qsizetype pairStart(const QString& text, qsizetype position)
{
    // For example, position 5 on a low surrogate gives 4. Position 0 and the text's size are
    // returned as they are, and the bound check keeps `at` in range.
    return position > 0 && position < text.size() && text.at(position).isLowSurrogate() ? position - 1 : position;
}

// Whether a key's text goes into the input, as Qt's line edit decides.
bool isTextInput(const QKeyEvent& event)
{
    // No text, such as a bare modifier key, is never inserted.
    const QString text = event.text();
    if (text.isEmpty()) {
        return false;
    }
    const QChar c = text.at(0);
    // A format character is accepted before the modifiers are looked at, so it goes in even with
    // Ctrl held.
    if (c.category() == QChar::Other_Format) {
        return true;
    }
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    // Text typed with exactly Ctrl or Ctrl+Shift is refused; other combinations still reach the
    // character tests.
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ShiftModifier | Qt::ControlModifier)) {
        return false;
    }
    // A high surrogate counts only when its low half follows, so a character outside the basic
    // plane is taken as one pair.
    return c.isPrint() || c.category() == QChar::Other_PrivateUse ||
           (c.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate());
}

// Whether the desktop's key scheme is that of X11 desktops, where Left and
// Right with a selection go to its edge. Only that scheme binds a key to
// deleting the complete line.
bool stepsStopAtSelectionEdge()
{
    // Computed once per process, so a change of key scheme while running is not seen.
    static const bool x11 = !QKeySequence::keyBindings(QKeySequence::DeleteCompleteLine).isEmpty();
    return x11;
}

// Whether the platform has a selection clipboard, which is filled with selected text and pasted
// from with the middle button.
bool selectionIsSupported()
{
    return QGuiApplication::clipboard()->supportsSelection();
}

}  // namespace

// Input methods send their events and queries only to a widget with `WA_InputMethodEnabled`; drops
// are accepted for text dragged in.
LineInput::LineInput(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setBackgroundRole(QPalette::Base);
    setCursor(Qt::IBeamCursor);
    setAcceptDrops(true);
    LineInputAccessible::install();
}

void LineInput::setText(const QString& text)
{
    // `firstVisible_` is reset inside the edit so that `change`'s scroll starts from the beginning
    // of the new text rather than an old offset.
    change([&] {
        content_.setText(text);
        firstVisible_ = 0;
    });
}

void LineInput::setCursorPosition(qsizetype position)
{
    change([&] { content_.moveCursor(position, false); });
}

void LineInput::setSelection(qsizetype start, qsizetype length)
{
    change([&] { content_.setSelection(start, length); });
}

void LineInput::replaceText(qsizetype start, qsizetype length, const QString& text)
{
    change([&] { content_.replace(start, length, text); });
}

void LineInput::setAlignment(Qt::Alignment alignment)
{
    // The alignment matters only when the whole text fits; rescrolling and repainting apply it at
    // once.
    textAlignment_ = alignment;
    scrollToCursor();
    update();
}

template <typename Edit>
void LineInput::change(Edit edit)
{
    // The changes are taken straight after the edit, so the accessibility events describe only
    // this edit. Scrolling comes before the repaint so that painting uses the new `firstVisible_`.
    edit();
    const std::vector<LineText::Change> changes = content_.takeChanges();
    restartBlinking();
    scrollToCursor();
    update();
    updateMicroFocus();
    if (QAccessible::isActive()) {
        for (const auto& event : accessibleEditEvents(this, content_, changes)) {
            QAccessible::updateAccessibility(event.get());
        }
    }
}

// The caret is shown again after every edit or focus gain. It toggles every half flash time; for
// example, 1000 ms toggles every 500 ms. A flash time below 2, or no focus, stops the timer and
// leaves `caretShown_` true.
void LineInput::restartBlinking()
{
    caretShown_ = true;
    const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
    if (hasFocus() && flashTime >= 2) {
        blinkTimer_.start(flashTime / 2, this);
    } else {
        blinkTimer_.stop();
    }
}

void LineInput::initStyleOption(QStyleOptionFrame* option) const
{
    // The frame is described the way a line edit's is, so the style draws and sizes it like one.
    option->initFrom(this);
    option->rect = contentsRect();
    option->lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, option, this);
    option->midLineWidth = 0;
    option->state |= QStyle::State_Sunken;
    option->features = QStyleOptionFrame::None;
}

// The band the line of text takes: inside the frame, less the margins, one
// line high and centred vertically.
QRect LineInput::lineRect() const
{
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    const int lineHeight = fontMetrics().height();
    return {contents.x() + horizontalMargin, contents.y() + (contents.height() - lineHeight + 1) / 2,
            contents.width() - 2 * horizontalMargin, lineHeight};
}

TextSlice::Preedit LineInput::preedit() const
{
    // A position of -1 marks that there is no preedit; otherwise the preedit is shown at the
    // caret.
    return {preeditText_.isEmpty() ? -1 : content_.position(), preeditText_, preeditFormats_};
}

std::unique_ptr<TextSlice> LineInput::sliceFrom(qsizetype start, qreal width) const
{
    const QString& text = content_.text();
    // Up to eight characters before `start` are laid out for shaping but not counted in the width.
    // For example, start 1000 gives `from` 992, or 991 if 992 is a low surrogate.
    const qsizetype from = pairStart(text, std::max<qsizetype>(0, start - shapingMargin));
    std::unique_ptr<TextSlice> slice;
    for (qsizetype length = firstSliceLength;; length *= 4) {
        qsizetype end = std::min(text.size(), start + length);
        // An end inside the text is moved off a low surrogate so a pair is never split; the text's
        // own end is kept.
        end = end < text.size() ? pairStart(text, end) : end;
        slice = std::make_unique<TextSlice>(text, from, end, font(), preedit());
        // The slice is wide enough once the distance from `start` to `end` exceeds `width`. It
        // also stops at the end of the text, or at the longest slice even if still too narrow.
        if (end == text.size() || length >= longestSlice || slice->x(end) - slice->x(start) > width) {
            return slice;
        }
    }
}

std::unique_ptr<TextSlice> LineInput::sliceEndingAt(qsizetype end, qreal width) const
{
    const QString& text = content_.text();
    // Mirrors `sliceFrom`: the end, plus shaping margin, is fixed and the start moves back. The
    // width is measured to the caret at `end`, including any preedit before it.
    const qsizetype to = std::min(text.size(), end + shapingMargin);
    std::unique_ptr<TextSlice> slice;
    for (qsizetype length = firstSliceLength;; length *= 4) {
        const qsizetype from = pairStart(text, std::max<qsizetype>(0, end - length));
        slice = std::make_unique<TextSlice>(text, from, to < text.size() ? pairStart(text, to) : to, font(), preedit());
        if (from == 0 || length >= longestSlice || slice->x(end, preeditCaret_) - slice->x(from) > width) {
            return slice;
        }
    }
}

std::unique_ptr<TextSlice> LineInput::wholeTextIfItFits(int& widthUsed) const
{
    const int width = lineRect().width();
    // A text of more characters than twice the pixels cannot fit.
    if (content_.size() > 2 * qsizetype{width}) {
        return nullptr;
    }
    auto whole = std::make_unique<TextSlice>(content_.text(), 0, content_.size(), font(), preedit());
    // The width used is the rounded natural width plus one pixel. It is written even when the text
    // turns out too wide.
    widthUsed = qRound(whole->naturalWidth()) + 1;
    if (widthUsed > width) {
        return nullptr;
    }
    return whole;
}

std::unique_ptr<TextSlice> LineInput::visibleSlice(qreal& origin) const
{
    const QRect line = lineRect();
    int widthUsed = 0;
    std::unique_ptr<TextSlice> slice = wholeTextIfItFits(widthUsed);
    if (slice) {
        // Only centring is applied; any other horizontal alignment starts at the left edge. For
        // example, a line at x 4 and 100 wide, with 41 used, gives origin 4 + 29 = 33.
        const bool centred = (textAlignment_ & Qt::AlignHorizontal_Mask) == Qt::AlignHCenter;
        origin = line.x() + (centred ? (line.width() - widthUsed) / 2 : 0);
        return slice;
    }
    slice = sliceFrom(firstVisible_, line.width());
    // When scrolled, the origin is shifted so that `firstVisible_` lands on the line's left edge,
    // and alignment is ignored.
    origin = line.x() - slice->x(firstVisible_);
    return slice;
}

// The first visible character that puts the caret before `position` at the
// right edge of the view, or as far right as the text allows.
qsizetype LineInput::startShowingAtRightEdge(qsizetype position) const
{
    // One pixel is kept back so the caret at the right edge stays inside the line.
    const qreal width = lineRect().width() - 1;
    const std::unique_ptr<TextSlice> slice = sliceEndingAt(position, width);
    const qreal left = slice->x(position, preeditCaret_) - width;
    // If the caret is within `width` of the slice's start, that start is shown first. That start
    // is 0 when the text allows, or the farthest the longest slice reaches.
    if (left <= slice->x(slice->start())) {
        return slice->start();
    }
    // Capped at `position` so that the first visible character never lies past the caret.
    return std::min(slice->positionFrom(left), position);
}

// Moves the view as little as keeps the caret in it: a caret left of the
// view becomes the first visible character; a caret past the right edge is
// brought to that edge; a view that shows empty space after the end of the
// text is moved back to fill it.
void LineInput::scrollToCursor()
{
    const QRect line = lineRect();
    const qsizetype caret = content_.position();
    const qsizetype size = content_.size();
    int widthUsed = 0;
    // A zero-width line or a text that fits shows everything from the start.
    if (line.width() <= 0 || wholeTextIfItFits(widthUsed)) {
        firstVisible_ = 0;
        return;
    }
    if (caret < firstVisible_) {
        firstVisible_ = caret;
        return;
    }
    const std::unique_ptr<TextSlice> slice = sliceFrom(firstVisible_, line.width());
    const qreal left = slice->x(firstVisible_);
    // A caret past the laid-out slice is farther than the longest slice reaches, and so surely
    // beyond the view.
    if (caret > slice->end() || slice->x(caret, preeditCaret_) - left >= line.width()) {
        firstVisible_ = startShowingAtRightEdge(caret);
    } else if (firstVisible_ > 0 && slice->end() == size && slice->x(size, preeditCaret_) - left + 1 < line.width()) {
        firstVisible_ = startShowingAtRightEdge(size);
    }
}

QRect LineInput::cursorRect() const
{
    qreal origin = 0;
    const std::unique_ptr<TextSlice> slice = visibleSlice(origin);
    const QRect line = lineRect();
    const int x = qRound(origin + slice->x(content_.position(), preeditCaret_));
    const int width = style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this);
    // The rectangle reaches 5 pixels left of the caret and 4 right of its width, plus a pixel
    // below. The blink repaint uses it, so it covers the caret with a margin; for example, caret x
    // 50 and width 1 give 45 to 55.
    return {x - 5, line.y(), width + 9, line.height() + 1};
}

QRect LineInput::characterRect(qsizetype position) const
{
    qreal origin = 0;
    const std::unique_ptr<TextSlice> slice = visibleSlice(origin);
    // Characters outside the laid-out slice get an empty rectangle, as does the slice's end
    // position.
    if (position < slice->start() || position >= slice->end()) {
        return {};
    }
    const QRect line = lineRect();
    const qreal left = origin + slice->x(position);
    // The right side is the next cursor position, so a surrogate pair or cluster gets one
    // rectangle.
    const qreal right = origin + slice->x(content_.nextCursorPosition(position));
    return QRectF(left, line.y(), right - left, line.height()).toAlignedRect();
}

qsizetype LineInput::positionAt(const QPoint& point) const
{
    qreal origin = 0;
    const std::unique_ptr<TextSlice> slice = visibleSlice(origin);
    return slice->positionAt(point.x() - origin);
}

void LineInput::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    // The clip keeps scrolled text off the frame.
    painter.setClipRect(style()->subElementRect(QStyle::SE_LineEditContents, &panel, this));

    qreal origin = 0;
    const std::unique_ptr<TextSlice> slice = visibleSlice(origin);
    // The baseline stays where the widget's own font puts it, even when a
    // fallback font for some character is taller.
    const QPointF topLeft(origin, lineRect().y() - (slice->ascent() - fontMetrics().ascent()));
    painter.setPen(palette().color(QPalette::Text));
    QTextCharFormat highlight;
    highlight.setBackground(palette().brush(QPalette::Highlight));
    highlight.setForeground(palette().brush(QPalette::HighlightedText));
    const bool focused = hasFocus();
    // Without focus, the selection is passed as 0 to 0, so no highlight is drawn.
    slice->draw(painter, topLeft, focused ? content_.selectionStart() : 0, focused ? content_.selectionEnd() : 0,
                highlight);
    const int caretWidth = style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this);
    const bool caretWithSelection = style()->styleHint(QStyle::SH_BlinkCursorWhenTextSelected, &panel, this);
    // The caret is drawn only when focused and in its shown blink phase. It also needs the preedit
    // not to hide it, and either no selection or a style that shows the caret with a selection.
    if (focused && caretShown_ && !preeditHidesCaret_ && (!content_.hasSelection() || caretWithSelection)) {
        slice->drawCursor(painter, topLeft, content_.position(), preeditCaret_, caretWidth);
    }
    // While text is dragged over the input, a second caret marks where it would drop, with no
    // preedit offset.
    if (dropPosition_ >= 0) {
        slice->drawCursor(painter, topLeft, dropPosition_, 0, caretWidth);
    }
}

void LineInput::keyPressEvent(QKeyEvent* event)
{
    if (handleKey(event)) {
        // After any handled key, including plain caret moves, the selection clipboard is
        // refreshed. `copy` leaves it untouched when nothing is selected.
        if (selectionIsSupported()) {
            copy(QClipboard::Selection);
        }
        event->accept();
    } else if (isTextInput(*event)) {
        change([&] { content_.insert(event->text()); });
        event->accept();
    } else {
        event->ignore();
    }
}

// The keys of a line edit, in the order Qt's own line edit tries them.
// Returns false for a key that is not one of them.
bool LineInput::handleKey(QKeyEvent* event)
{
    using Key = QKeySequence::StandardKey;
    // A key may match several standard keys, so the order of the tests decides which action wins.
    const auto is = [event](Key key) { return event->matches(key); };
    if (is(Key::Undo)) {
        change([&] { content_.undo(); });
    } else if (is(Key::Redo)) {
        change([&] { content_.redo(); });
    } else if (is(Key::SelectAll)) {
        change([&] { content_.selectAll(); });
    } else if (is(Key::Copy)) {
        copy(QClipboard::Clipboard);
    } else if (is(Key::Paste)) {
        // Ctrl+Shift+Insert pastes from the selection clipboard; any other paste binding uses the
        // main clipboard.
        const bool primary =
            event->key() == Qt::Key_Insert && event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
        paste(primary ? QClipboard::Selection : QClipboard::Clipboard);
    } else if (is(Key::Cut)) {
        cut();
    } else if (is(Key::DeleteEndOfLine) || is(Key::DeleteCompleteLine)) {
        // The range to delete is selected first, from the caret or from 0, and `cut` then puts it
        // on the clipboard before deleting it.
        const qsizetype start = is(Key::DeleteEndOfLine) ? content_.position() : 0;
        change([&] { content_.setSelection(start, content_.size()); });
        cut();
    } else if (is(Key::MoveToStartOfLine) || is(Key::MoveToStartOfBlock)) {
        change([&] { content_.moveCursor(0, false); });
    } else if (is(Key::MoveToEndOfLine) || is(Key::MoveToEndOfBlock)) {
        change([&] { content_.moveCursor(content_.size(), false); });
    } else if (is(Key::SelectStartOfLine) || is(Key::SelectStartOfBlock)) {
        change([&] { content_.moveCursor(0, true); });
    } else if (is(Key::SelectEndOfLine) || is(Key::SelectEndOfBlock)) {
        change([&] { content_.moveCursor(content_.size(), true); });
    } else if (is(Key::MoveToNextChar) || is(Key::SelectNextChar)) {
        change([&] {
            // Under the X11 scheme, a step with a selection lands on the selection's edge, as the
            // helper's comment describes.
            content_.stepCharacter(
                {.forward = true, .extend = is(Key::SelectNextChar), .toSelectionEdge = stepsStopAtSelectionEdge()});
        });
    } else if (is(Key::MoveToPreviousChar) || is(Key::SelectPreviousChar)) {
        change([&] {
            content_.stepCharacter({.forward = false,
                                    .extend = is(Key::SelectPreviousChar),
                                    .toSelectionEdge = stepsStopAtSelectionEdge()});
        });
    } else if (is(Key::MoveToNextWord) || is(Key::SelectNextWord)) {
        change([&] { content_.stepWord(true, is(Key::SelectNextWord)); });
    } else if (is(Key::MoveToPreviousWord) || is(Key::SelectPreviousWord)) {
        change([&] { content_.stepWord(false, is(Key::SelectPreviousWord)); });
    } else if (is(Key::Delete)) {
        change([&] { content_.deleteForward(); });
    } else if (is(Key::DeleteEndOfWord)) {
        change([&] { content_.deleteWord(true); });
    } else if (is(Key::DeleteStartOfWord) ||
               (event->key() == Qt::Key_Backspace && event->modifiers() & Qt::ControlModifier)) {
        change([&] { content_.deleteWord(false); });
    } else if (event->key() == Qt::Key_Backspace) {
        // Backspace with any other modifiers, such as Shift, deletes backwards by one step.
        change([&] { content_.backspace(); });
    } else {
        return false;
    }
    return true;
}

void LineInput::copy(QClipboard::Mode mode) const
{
    // With no selection, the clipboard keeps its contents.
    if (content_.hasSelection()) {
        QGuiApplication::clipboard()->setMimeData(mimeDataFromText(content_.selectedText()), mode);
    }
}

void LineInput::cut()
{
    // Only a selection is cut. It is copied before `deleteForward` runs, so the clipboard holds
    // the text even though deleting changes it.
    if (!content_.hasSelection()) {
        return;
    }
    copy(QClipboard::Clipboard);
    change([&] { content_.deleteForward(); });
}

void LineInput::paste(QClipboard::Mode mode)
{
    // The text is read before the edit, and an empty paste still runs through `change`.
    const QString pasted = clipboardText(mode);
    change([&] { content_.insertSeparately(pasted); });
}

void LineInput::inputMethodEvent(QInputMethodEvent* event)
{
    change([&] {
        const QString& commit = event->commitString();
        const bool gettingInput =
            !commit.isEmpty() || event->preeditString() != preeditText_ || event->replacementLength() > 0;
        if (gettingInput && content_.hasSelection()) {
            content_.insert(QString());
        }
        // The replacement start is relative to the caret and clamped at 0. For example, caret 10,
        // start -3, length 3 and commit "é" replace characters 7 to 9.
        const qsizetype start = std::max<qsizetype>(0, content_.position() + event->replacementStart());
        if (!commit.isEmpty() || event->replacementLength() > 0) {
            content_.replace(start, event->replacementLength(), commit);
        }
        for (const QInputMethodEvent::Attribute& attribute : event->attributes()) {
            // Selection attributes are applied after the commit, so they refer to the updated
            // text.
            if (attribute.type == QInputMethodEvent::Selection) {
                content_.setSelection(attribute.start, attribute.length);
            }
        }
        preeditText_ = event->preeditString();
        // The preedit caret defaults to the preedit's end. A Cursor attribute moves it, and a zero
        // length hides the caret during painting.
        preeditCaret_ = preeditText_.size();
        preeditHidesCaret_ = false;
        preeditFormats_.clear();
        for (const QInputMethodEvent::Attribute& attribute : event->attributes()) {
            if (attribute.type == QInputMethodEvent::Cursor) {
                preeditCaret_ = attribute.start;
                preeditHidesCaret_ = attribute.length == 0;
            } else if (attribute.type == QInputMethodEvent::TextFormat) {
                const QTextCharFormat format = qvariant_cast<QTextFormat>(attribute.value).toCharFormat();
                // Only valid character formats are kept for drawing the preedit.
                if (format.isValid()) {
                    preeditFormats_.append({attribute.start, attribute.length, format});
                }
            }
        }
    });
    // All this runs inside `change`, so even a preedit-only update rescrolls and repaints, with
    // `preedit()` already reading the new values.
    event->accept();
}

QVariant LineInput::inputMethodQuery(Qt::InputMethodQuery query) const
{
    const qsizetype caret = content_.position();
    const qsizetype anchor = content_.anchor();
    const qsizetype surroundingStart =
        pairStart(content_.text(), std::max<qsizetype>(0, std::min(caret, anchor) - surroundingLength));
    const qsizetype surroundingEnd = std::min(content_.size(), std::max(caret, anchor) + surroundingLength);
    switch (query) {
        case Qt::ImEnabled:
            return isEnabled();
        case Qt::ImCursorRectangle:
        case Qt::ImAnchorRectangle:
            return cursorRect();
        case Qt::ImFont:
            return font();
        case Qt::ImCursorPosition:
            return static_cast<int>(caret - surroundingStart);
        case Qt::ImAnchorPosition:
            return static_cast<int>(anchor - surroundingStart);
        case Qt::ImSurroundingText:
            return content_.text().mid(surroundingStart, surroundingEnd - surroundingStart);
        case Qt::ImTextBeforeCursor:
            return content_.text().mid(surroundingStart, caret - surroundingStart);
        case Qt::ImTextAfterCursor:
            return content_.text().mid(caret, surroundingEnd - caret);
        case Qt::ImCurrentSelection:
            return content_.selectedText();
        case Qt::ImAbsolutePosition:
            // The absolute position is measured from the start of the whole text, not the
            // surrounding window.
            return static_cast<qlonglong>(caret);
        case Qt::ImReadOnly:
            return false;
        default:
            return QWidget::inputMethodQuery(query);
    }
}

void LineInput::mousePressEvent(QMouseEvent* event)
{
    pressPoint_ = event->position().toPoint();
    if (!preeditText_.isEmpty()) {
        // A pending preedit is committed first, so the click acts on committed text.
        QGuiApplication::inputMethod()->commit();
    }
    if (event->button() == Qt::RightButton) {
        // A right press only commits the preedit; the context menu event handles the rest.
        return;
    }
    // A press near the double-click point while the triple-click timer runs selects all.
    if (tripleClickTimer_.isActive() &&
        (pressPoint_ - tripleClickPoint_).manhattanLength() < QGuiApplication::styleHints()->startDragDistance()) {
        change([&] { content_.selectAll(); });
        return;
    }
    const bool extend = event->modifiers() & Qt::ShiftModifier;
    // A plain left press inside the selection starts the drag timer instead of moving the caret.
    // The drag begins when the timer fires or the mouse moves far enough.
    if (!extend && event->button() == Qt::LeftButton && content_.hasSelection()) {
        qreal origin = 0;
        const qsizetype under = visibleSlice(origin)->characterAt(pressPoint_.x() - origin);
        if (under >= content_.selectionStart() && under < content_.selectionEnd()) {
            dragTimer_.start(QGuiApplication::styleHints()->startDragTime(), this);
            return;
        }
    }
    const qsizetype position = positionAt(pressPoint_);
    change([&] { content_.moveCursor(position, extend); });
}

void LineInput::mouseMoveEvent(QMouseEvent* event)
{
    // Only a held left button selects or drags.
    if (!(event->buttons() & Qt::LeftButton)) {
        return;
    }
    const QPoint point = event->position().toPoint();
    if (dragTimer_.isActive()) {
        // Small moves while the drag timer runs neither drag nor select.
        if ((pressPoint_ - point).manhattanLength() > QGuiApplication::styleHints()->startDragDistance()) {
            startDrag();
        }
        return;
    }
    const qsizetype position = positionAt(point);
    // Dragging the mouse extends the selection from its anchor to the point.
    change([&] { content_.moveCursor(position, true); });
}

void LineInput::mouseReleaseEvent(QMouseEvent* event)
{
    // A release before the drag started collapses the selection, leaving the caret where it was.
    if (event->button() == Qt::LeftButton && dragTimer_.isActive()) {
        dragTimer_.stop();
        change([&] { content_.moveCursor(content_.position(), false); });
        return;
    }
    if (!selectionIsSupported()) {
        return;
    }
    if (event->button() == Qt::LeftButton) {
        // A left release puts any selection on the selection clipboard.
        copy(QClipboard::Selection);
    } else if (event->button() == Qt::MiddleButton) {
        // A middle release collapses the selection and pastes the selection clipboard at the
        // caret, not at the click point.
        change([&] { content_.moveCursor(content_.position(), false); });
        paste(QClipboard::Selection);
    }
}

void LineInput::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const QPoint point = event->position().toPoint();
    const qsizetype position = positionAt(point);
    change([&] { content_.selectWordAt(position); });
    // The triple-click window lasts one double-click interval from here, measured from this point.
    tripleClickTimer_.start(QGuiApplication::styleHints()->mouseDoubleClickInterval(), this);
    tripleClickPoint_ = point;
}

void LineInput::startDrag()
{
    dragTimer_.stop();
    auto* drag = new QDrag(this);
    drag->setMimeData(mimeDataFromText(content_.selectedText()));
    // `exec` runs the drag until it ends. A move to another target removes the text here; a move
    // within this input is finished by `dropEvent`.
    const Qt::DropAction action = drag->exec(Qt::CopyAction | Qt::MoveAction);
    if (action == Qt::MoveAction && drag->target() != this) {
        change([&] { content_.removeSelection(); });
    }
}

void LineInput::dragEnterEvent(QDragEnterEvent* event)
{
    // Entering is treated like moving, so acceptance and the drop marker follow the same rule.
    dragMoveEvent(event);
}

void LineInput::dragMoveEvent(QDragMoveEvent* event)
{
    // Data without text is not accepted and shows no drop marker.
    if (!event->mimeData()->hasText()) {
        return;
    }
    event->acceptProposedAction();
    dropPosition_ = positionAt(event->position().toPoint());
    update();
}

void LineInput::dragLeaveEvent(QDragLeaveEvent*)
{
    // -1 hides the drop marker.
    dropPosition_ = -1;
    update();
}

// A drop inserts the text at the drop point and selects it. Text moved
// within the input leaves its old place; dropped onto itself, nothing
// changes.
void LineInput::dropEvent(QDropEvent* event)
{
    dropPosition_ = -1;
    const QString dropped = textFromMimeData(event->mimeData());
    qsizetype position = positionAt(event->position().toPoint());
    const bool fromHere = event->source() == this;
    // A drop with no text, or this input's own text dropped within its own selection, changes
    // nothing apart from clearing the marker.
    if (dropped.isNull() ||
        (fromHere && position >= content_.selectionStart() && position <= content_.selectionEnd())) {
        update();
        return;
    }
    event->acceptProposedAction();
    change([&] {
        if (fromHere && event->dropAction() == Qt::MoveAction) {
            // A drop after the moved selection shifts left by the removed length. For example,
            // selection 2 to 5 dropped at 9 goes in at 6.
            if (position > content_.selectionEnd()) {
                position -= content_.selectionEnd() - content_.selectionStart();
            }
            content_.removeSelection();
        }
        content_.moveCursor(position, false);
        content_.insertSeparately(dropped);
        // The inserted text is selected, so it can be dragged again or replaced.
        content_.setSelection(position, dropped.size());
    });
}

void LineInput::contextMenuEvent(QContextMenuEvent* event)
{
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const auto add = [this, menu](const char* title, QKeySequence::StandardKey key, bool enabled, auto run) {
        // Titles are translated in the `QLineEdit` context, so Qt's own line edit translations
        // apply.
        QString text = QCoreApplication::translate("QLineEdit", title);
        // Each entry shows the platform's shortcut after a tab. Delete uses `UnknownKey`, so it
        // shows none.
        const QString shortcut = QKeySequence(key).toString(QKeySequence::NativeText);
        if (!shortcut.isEmpty()) {
            text += u'\t' + shortcut;
        }
        // The menu deletes itself on close, and its actions run later through these lambdas, so
        // each one goes through `change` itself.
        QAction* action = menu->addAction(text, this, run);
        action->setEnabled(enabled);
    };
    const bool selected = content_.hasSelection();
    add("&Undo", QKeySequence::Undo, content_.isUndoAvailable(), [this] { change([&] { content_.undo(); }); });
    add("&Redo", QKeySequence::Redo, content_.isRedoAvailable(), [this] { change([&] { content_.redo(); }); });
    menu->addSeparator();
    add("Cu&t", QKeySequence::Cut, selected, [this] { cut(); });
    add("&Copy", QKeySequence::Copy, selected, [this] { copy(QClipboard::Clipboard); });
    add("&Paste", QKeySequence::Paste, !clipboardText(QClipboard::Clipboard).isEmpty(),
        [this] { paste(QClipboard::Clipboard); });
    add("Delete", QKeySequence::UnknownKey, selected, [this] { change([&] { content_.removeSelection(); }); });
    menu->addSeparator();
    add("Select All", QKeySequence::SelectAll,
        content_.size() > 0 && content_.selectionEnd() - content_.selectionStart() < content_.size(),
        [this] { change([&] { content_.selectAll(); }); });
    // `popup` returns at once rather than waiting for a choice.
    menu->popup(event->globalPos());
}

void LineInput::focusInEvent(QFocusEvent* event)
{
    const Qt::FocusReason reason = event->reason();
    // Focus gained by Tab, Backtab or a shortcut selects all, unless a selection already exists; a
    // click keeps the caret.
    if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason) &&
        !content_.hasSelection()) {
        content_.selectAll();
    }
    restartBlinking();
    scrollToCursor();
    update();
    QWidget::focusInEvent(event);
}

void LineInput::focusOutEvent(QFocusEvent* event)
{
    // Painting checks focus, so the repaint drops the caret and the selection highlight.
    blinkTimer_.stop();
    update();
    QWidget::focusOutEvent(event);
}

void LineInput::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == blinkTimer_.timerId()) {
        // Only the caret's rectangle is repainted on each blink.
        caretShown_ = !caretShown_;
        update(cursorRect());
    } else if (event->timerId() == dragTimer_.timerId()) {
        // Holding the button on the selection until the timer fires starts the drag even without
        // movement.
        startDrag();
    } else if (event->timerId() == tripleClickTimer_.timerId()) {
        // The timer is stopped on its first timeout, so the triple-click window closes after one
        // interval.
        tripleClickTimer_.stop();
    } else {
        QWidget::timerEvent(event);
    }
}

void LineInput::changeEvent(QEvent* event)
{
    // Font and style changes alter the line rectangle and text widths, so the view is rescrolled
    // and repainted.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        scrollToCursor();
        update();
    }
    QWidget::changeEvent(event);
}

void LineInput::resizeEvent(QResizeEvent* event)
{
    // A new width can change what fits, so the view is rescrolled to keep the caret visible.
    scrollToCursor();
    QWidget::resizeEvent(event);
}

}  // namespace quorrel

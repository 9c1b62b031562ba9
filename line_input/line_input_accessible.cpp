/*
 * Presents LineInput to Qt's accessibility as an editable text, and builds the events that report
 * its edits. install() registers createInterface once; Qt then asks that factory for each
 * LineInput. Every query and edit goes through the widget's public methods, so edits from
 * assistive tools land in its undo history. Character positions are cast to int offsets.
 */
#include "line_input/line_input_accessible.h"

#include "line_input/line_input.h"

namespace quorrel {
namespace {

// Returns null for an object that is not a LineInput, or when the asked class name is not
// LineInput's own, so the query falls to Qt's other factories.
QAccessibleInterface* createInterface(const QString& className, QObject* object)
{
    auto* input = qobject_cast<LineInput*>(object);
    if (input == nullptr || className != QLatin1StringView(LineInput::staticMetaObject.className())) {
        return nullptr;
    }
    return new LineInputAccessible(input);
}

}  // namespace

LineInputAccessible::LineInputAccessible(LineInput* input) : QAccessibleWidget(input, QAccessible::EditableText)
{
}

void LineInputAccessible::install()
{
    // A function-local static runs the lambda only once, so repeated calls register the factory
    // one time.
    static const bool installed = [] {
        QAccessible::installFactory(createInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

LineInput* LineInputAccessible::input() const
{
    return static_cast<LineInput*>(widget());
}

void* LineInputAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // Casts to the base Qt asked for: with multiple inheritance each base has its own address, so
    // an unconverted `this` would be the wrong pointer.
    if (type == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface*>(this);
    }
    if (type == QAccessible::EditableTextInterface) {
        return static_cast<QAccessibleEditableTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

QString LineInputAccessible::text(QAccessible::Text type) const
{
    if (type == QAccessible::Value) {
        return input()->text();
    }
    return QAccessibleWidget::text(type);
}

void LineInputAccessible::setText(QAccessible::Text type, const QString& text)
{
    if (type == QAccessible::Value) {
        // Goes through replaceText, not setText, so the change is one undo step instead of wiping
        // the history.
        input()->replaceText(0, input()->text().size(), text);
    } else {
        QAccessibleWidget::setText(type, text);
    }
}

QAccessible::State LineInputAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = true;
    state.selectableText = true;
    state.multiLine = false;
    return state;
}

void LineInputAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    const LineText& text = input()->lineText();
    // Index 0 is the only selection; any other index, or no selection, reports the range 0 to 0.
    if (selectionIndex == 0 && text.hasSelection()) {
        *startOffset = static_cast<int>(text.selectionStart());
        *endOffset = static_cast<int>(text.selectionEnd());
    }
}

int LineInputAccessible::selectionCount() const
{
    return input()->lineText().hasSelection() ? 1 : 0;
}

void LineInputAccessible::addSelection(int startOffset, int endOffset)
{
    // With at most one selection, adding one replaces whatever was selected.
    setSelection(0, startOffset, endOffset);
}

void LineInputAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0) {
        input()->setCursorPosition(input()->cursorPosition());
    }
}

void LineInputAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex == 0) {
        // An end before the start gives a negative length, which selects backwards: offsets 7 to 3
        // become setSelection(7, -4).
        input()->setSelection(startOffset, endOffset - startOffset);
    }
}

int LineInputAccessible::cursorPosition() const
{
    return static_cast<int>(input()->cursorPosition());
}

void LineInputAccessible::setCursorPosition(int position)
{
    input()->setCursorPosition(position);
}

QString LineInputAccessible::text(int startOffset, int endOffset) const
{
    // The end offset becomes a length for mid: offsets 1 to 3 of "hello" give "el".
    return input()->text().mid(startOffset, endOffset - startOffset);
}

int LineInputAccessible::characterCount() const
{
    return static_cast<int>(input()->text().size());
}

QRect LineInputAccessible::characterRect(int offset) const
{
    const QRect rectangle = input()->characterRect(offset);
    // Adds the widget's screen origin to turn widget coordinates into screen coordinates; a
    // character out of view stays an empty rectangle.
    return rectangle.isEmpty() ? QRect() : rectangle.translated(input()->mapToGlobal(QPoint(0, 0)));
}

int LineInputAccessible::offsetAtPoint(const QPoint& point) const
{
    const QPoint local = input()->mapFromGlobal(point);
    // A screen point outside the widget has no offset and gives -1.
    return input()->rect().contains(local) ? static_cast<int>(input()->positionAt(local)) : -1;
}

// The view follows the caret, so moving it to both ends brings the range
// into view.
void LineInputAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    input()->setCursorPosition(endIndex);
    input()->setCursorPosition(startIndex);
}

QString LineInputAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    // One empty attribute run covers the whole text, whatever the offset.
    Q_UNUSED(offset);
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

void LineInputAccessible::deleteText(int startOffset, int endOffset)
{
    // Each of these edits is one replaceText call, one undo step, with end minus start as the
    // length.
    input()->replaceText(startOffset, endOffset - startOffset, QString());
}

void LineInputAccessible::insertText(int offset, const QString& text)
{
    input()->replaceText(offset, 0, text);
}

void LineInputAccessible::replaceText(int startOffset, int endOffset, const QString& text)
{
    input()->replaceText(startOffset, endOffset - startOffset, text);
}

std::vector<std::unique_ptr<QAccessibleTextCursorEvent>> accessibleEditEvents(
    QObject* input, const LineText& text, const std::vector<LineText::Change>& changes)
{
    // Every event carries the caret where the whole edit left it, not where it stood after each
    // change.
    const auto caret = static_cast<int>(text.position());
    std::vector<std::unique_ptr<QAccessibleTextCursorEvent>> events;
    for (const LineText::Change& change : changes) {
        const auto position = static_cast<int>(change.position);
        // The change picks the event: only inserted text, only removed text, or both as one
        // update; typing "x" over "ab" at 2 gives one update at 2.
        if (change.removed.isEmpty()) {
            events.push_back(std::make_unique<QAccessibleTextInsertEvent>(input, position, change.inserted));
        } else if (change.inserted.isEmpty()) {
            events.push_back(std::make_unique<QAccessibleTextRemoveEvent>(input, position, change.removed));
        } else {
            events.push_back(
                std::make_unique<QAccessibleTextUpdateEvent>(input, position, change.removed, change.inserted));
        }
        events.back()->setCursorPosition(caret);
    }
    if (!events.empty()) {
        return events;
    }
    if (text.hasSelection()) {
        events.push_back(std::make_unique<QAccessibleTextSelectionEvent>(input, static_cast<int>(text.selectionStart()),
                                                                         static_cast<int>(text.selectionEnd())));
        events.back()->setCursorPosition(caret);
    } else {
        events.push_back(std::make_unique<QAccessibleTextCursorEvent>(input, caret));
    }
    return events;
}

}  // namespace quorrel

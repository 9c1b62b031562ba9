// The accessible text interface of LineInput, so that screen readers and
// other assistive tools read, move through and edit its text, and the events
// that tell them of its edits.
#pragma once

#include "line_input/line_text.h"

#include <QAccessibleWidget>

#include <memory>
#include <vector>

namespace quorrel {

class LineInput;

// An editable text, as Qt's line edit presents itself: its value is the
// whole text, offsets are character positions, and edits go through the
// input's own undo history.
class LineInputAccessible : public QAccessibleWidget,
                            public QAccessibleTextInterface,
                            public QAccessibleEditableTextInterface {
public:
    explicit LineInputAccessible(LineInput* input);

    // Makes Qt's accessibility create this interface for every LineInput.
    static void install();

    void* interface_cast(QAccessible::InterfaceType type) override;
    [[nodiscard]] QString text(QAccessible::Text type) const override;
    void setText(QAccessible::Text type, const QString& text) override;
    [[nodiscard]] QAccessible::State state() const override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    [[nodiscard]] int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    [[nodiscard]] int cursorPosition() const override;
    void setCursorPosition(int position) override;
    [[nodiscard]] QString text(int startOffset, int endOffset) const override;
    [[nodiscard]] int characterCount() const override;
    [[nodiscard]] QRect characterRect(int offset) const override;
    [[nodiscard]] int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    [[nodiscard]] QString attributes(int offset, int* startOffset, int* endOffset) const override;

    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    [[nodiscard]] LineInput* input() const;
};

// The events that tell assistive tools of one edit of `input`: `text` is its
// text after the edit and `changes` what the edit changed, as
// LineText::takeChanges() gives them. For each change in order, an insertion,
// a removal or a replacement that holds only the characters it names, with
// the caret where the edit left it; with no change, one event of the
// selection, or of the caret when nothing is selected.
[[nodiscard]] std::vector<std::unique_ptr<QAccessibleTextCursorEvent>> accessibleEditEvents(
    QObject* input, const LineText& text, const std::vector<LineText::Change>& changes);

}  // namespace quorrel

// LineText: the text of a one-line input with its caret, selection and undo
// history, without any layout or painting.
#pragma once

#include <QString>

#include <algorithm>
#include <vector>

namespace quorrel {

// Every operation costs time in proportion to the characters it inserts,
// removes or steps over, never to the length of the whole text: character
// and word steps look only at the characters around the caret, and the undo
// history keeps runs of edits, not one entry per character.
//
// The editing rules are those of Qt's own line edit on X11: a character step
// moves over a whole grapheme cluster (an emoji or a letter with its
// combining marks), Backspace removes one code point, a word step skips the
// punctuation or the word at the caret and then the spaces after it, and
// one undo takes back a run of typing, a run of deletions or one paste.
class LineText {
public:
    [[nodiscard]] const QString& text() const { return content_; }
    [[nodiscard]] qsizetype size() const { return content_.size(); }
    // The caret, 0 to size(): the end of the selection that moves.
    [[nodiscard]] qsizetype position() const { return caret_; }
    // The end of the selection that stays where the selection started;
    // position() when nothing is selected.
    [[nodiscard]] qsizetype anchor() const { return selectionAnchor_; }
    [[nodiscard]] bool hasSelection() const { return selectionAnchor_ != caret_; }
    // The selected range [selectionStart(), selectionEnd()), the anchor and
    // the caret in text order. Both are the caret when nothing is selected.
    [[nodiscard]] qsizetype selectionStart() const { return std::min(selectionAnchor_, caret_); }
    [[nodiscard]] qsizetype selectionEnd() const { return std::max(selectionAnchor_, caret_); }
    [[nodiscard]] QString selectedText() const;

    // Replaces the whole text and forgets the undo history; the caret goes
    // to the end and nothing is selected.
    void setText(const QString& text);

    // Moves the caret to `position` (clamped to the text); with `extend` the
    // anchor stays and the selection runs from it to the caret, else the
    // selection is dropped.
    void moveCursor(qsizetype position, bool extend);
    // How a character step moves the caret: towards the end (`forward`) or
    // the start; with `extend` the anchor stays, else the selection is
    // dropped. With `toSelectionEdge` and without `extend`, a selection is
    // dropped and the caret goes to its edge instead of stepping, as on X11
    // desktops.
    struct CharacterStep {
        bool forward;
        bool extend;
        bool toSelectionEdge;
    };
    // Moves the caret one grapheme cluster as `step` says.
    void stepCharacter(CharacterStep step);
    void stepWord(bool forward, bool extend);
    // Selects `length` characters from `start` (clamped to the text), the
    // anchor at `start` and the caret at the far end; a negative length
    // selects backwards. A length of 0 puts the caret at `start`. Not an
    // undo boundary.
    void setSelection(qsizetype start, qsizetype length);
    void selectAll();
    // Selects the word under `position`, without the spaces after it.
    void selectWordAt(qsizetype position);

    // Puts `text` in place of the selection, or at the caret.
    void insert(const QString& text);
    // Inserts `text` as an undo step of its own, as a paste is.
    void insertSeparately(const QString& text);
    // Removes the selection, or the code point before the caret.
    void backspace();
    // Removes the selection, or the grapheme cluster after the caret.
    void deleteForward();
    // Extends the selection (or makes one from the caret) by one word step
    // and removes it.
    void deleteWord(bool forward);
    // Removes the selection as an undo step of its own.
    void removeSelection();
    // Replaces `length` characters at `start` with `text`, the caret ending
    // after the new text; for input methods and assistive tools.
    void replace(qsizetype start, qsizetype length, const QString& text);

    // One change to the text: `removed` taken out at `position` and
    // `inserted` put in its place.
    struct Change {
        qsizetype position;
        QString removed;
        QString inserted;
    };
    // The changes made to the text since the last call, in order, and
    // forgets them. Each holds only the characters that changed: a key press
    // gives one or two characters whatever the length of the text, a paste
    // or typing over a selection and their undo one change, setText one
    // change of the whole text (none when the text stays the same). Kept
    // until taken, so the owner takes them after every edit.
    [[nodiscard]] std::vector<Change> takeChanges();

    [[nodiscard]] bool isUndoAvailable() const { return undoState_ > 0; }
    [[nodiscard]] bool isRedoAvailable() const { return undoState_ < history_.size(); }
    void undo();
    void redo();

    // The caret position after one grapheme cluster or one word step from
    // `position`.
    [[nodiscard]] qsizetype nextCursorPosition(qsizetype position) const;
    [[nodiscard]] qsizetype previousCursorPosition(qsizetype position) const;
    [[nodiscard]] qsizetype nextWordPosition(qsizetype position) const;
    [[nodiscard]] qsizetype previousWordPosition(qsizetype position) const;

private:
    // The kinds of edit, in the order that decides where one undo step ends.
    enum class EditKind { Separator, Insert, Remove, Delete, RemoveSelection, DeleteSelection, SetSelection };

    // A run of edits of one kind. `text` holds the characters that the run
    // took out of the text: removed ones, or inserted ones once undone. A
    // SetSelection or a Separator keeps the caret in `position` and the
    // anchor in `anchor`.
    struct Edit {
        EditKind kind;
        qsizetype position;
        qsizetype length = 0;
        QString text;
        qsizetype anchor = 0;
    };

    void separate() { separatorPending_ = true; }
    void deselect() { selectionAnchor_ = caret_; }
    // Puts the caret at `position` with nothing selected.
    void placeCaret(qsizetype position) { selectionAnchor_ = caret_ = position; }
    void addEdit(Edit edit);
    void recordChange(qsizetype position, const QString& removed, const QString& inserted);
    void insertAtCursor(const QString& text);
    void removeAtCursor(qsizetype length, EditKind kind);
    void removeSelectedText();
    void undoEdit(Edit& edit);
    void redoEdit(Edit& edit);

    QString content_;
    qsizetype caret_ = 0;
    qsizetype selectionAnchor_ = 0;
    std::vector<Change> changes_;
    std::vector<Edit> history_;
    std::size_t undoState_ = 0;
    bool separatorPending_ = false;
};

}  // namespace quorrel

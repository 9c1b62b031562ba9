/*
 * Implements LineText's caret moves, editing and undo. Edits other than setText go through
 * insertAtCursor, removeAtCursor or removeSelectedText, which first add an entry to history_ with
 * addEdit and a change to changes_ with recordChange, then change content_ and the caret.
 * separate() only sets a flag, which addEdit turns into a Separator entry before the next edit.
 * undo and redo walk history_ from undoState_, replaying entries with undoEdit and redoEdit, which
 * record changes too.
 */
#include "line_input/line_text.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <utility>

namespace quorrel {
namespace {

// How far around a position the grapheme rules look. A cluster longer than
// this (no real text has one) is stepped through in pieces.
constexpr qsizetype clusterContext = 64;

// Characters that end a word step by themselves: ASCII punctuation but "_",
// as in Qt's own line edit.
bool isWordSeparator(QChar c)
{
    switch (c.unicode()) {
        case '.':
        case ',':
        case '?':
        case '!':
        case '@':
        case '#':
        case '$':
        case ':':
        case ';':
        case '-':
        case '<':
        case '>':
        case '[':
        case ']':
        case '(':
        case ')':
        case '{':
        case '}':
        case '=':
        case '/':
        case '+':
        case '%':
        case '&':
        case '^':
        case '*':
        case '\'':
        case '"':
        case '`':
        case '~':
        case '|':
        case '\\':
            return true;
        default:
            return false;
    }
}

// Control characters are shown as spaces, so they count as spaces too.
bool isSpace(QChar c)
{
    // Everything below U+0020 counts, tab included, besides what QChar calls space.
    return c.unicode() < 0x20 || c.isSpace();
}

// The grapheme cluster boundary after (`forward`) or before `position`,
// found among the characters around it.
qsizetype clusterBoundary(const QString& text, qsizetype position, bool forward)
{
    // The window starts clusterContext characters back, one earlier if that lands on the low half
    // of a surrogate pair, so the pair stays whole.
    qsizetype start = std::max<qsizetype>(0, position - clusterContext);
    if (start > 0 && text.at(start).isLowSurrogate()) {
        --start;
    }
    const qsizetype end = std::min(text.size(), position + clusterContext);
    // The finder sees only the window, so the cost doesn't grow with the text: for position 100 in
    // 200 characters it looks at 36 to 164, starting 64 inside.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.constData() + start, end - start);
    finder.setPosition(position - start);
    const qsizetype found = forward ? finder.toNextBoundary() : finder.toPreviousBoundary();
    // No boundary inside the window means a cluster longer than it; the window's edge is returned
    // so the step still moves.
    if (found < 0) {
        return forward ? end : start;
    }
    return start + found;
}

}  // namespace

QString LineText::selectedText() const
{
    return hasSelection() ? content_.mid(selectionStart(), selectionEnd() - selectionStart()) : QString();
}

void LineText::setText(const QString& text)
{
    if (text != content_) {
        recordChange(0, content_, text);
    }
    content_ = text;
    placeCaret(content_.size());
    history_.clear();
    undoState_ = 0;
}

qsizetype LineText::nextCursorPosition(qsizetype position) const
{
    // At the end or outside the text the position comes back unchanged, so deleteForward at the
    // end gets length 0 and removes nothing.
    if (position < 0 || position >= size()) {
        return position;
    }
    return clusterBoundary(content_, position, true);
}

qsizetype LineText::previousCursorPosition(qsizetype position) const
{
    if (position <= 0 || position > size()) {
        return position;
    }
    return clusterBoundary(content_, position, false);
}

qsizetype LineText::nextWordPosition(qsizetype position) const
{
    const qsizetype end = size();
    if (position < 0 || position >= end) {
        return position;
    }
    // In "foo.bar baz": from 0 the word "foo" is skipped to 3; from 3 the "." to 4; from 4 "bar"
    // and the space after it to 8.
    if (isWordSeparator(content_.at(position))) {
        ++position;
        while (position < end && isWordSeparator(content_.at(position))) {
            ++position;
        }
    } else {
        while (position < end && !isSpace(content_.at(position)) && !isWordSeparator(content_.at(position))) {
            ++position;
        }
    }
    while (position < end && isSpace(content_.at(position))) {
        ++position;
    }
    return position;
}

qsizetype LineText::previousWordPosition(qsizetype position) const
{
    if (position <= 0 || position > size()) {
        return position;
    }
    // Spaces come first going back: in "foo.bar baz", from 8 the space is skipped to 7, then "bar"
    // back to 4.
    while (position > 0 && isSpace(content_.at(position - 1))) {
        --position;
    }
    if (position > 0 && isWordSeparator(content_.at(position - 1))) {
        --position;
        while (position > 0 && isWordSeparator(content_.at(position - 1))) {
            --position;
        }
    } else {
        while (position > 0 && !isSpace(content_.at(position - 1)) && !isWordSeparator(content_.at(position - 1))) {
            --position;
        }
    }
    return position;
}

void LineText::moveCursor(qsizetype position, bool extend)
{
    position = std::clamp<qsizetype>(position, 0, size());
    // Only a caret that really moves ends the current run, so the next edit starts a new undo
    // step.
    if (position != caret_) {
        separate();
    }
    caret_ = position;
    if (!extend) {
        deselect();
    }
}

void LineText::stepCharacter(CharacterStep step)
{
    if (step.toSelectionEdge && hasSelection() && !step.extend) {
        moveCursor(step.forward ? selectionEnd() : selectionStart(), false);
        return;
    }
    moveCursor(step.forward ? nextCursorPosition(caret_) : previousCursorPosition(caret_), step.extend);
}

void LineText::stepWord(bool forward, bool extend)
{
    moveCursor(forward ? nextWordPosition(caret_) : previousWordPosition(caret_), extend);
}

void LineText::setSelection(qsizetype start, qsizetype length)
{
    // No separate(), so not an undo boundary. The caret end is clamped after adding the length:
    // start 5 with length -10 selects from 5 back to 0.
    start = std::clamp<qsizetype>(start, 0, size());
    selectionAnchor_ = start;
    caret_ = std::clamp<qsizetype>(start + length, 0, size());
}

void LineText::selectAll()
{
    // placeCaret puts both ends at 0, then the extending move keeps the anchor there.
    placeCaret(0);
    moveCursor(size(), true);
}

void LineText::selectWordAt(qsizetype position)
{
    // Looking back from one past `position` finds the start of the word holding it. In "foo bar"
    // at 3 (the space): start 0, next step 4, and the trim drops the space, selecting "foo".
    const qsizetype next = std::min(position + 1, size());
    const qsizetype start = previousWordPosition(next);
    moveCursor(start, false);
    qsizetype end = nextWordPosition(start);
    while (end > position && content_.at(end - 1).isSpace()) {
        --end;
    }
    moveCursor(end, true);
}

void LineText::insert(const QString& text)
{
    removeSelectedText();
    insertAtCursor(text);
}

void LineText::insertSeparately(const QString& text)
{
    // An empty paste with nothing selected would change nothing, so it is dropped.
    if (text.isEmpty() && !hasSelection()) {
        return;
    }
    // Separators on both sides keep this insertion out of the typing runs around it.
    separate();
    insert(text);
    separate();
}

void LineText::backspace()
{
    if (hasSelection()) {
        removeSelectedText();
    } else if (caret_ > 0) {
        // A surrogate pair goes as a whole, but a combining mark before the caret goes by itself,
        // not its cluster.
        const bool pair =
            caret_ > 1 && content_.at(caret_ - 1).isLowSurrogate() && content_.at(caret_ - 2).isHighSurrogate();
        placeCaret(caret_ - (pair ? 2 : 1));
        // Remove runs grow backwards in addEdit, so backspaces in a row undo as one step.
        removeAtCursor(pair ? 2 : 1, EditKind::Remove);
    }
}

void LineText::deleteForward()
{
    if (hasSelection()) {
        removeSelectedText();
    } else {
        removeAtCursor(nextCursorPosition(caret_) - caret_, EditKind::Delete);
    }
}

void LineText::deleteWord(bool forward)
{
    // An existing selection is extended by the word step, not replaced.
    stepWord(forward, true);
    if (hasSelection()) {
        removeSelectedText();
    }
}

void LineText::removeSelection()
{
    if (!hasSelection()) {
        return;
    }
    removeSelectedText();
    // The separator after it keeps typing that follows out of this removal's undo step.
    separate();
}

void LineText::replace(qsizetype start, qsizetype length, const QString& text)
{
    // The length is clamped to what remains after `start`. Selecting and then inserting makes
    // removal and insertion join into one change in recordChange.
    start = std::clamp<qsizetype>(start, 0, size());
    setSelection(start, std::clamp<qsizetype>(length, 0, size() - start));
    insert(text);
}

std::vector<LineText::Change> LineText::takeChanges()
{
    return std::exchange(changes_, {});
}

void LineText::undo()
{
    if (!isUndoAvailable()) {
        return;
    }
    deselect();
    // Separators are passed over here; they end a step only as the earlier entry seen below.
    while (undoState_ > 0) {
        Edit& edit = history_[--undoState_];
        if (edit.kind == EditKind::Separator) {
            continue;
        }
        undoEdit(edit);
        if (undoState_ > 0) {
            const EditKind next = history_[undoState_ - 1].kind;
            // Stops when the earlier entry differs and is a separator or plain typing or deleting,
            // unless a selection entry was undone and the earlier one is no separator. Typing over
            // a selection leaves Separator, SetSelection, RemoveSelection, Insert: one undo takes
            // back the last three, restoring the selection.
            if (next != edit.kind && next < EditKind::RemoveSelection &&
                (edit.kind < EditKind::RemoveSelection || next == EditKind::Separator)) {
                break;
            }
        }
    }
}

void LineText::redo()
{
    if (!isRedoAvailable()) {
        return;
    }
    deselect();
    while (undoState_ < history_.size()) {
        Edit& edit = history_[undoState_++];
        redoEdit(edit);
        if (undoState_ < history_.size()) {
            const EditKind next = history_[undoState_].kind;
            // After a selection entry the step runs on to the next separator, which is redone too,
            // restoring its saved caret; the step then ends before the next edit.
            if (next != edit.kind && edit.kind < EditKind::RemoveSelection && next != EditKind::Separator &&
                (next < EditKind::RemoveSelection || edit.kind == EditKind::Separator)) {
                break;
            }
        }
    }
}

// Appends `edit` to the history, dropping whatever was undone, after a
// separator when one is pending. An edit that continues the run before it
// joins that run.
void LineText::addEdit(Edit edit)
{
    // Entries past undoState_ were undone; dropping them means a new edit ends redo.
    history_.resize(undoState_);
    if (separatorPending_ && !history_.empty() && history_.back().kind != EditKind::Separator) {
        // The separator saves the caret and anchor from before the edit, which redo puts back.
        history_.push_back({EditKind::Separator, caret_, 0, {}, selectionAnchor_});
    }
    separatorPending_ = false;
    if (!history_.empty() && history_.back().kind == edit.kind) {
        Edit& run = history_.back();
        // Typing at the run's end extends it: "a" at 3 then "b" at 4 make one run at 3 of length
        // 2.
        if (edit.kind == EditKind::Insert && edit.position == run.position + run.length) {
            run.length += edit.length;
            return;
        }
        // Backspacing grows the run towards the start: a run at 5 and a removal at 4 become one
        // run at 4 holding both characters.
        if (edit.kind == EditKind::Remove && edit.position + edit.length == run.position) {
            run.position = edit.position;
            run.length += edit.length;
            run.text.prepend(edit.text);
            return;
        }
        if (edit.kind == EditKind::Delete && edit.position == run.position) {
            run.length += edit.length;
            run.text.append(edit.text);
            return;
        }
    }
    history_.push_back(std::move(edit));
    // A merged edit leaves undoState_ as it is, since the resize above already made it the
    // history's size.
    undoState_ = history_.size();
}

// Adds a change to those not yet taken. An insertion right after the
// characters the last change put in joins that change, so that a
// replacement comes out as one change.
void LineText::recordChange(qsizetype position, const QString& removed, const QString& inserted)
{
    // Removing "xy" at 2, then inserting "ab" at 2 (2 equals 2 plus 0) gives one change {2, "xy",
    // "ab"}.
    if (!changes_.empty() && removed.isEmpty()) {
        Change& last = changes_.back();
        if (position == last.position + last.inserted.size()) {
            last.inserted = last.inserted.isEmpty() ? inserted : last.inserted + inserted;
            return;
        }
    }
    changes_.push_back({position, removed, inserted});
}

void LineText::insertAtCursor(const QString& text)
{
    if (text.isEmpty()) {
        return;
    }
    // The Insert entry keeps no text; undoEdit reads the characters back from content_.
    addEdit({EditKind::Insert, caret_, text.size(), {}});
    recordChange(caret_, {}, text);
    if (content_.isEmpty()) {
        content_ = text;
    } else {
        content_.insert(caret_, text);
    }
    placeCaret(caret_ + text.size());
}

void LineText::removeAtCursor(qsizetype length, EditKind kind)
{
    if (length <= 0) {
        return;
    }
    const QString removed = content_.mid(caret_, length);
    addEdit({kind, caret_, length, removed});
    recordChange(caret_, removed, {});
    content_.remove(caret_, length);
}

void LineText::removeSelectedText()
{
    if (!hasSelection()) {
        return;
    }
    separate();
    // Saves caret and anchor, so undo restores the selection with its direction.
    addEdit({EditKind::SetSelection, caret_, 0, {}, selectionAnchor_});
    // A caret at the start of the selection comes back there on undo.
    const EditKind kind = caret_ < selectionAnchor_ ? EditKind::DeleteSelection : EditKind::RemoveSelection;
    const qsizetype start = selectionStart();
    const qsizetype length = selectionEnd() - start;
    const QString removed = content_.mid(start, length);
    addEdit({kind, start, length, removed});
    recordChange(start, removed, {});
    if (length == content_.size()) {
        content_ = QString();
    } else {
        content_.remove(start, length);
    }
    placeCaret(start);
}

void LineText::undoEdit(Edit& edit)
{
    switch (edit.kind) {
        case EditKind::Insert:
            // The inserted characters are saved before they go, so redo can put them back.
            edit.text = content_.mid(edit.position, edit.length);
            recordChange(edit.position, edit.text, {});
            content_.remove(edit.position, edit.length);
            placeCaret(edit.position);
            break;
        case EditKind::Remove:
        case EditKind::RemoveSelection:
            recordChange(edit.position, {}, edit.text);
            content_.insert(edit.position, edit.text);
            // The caret returns behind the restored text, where the backspacing began; a Delete
            // leaves it in front.
            placeCaret(edit.position + edit.length);
            break;
        case EditKind::Delete:
        case EditKind::DeleteSelection:
            recordChange(edit.position, {}, edit.text);
            content_.insert(edit.position, edit.text);
            placeCaret(edit.position);
            break;
        case EditKind::SetSelection:
            selectionAnchor_ = edit.anchor;
            caret_ = edit.position;
            break;
        case EditKind::Separator:
            break;
    }
}

void LineText::redoEdit(Edit& edit)
{
    switch (edit.kind) {
        case EditKind::Insert:
            recordChange(edit.position, {}, edit.text);
            content_.insert(edit.position, edit.text);
            // Cleared again: `text` holds only characters the run has taken out of content_.
            edit.text = QString();
            placeCaret(edit.position + edit.length);
            break;
        case EditKind::Remove:
        case EditKind::Delete:
        case EditKind::RemoveSelection:
        case EditKind::DeleteSelection:
            recordChange(edit.position, edit.text, {});
            content_.remove(edit.position, edit.length);
            placeCaret(edit.position);
            break;
        case EditKind::SetSelection:
        case EditKind::Separator:
            selectionAnchor_ = edit.anchor;
            caret_ = edit.position;
            break;
    }
}

}  // namespace quorrel

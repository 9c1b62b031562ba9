/*
 * Builds a one-line QTextLayout over a piece of the text, with the input method's preedit text
 * spliced in at its position. The constructor copies the piece with control characters shown as
 * spaces, inserts the preedit and shifts its format ranges to the piece's offsets. Each query and
 * draw call turns whole-text positions into layout indices through layoutIndex, and layout indices
 * back into positions through textPosition, both of which step over the inserted preedit.
 */
#include "line_input/text_slice.h"

#include <QPainter>
#include <QTextOption>

#include <algorithm>

namespace quorrel {
namespace {

QString shownText(const QString& text, qsizetype start, qsizetype end)
{
    QString shown = text.mid(start, end - start);
    for (QChar& c : shown) {
        // Each replacement swaps one QChar for one, so the shown text keeps the piece's length and
        // a layout index stays an offset from start.
        if ((c.unicode() < 0x20 && c != u'\t') || c == QChar::LineSeparator || c == QChar::ParagraphSeparator) {
            c = u' ';
        }
    }
    return shown;
}

}  // namespace

// The preedit counts only when its text is non-empty and `at` lies in [start, end], the end
// included, so a preedit at the piece's end still shows; otherwise preeditAt_ is -1 and
// preeditLength_ 0.
TextSlice::TextSlice(const QString& text, qsizetype start, qsizetype end, const QFont& font, const Preedit& preedit)
    : first_(start),
      last_(end),
      preeditAt_(preedit.at >= start && preedit.at <= end && !preedit.text.isEmpty() ? preedit.at : -1),
      preeditLength_(preeditAt_ < 0 ? 0 : preedit.text.size())
{
    QString shown = shownText(text, start, end);
    if (preeditAt_ >= 0) {
        shown.insert(preeditAt_ - start, preedit.text);
        QList<QTextLayout::FormatRange> formats = preedit.formats;
        for (QTextLayout::FormatRange& range : formats) {
            // The preedit's ranges count from its own first character, so they move by its offset
            // in the piece: with start 10 and at 14, a range at 0 becomes 4.
            range.start += static_cast<int>(preeditAt_ - start);
        }
        layout_.setFormats(formats);
    }
    layout_.setText(shown);
    layout_.setFont(font);
    QTextOption option = layout_.textOption();
    // Trailing spaces then take width, so the caret can stand after them.
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    option.setTextDirection(Qt::LeftToRight);
    layout_.setTextOption(option);
    layout_.setCacheEnabled(true);
    layout_.beginLayout();
    line_ = layout_.createLine();
    layout_.endLayout();
}

int TextSlice::layoutIndex(qsizetype position) const
{
    // A position equal to preeditAt_ maps before the preedit. With first_ 10, preedit at 14 of
    // length 3: position 14 gives 4, and 16 gives 6 + 3 = 9.
    position = std::clamp(position, first_, last_);
    qsizetype index = position - first_;
    if (preeditAt_ >= 0 && position > preeditAt_) {
        index += preeditLength_;
    }
    return static_cast<int>(index);
}

qsizetype TextSlice::textPosition(int index) const
{
    qsizetype position = first_ + index;
    if (preeditAt_ >= 0 && position > preeditAt_) {
        // Indices inside the preedit fall back to preeditAt_. With the same numbers, index 5 gives
        // max(14, 12) = 14, and index 9 gives 16.
        position = std::max(preeditAt_, position - preeditLength_);
    }
    return std::clamp(position, first_, last_);
}

qreal TextSlice::x(qsizetype position, qsizetype preeditCaret) const
{
    const int index = layoutIndex(position);
    return line_.cursorToX(position == preeditAt_ ? index + static_cast<int>(preeditCaret) : index);
}

qsizetype TextSlice::positionAt(qreal xPosition) const
{
    return textPosition(line_.xToCursor(xPosition, QTextLine::CursorBetweenCharacters));
}

qsizetype TextSlice::characterAt(qreal xPosition) const
{
    return textPosition(line_.xToCursor(xPosition, QTextLine::CursorOnCharacter));
}

qsizetype TextSlice::positionFrom(qreal xPosition) const
{
    int index = line_.xToCursor(xPosition, QTextLine::CursorOnCharacter);
    // xToCursor gives the character under x; when its left edge lies before x, moving to the next
    // cursor position keeps the result at or after x.
    if (line_.cursorToX(index) < xPosition) {
        index = layout_.nextCursorPosition(index);
    }
    return textPosition(index);
}

void TextSlice::draw(QPainter& painter, const QPointF& origin, qsizetype selectionStart, qsizetype selectionEnd,
                     const QTextCharFormat& highlight) const
{
    QList<QTextLayout::FormatRange> selections;
    // Only a selection that overlaps the piece is drawn; layoutIndex clamps its ends to the piece.
    if (selectionStart < last_ && selectionEnd > first_) {
        const int start = layoutIndex(selectionStart);
        selections.append({start, layoutIndex(selectionEnd) - start, highlight});
    }
    layout_.draw(&painter, origin, selections);
}

void TextSlice::drawCursor(QPainter& painter, const QPointF& origin, qsizetype position, qsizetype preeditCaret,
                           int width) const
{
    const int index = layoutIndex(position);
    layout_.drawCursor(&painter, origin, position == preeditAt_ ? index + static_cast<int>(preeditCaret) : index,
                       width);
}

}  // namespace quorrel

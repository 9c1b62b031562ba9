#include "ui/result_table.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QScreen>
#include <QStringList>
#include <QStyleOption>
#include <QStyledItemDelegate>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolTip>

#include <algorithm>
#include <array>

namespace quorrel {
namespace {

constexpr std::array<int, resultColumnCount> columnWidths = {60, 100, 200, 200, 50};
// Pixels a row takes beyond one line of text.
constexpr int rowMargin = 4;

// The most UTF-16 code units of a cell's text that painting needs, for a
// cell `width` pixels wide. The style elides the text at the cell's width,
// and a character that takes room on the line is at least a pixel wide and
// at most two code units long (a surrogate pair). So twice as many code
// units as the cell has pixels are wider than the cell whenever the whole
// text is, and are elided at the same character, the mark included.
// Characters that take no room (format and direction marks, joiners,
// combining marks) count here but never show; only a cell of more of them
// than it has pixels shows its mark before a character that would have fitted.
qsizetype longestPaintedText(int width)
{
    return 2 * qsizetype{std::max(width, 1)};
}

// The most UTF-16 code units of a cell's text that its tooltip shows, and
// the most on one line of it.
constexpr qsizetype toolTipLongest = 1000;
constexpr qsizetype toolTipLineLength = 80;

// Shows `text` in a tooltip at the point of `event`, broken into lines of
// toolTipLineLength code units (a surrogate pair stays whole) besides its
// own line breaks, until the pointer leaves `area` of `widget`. The text
// shows as it is, even where it looks like markup.
void showWholeText(const QHelpEvent& event, QWidget* widget, const QRect& area, const QString& text)
{
    QString lines;
    lines.reserve(text.size() + text.size() / toolTipLineLength);
    qsizetype lineLength = 0;
    for (const QChar c : text) {
        if (lineLength >= toolTipLineLength && c != u'\n' && !c.isLowSurrogate()) {
            lines += u'\n';
            lineLength = 0;
        }
        lines += c;
        lineLength = c == u'\n' ? 0 : lineLength + 1;
    }
    QToolTip::showText(event.globalPos(), Qt::convertFromPlainText(lines, Qt::WhiteSpacePre), widget, area);
}

// Draws and measures the cells of a ResultRowModel as the style does, from
// the start of their text that can show (ResultRowModel::textStart) in
// place of the whole text, so that a cell of many MB decodes and lays out
// only what can show; brings up the tooltip of a cell shown cut off; and
// draws no focus frame around the current cell: whole rows are selected, so
// one cell of them is nothing special.
class CellStartDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem cell = cellOption(option, index, longestPaintedText(option.rect.width()));
        cell.state &= ~QStyle::State_HasFocus;
        styleOf(option)->drawControl(QStyle::CE_ItemViewItem, &cell, painter, option.widget);
    }

    // A tooltip over a cell whose text shows cut off holds the whole text,
    // or its start when it is longer than toolTipLongest code units, with a
    // last line that says so and gives the cell's size in bytes. Over any
    // other cell there is none.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override
    {
        if (event->type() != QEvent::ToolTip) {
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        }
        if (!index.isValid() || !showsCutOff(option, index)) {
            QToolTip::hideText();
            event->ignore();
            return false;
        }
        bool cut = false;
        QString text = rowsOf(index).textStart(index, toolTipLongest, &cut);
        if (cut) {
            // The characters shown, less the eliding mark.
            const auto characters =
                std::count_if(text.cbegin(), text.cend(), [](QChar c) { return !c.isLowSurrogate(); }) - 1;
            text += QStringLiteral("\n(the first %L1 characters of %L2 bytes; Ctrl+C copies the whole row)")
                        .arg(characters)
                        .arg(static_cast<qulonglong>(rowsOf(index).byteCount(index)));
        }
        showWholeText(*event, view->viewport(), option.rect, text);
        return true;
    }

    // Fitting a column to its texts makes it at most as wide as the screen.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QWidget* view = option.widget;
        const int screenWidth = view != nullptr ? view->screen()->geometry().width() : option.rect.width();
        const QStyleOptionViewItem cell = cellOption(option, index, screenWidth);
        const QSize size = styleOf(option)->sizeFromContents(QStyle::CT_ItemViewItem, &cell, QSize(), view);
        return {std::min(size.width(), screenWidth), size.height()};
    }

private:
    // Whether the style shows the cell's text cut off: on more than the one
    // line a row has room for, or wider than the room for text in the cell,
    // measured as the style measures it before it elides.
    bool showsCutOff(const QStyleOptionViewItem& option, const QModelIndex& index) const
    {
        const QStyleOptionViewItem cell = cellOption(option, index, longestPaintedText(option.rect.width()));
        if (cell.text.contains(QChar::LineSeparator)) {
            return true;
        }
        const QStyle* style = styleOf(option);
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) + 1;
        const int room = style->subElementRect(QStyle::SE_ItemViewItemText, &cell, option.widget).width() - 2 * margin;
        QTextLayout layout(cell.text, cell.font);
        QTextOption oneLine;
        oneLine.setWrapMode(QTextOption::ManualWrap);
        layout.setTextOption(oneLine);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(room);
        layout.endLayout();
        return line.naturalTextWidth() > room;
    }

    // The model gives nothing but the display text, so this is all that
    // initStyleOption would set, without decoding the whole cell.
    QStyleOptionViewItem cellOption(const QStyleOptionViewItem& option, const QModelIndex& index,
                                    qsizetype longest) const
    {
        const ResultRowModel& rows = rowsOf(index);
        QStyleOptionViewItem cell = option;
        cell.index = index;
        cell.features |= QStyleOptionViewItem::HasDisplay;
        cell.text = displayText(rows.textStart(index, longest), cell.locale);
        cell.styleObject = nullptr;
        if (rows.isSectionTitle(index.row())) {
            // Neither enabled nor selectable, so that keys pass it by, yet
            // drawn in the text's own colour.
            cell.state |= QStyle::State_Enabled;
            cell.font.setBold(true);
            cell.fontMetrics = QFontMetrics(cell.font);
        }
        return cell;
    }

    static const QStyle* styleOf(const QStyleOptionViewItem& option)
    {
        return option.widget != nullptr ? option.widget->style() : QApplication::style();
    }

    // The rows that hold the valid `index`: a ResultTable shows no others.
    static const ResultRowModel& rowsOf(const QModelIndex& index)
    {
        return *static_cast<const ResultRowModel*>(index.model());
    }
};

// The column titles; over a title that a narrow column shows cut off, a
// tooltip holds it whole.
class ColumnTitles : public QHeaderView {
public:
    explicit ColumnTitles(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) { setSectionsClickable(true); }

protected:
    bool viewportEvent(QEvent* event) override
    {
        if (event->type() != QEvent::ToolTip) {
            return QHeaderView::viewportEvent(event);
        }
        const auto* help = static_cast<QHelpEvent*>(event);
        const int section = logicalIndexAt(help->pos());
        if (section < 0) {
            return QHeaderView::viewportEvent(event);
        }
        QStyleOptionHeaderV2 title;
        initStyleOption(&title);
        initStyleOptionForIndex(&title, section);
        title.rect = QRect(sectionViewportPosition(section), 0, sectionSize(section), viewport()->height());
        const QRect label = style()->subElementRect(QStyle::SE_HeaderLabel, &title, this);
        if (title.fontMetrics.horizontalAdvance(title.text) <= label.width()) {
            QToolTip::hideText();
            return true;
        }
        showWholeText(*help, viewport(), title.rect, title.text);
        return true;
    }
};

}  // namespace

ResultTable::ResultTable(QWidget* parent) : QTableView(parent)
{
    setHorizontalHeader(new ColumnTitles(this));

    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setEditTriggers(NoEditTriggers);
    setSortingEnabled(false);
    setTabKeyNavigation(false);
    setShowGrid(true);
    setWordWrap(false);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    viewport()->setAttribute(Qt::WA_Hover, false);

    // Black on white, and no highlight while another control has the focus.
    QPalette colours = palette();
    colours.setColor(QPalette::Base, Qt::white);
    colours.setColor(QPalette::Text, Qt::black);
    colours.setColor(QPalette::Inactive, QPalette::Highlight, Qt::white);
    colours.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::black);
    setPalette(colours);

    // Every row is one line of the same height, so the view never measures rows.
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + rowMargin);
    setItemDelegate(new CellStartDelegate(this));

    QHeaderView* titles = horizontalHeader();
    titles->setSectionsMovable(false);
    titles->setSectionResizeMode(QHeaderView::Interactive);
    titles->setStretchLastSection(false);
    titles->setHighlightSections(false);
    titles->setSortIndicatorShown(false);
}

// The columns come with the model, and take their widths here.
void ResultTable::setModel(ResultRowModel* rows)
{
    QTableView::setModel(rows);
    for (int column = 0; column < resultColumnCount; ++column) {
        setColumnWidth(column, columnWidths[static_cast<std::size_t>(column)]);
    }
}

// Each section's title spans its row.
void ResultTable::reset()
{
    QTableView::reset();
    clearSpans();
    // A ResultRowModel, the one kind setModel takes, or none.
    if (const auto* rows = static_cast<const ResultRowModel*>(model())) {
        for (const int row : rows->sectionTitleRows()) {
            setSpan(row, 0, 1, resultColumnCount);
        }
    }
    scrollToTop();
}

void ResultTable::keyPressEvent(QKeyEvent* event)
{
    if (event == QKeySequence::Copy) {
        copySelectedRow();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

// Without a current cell, a key or the focus coming in makes the first cell
// current, whatever the key; QTableView takes row 0 for it, which a section
// title does not let be current, so the keys would do nothing. The first row
// that is not a title is taken instead.
QModelIndex ResultTable::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    if (currentIndex().isValid()) {
        return QTableView::moveCursor(action, modifiers);
    }
    for (int row = 0; row < model()->rowCount(); ++row) {
        const QModelIndex first = model()->index(row, 0);
        if (first.flags().testFlag(Qt::ItemIsSelectable)) {
            return first;
        }
    }
    return {};
}

void ResultTable::copySelectedRow() const
{
    const QModelIndexList selected = selectionModel()->selectedRows();
    if (selected.isEmpty()) {
        return;
    }
    const int row = selected.first().row();
    QStringList cells;
    for (int column = 0; column < resultColumnCount; ++column) {
        cells << model()->index(row, column).data().toString();
    }
    QApplication::clipboard()->setText(cells.join(u'\t'));
}

}  // namespace quorrel

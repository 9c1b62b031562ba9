#include "ui/result_table.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScreen>
#include <QStringList>
#include <QStyledItemDelegate>

#include <algorithm>
#include <array>

namespace quorrel {
namespace {

constexpr std::array<int, columnCount> columnWidths = {60, 100, 200, 200, 50};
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

// Draws and measures cells as the style does, with the start of a long text
// in place of the whole text, so that a cell of many MB decodes and lays out
// only what can show; and draws no focus frame around the current cell:
// whole rows are selected, so one cell of them is nothing special.
class CellWithoutFocusFrame : public QStyledItemDelegate {
public:
    CellWithoutFocusFrame(const ResultRowModel& rowModel, QObject* parent)
        : QStyledItemDelegate(parent),
          rows(rowModel)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem cell = cellOption(option, index, longestPaintedText(option.rect.width()));
        cell.state &= ~QStyle::State_HasFocus;
        styleOf(option)->drawControl(QStyle::CE_ItemViewItem, &cell, painter, option.widget);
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
    // The model gives nothing but the display text, so this is all that
    // initStyleOption would set, without decoding the whole cell.
    QStyleOptionViewItem cellOption(const QStyleOptionViewItem& option, const QModelIndex& index,
                                    qsizetype longest) const
    {
        QStyleOptionViewItem cell = option;
        cell.index = index;
        cell.features |= QStyleOptionViewItem::HasDisplay;
        cell.text = displayText(rows.textStart(index, longest), cell.locale);
        cell.styleObject = nullptr;
        return cell;
    }

    static const QStyle* styleOf(const QStyleOptionViewItem& option)
    {
        return option.widget != nullptr ? option.widget->style() : QApplication::style();
    }

    const ResultRowModel& rows;
};

}  // namespace

ResultTable::ResultTable(QWidget* parent)
    : QTableView(parent)
{
    setModel(&rowModel);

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
    setItemDelegate(new CellWithoutFocusFrame(rowModel, this));

    QHeaderView* titles = horizontalHeader();
    titles->setSectionsMovable(false);
    titles->setSectionResizeMode(QHeaderView::Interactive);
    titles->setStretchLastSection(false);
    titles->setHighlightSections(false);
    titles->setSortIndicatorShown(false);
    for (int column = 0; column < columnCount; ++column) {
        setColumnWidth(column, columnWidths[static_cast<std::size_t>(column)]);
    }
}

void ResultTable::clearRows()
{
    rowModel.clearRows();
    scrollToTop();
}

int ResultTable::appendRow()
{
    return rowModel.appendRow();
}

void ResultTable::setCell(int row, int column, std::string_view text)
{
    rowModel.setCell(row, column, text);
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

void ResultTable::copySelectedRow() const
{
    const QModelIndexList selected = selectionModel()->selectedRows();
    if (selected.isEmpty()) {
        return;
    }
    const int row = selected.first().row();
    QStringList cells;
    for (int column = 0; column < columnCount; ++column) {
        cells << rowModel.index(row, column).data().toString();
    }
    QApplication::clipboard()->setText(cells.join(u'\t'));
}

}  // namespace quorrel

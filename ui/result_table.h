// 超级列表框1: the five-column table that shows the result of a parse.
#pragma once

#include "ui/result_row_model.h"

#include <QTableView>

namespace quorrel {

// A report-style view of a ResultRowModel, which holds the rows: the
// columns "id", "type", "value1", "value2" and "state" at 60, 100, 200, 200
// and 50 pixels, left aligned, with grid lines and whole-row single
// selection that is hidden while the table lacks the focus and draws no
// focus frame around one cell. Rows are one line of text high, so the table
// shows about a dozen. Nothing can be edited, sorted or moved, and a press
// on a column title changes nothing; column widths can be dragged. Tab and
// Shift+Tab leave the table instead of moving between its cells, and Ctrl+C
// copies the selected row as its five cells separated by tabs. A text too
// long for its column shows cut off with the eliding mark, and painting it
// costs about what painting the part that can show costs, however long the
// text; Ctrl+C copies it whole. Hovering over a cell or a column title shown
// cut off brings up a tooltip with its whole text, as plain text in lines of
// 80 characters; of a cell longer than 1,000 characters it shows those and
// says so, with the cell's size in bytes. A text that fits has none. The
// title row of a section of rows spans the whole row, its name in bold.
class ResultTable : public QTableView {
    Q_OBJECT

public:
    explicit ResultTable(QWidget* parent = nullptr);

    // Shows `rows`, which the caller owns, in place of the rows shown
    // before; the columns start at their widths.
    void setModel(ResultRowModel* rows);
    // Follows a reset of the model, which clearing its rows or appending
    // rows brings: the new rows show from the top, and the columns and their
    // widths stay.
    void reset() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

private:
    // The table shows no other model than a ResultRowModel.
    using QTableView::setModel;

    void copySelectedRow() const;
};

}  // namespace quorrel

// The texts a table view shows, for tests that compare whole tables.
#pragma once

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QList>
#include <QStringList>

// Each row of `table`, as the texts of its cells.
inline QList<QStringList> shownCells(const QAbstractItemView& table)
{
    const QAbstractItemModel& model = *table.model();
    QList<QStringList> rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model.columnCount(); ++column) {
            cells << model.index(row, column).data().toString();
        }
        rows << cells;
    }
    return rows;
}

// Each row of `table` as one text, its cells joined with "|".
inline QStringList shownRows(const QAbstractItemView& table)
{
    QStringList rows;
    for (const QStringList& cells : shownCells(table)) {
        rows << cells.join(u'|');
    }
    return rows;
}

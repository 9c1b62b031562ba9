// The rows of the result table, held as the core's bytes.
#pragma once

#include "core/row_store.h"
#include "core/row_writer.h"

#include <QAbstractTableModel>

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

namespace quorrel {

// The rows the comparison writes, held in a RowStore (core/row_store.h) and
// decoded only when a view asks for a cell it shows. Read-only to views: no
// cell is editable and the model never sorts.
//
// A comparison that writes its rows in sections (RowWriter::beginSection)
// shows a title row above each section's rows: the section's name in the
// first column, nothing else, neither enabled nor selectable, so keys and
// clicks pass it by. The model's rows are then the stored rows with the
// titles between them; without sections they are the stored rows one for
// one, at no cost. The RowWriter operations take the stored rows' indexes,
// as the comparison counts them; everything else takes the model's.
//
// Views learn of the rows appended or removed while one event is handled
// all at once: the first such change begins a model reset, which ends when
// the event loop runs again, before anything is painted, and cells written
// meanwhile need no notice of their own. So a parse of a million rows sends
// two notifications, not millions.
class ResultRowModel : public QAbstractTableModel, public RowWriter {
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    // Removes every row; does nothing on an empty model.
    void clearRows();
    // These five write the rows as RowStore does, at its edges too, and
    // tell the views.
    void reserveRows(std::size_t count) override;
    void beginSection(std::string_view name) override;
    int appendRow() override;
    void setCell(int row, int column, std::string_view text) override;
    void setCells(int row, const std::array<std::string_view, resultColumnCount>& cells) override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    // The cell's bytes read as GB18030, for the display role only.
    QVariant data(const QModelIndex& index, int role) const override;
    // The start of the cell's display text, for painting: the whole text
    // when it has at most `longest` UTF-16 code units, else its first
    // `longest` code units (one fewer where the last would be the first half
    // of a surrogate pair) followed by "…" (U+2026). Only the bytes that can
    // hold those code units are decoded. "" for a cell that does not exist.
    // Sets *cut, where given, to whether the text went on past `longest`.
    [[nodiscard]] QString textStart(const QModelIndex& index, qsizetype longest, bool* cut = nullptr) const;
    // The cell's size in bytes; 0 for a cell that does not exist.
    [[nodiscard]] std::size_t byteCount(const QModelIndex& index) const;
    // The column titles, left aligned.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Whether the model's row `row` is a section's title row.
    [[nodiscard]] bool isSectionTitle(int row) const;
    // The model's rows that are section titles, in order.
    [[nodiscard]] std::vector<int> sectionTitleRows() const;

private:
    // What the model's row `row` shows: the stored row `storedRow`, or the
    // title of section `section` (storedRow -1).
    struct RowPlace {
        int storedRow;
        int section;
    };
    [[nodiscard]] RowPlace place(int row) const;
    // The model's row that shows the stored row `storedRow`.
    [[nodiscard]] int shownRow(int storedRow) const;
    // The bytes of the cell the model's index shows.
    [[nodiscard]] std::string_view cellBytes(const QModelIndex& index) const;

    void beginChanges();
    void endChanges();
    // Tells the views that the cells of `row` changed, where `column` is a
    // cell of it and no reset is under way.
    void rowWritten(int row, int column);

    RowStore rows_;
    bool changing_ = false;
};

}  // namespace quorrel

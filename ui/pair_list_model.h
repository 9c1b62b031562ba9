// The list of the pairs of two recordings.
#pragma once

#include "ui/recording_reader.h"

#include <QAbstractTableModel>
#include <QString>

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

namespace quorrel {

// What the list shows of one side of a pair.
struct PairSide {
    // shownPath of the entry's URL.
    QString path;
    QString status;
};

// What the list shows of one pair.
struct PairLine {
    QString method;
    // Side 0 the first recording's request; nullopt for the side an
    // unpaired request lacks.
    std::array<std::optional<PairSide>, 2> sides;
    std::size_t differences = 0;

    [[nodiscard]] bool isPaired() const { return sides[0] && sides[1]; }
    // Whether the pair is shown as equal: paired, with no difference.
    [[nodiscard]] bool isEqual() const { return isPaired() && differences == 0; }
};

// The lines of the pairs of `compared`, in their order.
[[nodiscard]] std::vector<PairLine> pairLines(const ComparedRecordings& compared);

// The pairs as a table of the columns "number", "method", "path1", "path2",
// "status1", "status2" and "differences", one row per pair in the order of
// the lines given. A pair's number counts from 1 in that order and stays
// with it while pairs are hidden. The side an unpaired request lacks shows
// "—" for its path and status, and its differences "-". A pair that is not
// equal (PairLine::isEqual) shows in bold. With only differences shown, the
// equal pairs are hidden. Read-only to views.
class PairListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    // Shows `lines` in place of the lines shown before.
    void setLines(std::vector<PairLine> lines);
    // Hides the equal pairs, or shows them again.
    void setOnlyDifferences(bool only);

    // The pair that row `row` shows, as an index into the lines given.
    [[nodiscard]] std::size_t pairAt(int row) const;
    // The row that shows pair `pair`; -1 when it is hidden.
    [[nodiscard]] int rowOf(std::size_t pair) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    void showRows();

    std::vector<PairLine> lines_;
    // The lines the rows show, in order.
    std::vector<std::size_t> shown_;
    bool onlyDifferences_ = false;
};

}  // namespace quorrel

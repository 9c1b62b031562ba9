#include "core/result_rows.h"

#include "core/character_step.h"
#include "core/parameter_pairing.h"

namespace quorrel {
namespace {

// One row, written from the halves of its pair entry as they come.
class RowFromHalves {
public:
    explicit RowFromHalves(RowWriter& table) : table_(table), row_(table.appendRow()) {}

    void add(std::string_view half)
    {
        // The first pieces of the half at the key separator; a third one is
        // enough to know that the half is not shown.
        std::string_view parts[3];
        std::size_t partCount = 0;
        forEachPiece(half, keySeparator, [&](std::string_view part) {
            parts[partCount++] = part;
            return partCount < 3;
        });
        if (partCount == 2) {
            if (id_.empty())
                id_ = numberToText(row_ + 1.0);
            table_.setCell(row_, idColumn, id_);
            table_.setCell(row_, typeColumn, parts[0]);
            if (firstHalf_) {
                value1_ = parts[1];
                table_.setCell(row_, value1Column, value1_);
            } else {
                value2_ = parts[1];
                table_.setCell(row_, value2Column, value2_);
            }
            table_.setCell(row_, stateColumn, compareText(value1_, value2_) == 0 ? equalMark : differentMark);
        }
        firstHalf_ = false;
    }

    void addHalvesOf(std::string_view entry)
    {
        forEachPiece(entry, pairJoiner, [this](std::string_view half) {
            add(half);
            return true;
        });
    }

private:
    RowWriter& table_;
    const int row_;
    Text id_;
    std::string_view value1_;
    std::string_view value2_;
    bool firstHalf_ = true;
};

// Whether the entry firstItem + pairJoiner + secondItem is cut at the joiner
// between the items and nowhere else. The joiner is one byte that is neither
// a first byte nor a digit, so no character of firstItem reaches across it;
// it stands at a character start unless the walk through firstItem stops at
// a first byte that is the item's last byte.
bool joinerCutsBetween(std::string_view firstItem, std::string_view secondItem)
{
    static_assert(pairJoiner.size() == 1 && static_cast<unsigned char>(pairJoiner[0]) < 0x30);
    if (firstItem.find(pairJoiner) != std::string_view::npos ||
        secondItem.find(pairJoiner) != std::string_view::npos)
        return false;
    // A last byte below 0x80 is a character or ends one.
    if (firstItem.empty() || static_cast<unsigned char>(firstItem.back()) < 0x80)
        return true;
    for (std::size_t pos = 0; pos < firstItem.size();) {
        const std::size_t width = characterWidth(firstItem, pos);
        if (width == 0)
            return false;
        pos += width;
    }
    return true;
}

}  // namespace

void fillResultRows(const TextList& pairList, RowWriter& table)
{
    table.reserveRows(pairList.size());
    for (std::string_view entry : pairList)
        RowFromHalves(table).addHalvesOf(entry);
}

void appendResultRow(std::string_view firstItem, std::string_view secondItem, TextList& pairList,
                     RowWriter& table)
{
    RowFromHalves row(table);
    if (joinerCutsBetween(firstItem, secondItem)) {
        // The halves of the entry: the first item, and the second unless it
        // is empty, as a cut at the very end gives no piece.
        row.add(firstItem);
        if (!secondItem.empty())
            row.add(secondItem);
        return;
    }
    pairList.pushJoined({firstItem, pairJoiner, secondItem});
    row.addHalvesOf(pairList[pairList.size() - 1]);
    pairList.pop_back();
}

}  // namespace quorrel

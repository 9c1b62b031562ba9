#include "core/result_rows.h"

#include "core/byte_words.h"
#include "core/character_step.h"
#include "core/parameter_pairing.h"

namespace quorrel {
namespace {

// One row, taken from the halves of its pair entry as they come and written
// once they are all in, each cell once.
class RowFromHalves {
public:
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
            name_ = parts[0];
            (firstHalf_ ? value1_ : value2_) = parts[1];
            shown_ = true;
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

    // Appends the row: empty when no half is shown, else the id, the name of
    // the last shown half, the values shown and the state of value1 against
    // value2.
    void appendTo(RowWriter& table) const
    {
        const int row = table.appendRow();
        if (!shown_ || row < 0) {
            return;
        }
        // A value not shown stays empty, as value1_ or value2_ then is.
        table.setCells(row, {rowIdText(row + 1), name_, value1_, value2_, stateMark(value1_ == value2_)});
    }

private:
    std::string_view name_;
    std::string_view value1_;
    std::string_view value2_;
    bool shown_ = false;  // whether a half is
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
    const auto joiner = static_cast<unsigned char>(pairJoiner[0]);
    if (containsByte(firstItem, joiner) || containsByte(secondItem, joiner)) {
        return false;
    }
    // A last byte below 0x80 is a character or ends one.
    if (firstItem.empty() || static_cast<unsigned char>(firstItem.back()) < 0x80) {
        return true;
    }
    for (std::size_t pos = 0; pos < firstItem.size();) {
        const std::size_t width = characterWidth(firstItem, pos);
        if (width == 0) {
            return false;
        }
        pos += width;
    }
    return true;
}

}  // namespace

void appendResultRow(std::string_view firstItem, std::string_view secondItem, TextList& scratch, RowWriter& table)
{
    RowFromHalves row;
    if (joinerCutsBetween(firstItem, secondItem)) {
        // The halves of the entry: the first item, and the second unless it
        // is empty, as a cut at the very end gives no piece.
        row.add(firstItem);
        if (!secondItem.empty()) {
            row.add(secondItem);
        }
        row.appendTo(table);
        return;
    }
    scratch.pushJoined({firstItem, pairJoiner, secondItem});
    row.addHalvesOf(scratch[scratch.size() - 1]);
    row.appendTo(table);
    scratch.pop_back();
}

}  // namespace quorrel

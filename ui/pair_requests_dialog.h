// The two requests of a pair as their recordings hold them.
#pragma once

#include <QDialog>
#include <QString>

#include <array>
#include <optional>

namespace quorrel {

// A dialog "第 N 对请求" with the text of each side's entry, as the
// recording holds it, in a read-only plain text box under the side's name,
// the two side by side, without wrapping. The box of the side an unpaired
// request lacks is empty and says "没有对应的请求". Closed by Esc or the
// close button of its frame; deleted once closed.
class PairRequestsDialog : public QDialog {
    Q_OBJECT

public:
    // `number` counts the pairs from 1; `names` and `texts` are side 0's
    // and side 1's.
    PairRequestsDialog(QWidget* parent, std::size_t number, const std::array<QString, 2>& names,
                       const std::array<std::optional<QString>, 2>& texts);
};

}  // namespace quorrel

/*
 * Builds a dialog that lays out the two sides of a pair in a grid. Each side gets a label with its
 * name above a read-only, non-wrapping text box.
 */
#include "ui/pair_requests_dialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>

namespace quorrel {

PairRequestsDialog::PairRequestsDialog(QWidget* parent, std::size_t number, const std::array<QString, 2>& names,
                                       const std::array<std::optional<QString>, 2>& texts)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("第 %1 对请求").arg(number));
    // The dialog deletes itself once closed, so a caller need not keep or free it.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(900, 560);
    auto* layout = new QGridLayout(this);
    for (std::size_t side = 0; side < 2; ++side) {
        // The side index is also the grid column: row 0 holds the names, row 1 the text boxes.
        const int column = static_cast<int>(side);
        layout->addWidget(new QLabel(names[side], this), 0, column);
        auto* text = new QPlainTextEdit(this);
        text->setReadOnly(true);
        text->setLineWrapMode(QPlainTextEdit::NoWrap);
        text->setPlaceholderText(QStringLiteral("没有对应的请求"));
        // A missing side gets empty text, so the placeholder shows instead.
        text->setPlainText(texts[side].value_or(QString()));
        layout->addWidget(text, 1, column);
    }
}

}  // namespace quorrel

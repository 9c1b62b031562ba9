/*
 * Builds one side's panel and turns both the "打开…" dialog and a drop into a single fileChosen
 * signal. Nothing is shown from the chosen file until the window calls showFile after reading it.
 * Drag enter, move and drop all go through acceptDroppedFile, which accepts or refuses the event
 * and yields the path, empty when refused.
 */
#include "ui/recording_side.h"

#include "ui/dropped_file.h"

#include <QDir>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace quorrel {

RecordingSide::RecordingSide(const QString& name, QWidget* parent) : QFrame(parent), name_(name)
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setAcceptDrops(true);

    auto* title = new QLabel(name, this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    file_ = new QLabel(QStringLiteral("拖入或打开一份记录"), this);
    // Plain text, so a file name holding markup characters is shown as it stands.
    file_->setTextFormat(Qt::PlainText);
    // A minimum width of 1 lets the layout shrink the label below the width of a long file name.
    file_->setMinimumWidth(1);
    auto* openButton = new QPushButton(QStringLiteral("打开…"), this);

    auto* text = new QVBoxLayout;
    text->addWidget(title);
    text->addWidget(file_);
    auto* layout = new QHBoxLayout(this);
    // Stretch 1 gives the text column all spare width, while the button keeps its own size.
    layout->addLayout(text, 1);
    layout->addWidget(openButton, 0, Qt::AlignVCenter);

    connect(openButton, &QPushButton::clicked, this, &RecordingSide::chooseFile);
}

void RecordingSide::showFile(const QString& path, std::size_t requestCount)
{
    file_->setText(QStringLiteral("%1（%2 个请求）").arg(QFileInfo(path).fileName()).arg(requestCount));
    file_->setToolTip(QDir::toNativeSeparators(path));
}

void RecordingSide::chooseFile()
{
    const QString path = QFileDialog::getOpenFileName(
        this, name_, {}, QStringLiteral("记录 (*.har *.xml *.chlsj *.json);;所有文件 (*)"));
    // An empty path means the dialog was closed without a choice.
    if (!path.isEmpty()) {
        emit fileChosen(path);
    }
}

void RecordingSide::dragEnterEvent(QDragEnterEvent* event)
{
    // The path is not needed while dragging; only the event's acceptance matters, since it lets
    // the drop happen.
    static_cast<void>(acceptDroppedFile(*event));
}

void RecordingSide::dragMoveEvent(QDragMoveEvent* event)
{
    static_cast<void>(acceptDroppedFile(*event));
}

void RecordingSide::dropEvent(QDropEvent* event)
{
    const QString path = acceptDroppedFile(*event);
    if (!path.isEmpty()) {
        emit fileChosen(path);
    }
}

}  // namespace quorrel

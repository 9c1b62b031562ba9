// One side of the window "比较记录": the recording it compares.
#pragma once

#include <QFrame>
#include <QString>

#include <cstddef>

class QLabel;

namespace quorrel {

// A framed panel with the side's name in bold, the file it shows (its name,
// the whole path in its tooltip, and how many requests it holds) or
// "拖入或打开一份记录" before one is read, and the button "打开…", which
// asks for a file with the file dialog. A local file dropped anywhere on
// the panel is taken as a copy, as the main window's inputs take one. A
// file chosen either way is only told (fileChosen); the panel shows it once
// it has been read (showFile).
class RecordingSide : public QFrame {
    Q_OBJECT

public:
    RecordingSide(const QString& name, QWidget* parent);

    [[nodiscard]] QString name() const { return name_; }
    // Shows the file at `path`, whose recording holds `requestCount`
    // requests.
    void showFile(const QString& path, std::size_t requestCount);

signals:
    void fileChosen(const QString& path);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void chooseFile();

    QString name_;
    QLabel* file_;
};

}  // namespace quorrel

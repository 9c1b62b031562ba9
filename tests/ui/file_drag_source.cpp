// A window that drags a file, for driving a drop into the program from
// outside: a press on the window "file drag source" starts dragging the file
// named on the command line, as a file manager offers it (copy or move), and
// when the drag ends the program prints the action the target took ("copy",
// "move" or "none"). It runs on until it is ended: the target reads what was
// dropped from it after the drag has ended.
//
// Usage: file_drag_source FILE
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QTextStream>
#include <QUrl>
#include <QWidget>

namespace {

class FileDragSource : public QWidget {
public:
    explicit FileDragSource(const QString& path) : file_(QUrl::fromLocalFile(path))
    {
        setWindowTitle(QStringLiteral("file drag source"));
        resize(120, 120);
    }

protected:
    void mousePressEvent(QMouseEvent*) override
    {
        auto* drag = new QDrag(this);
        auto* offered = new QMimeData;
        offered->setUrls({file_});
        drag->setMimeData(offered);
        const Qt::DropAction action = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
        QTextStream(stdout) << (action == Qt::CopyAction   ? "copy"
                                : action == Qt::MoveAction ? "move"
                                                           : "none")
                            << Qt::endl;
    }

private:
    QUrl file_;
};

}  // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    if (QApplication::arguments().size() != 2) {
        QTextStream(stderr) << "usage: file_drag_source FILE" << Qt::endl;
        return 2;
    }
    FileDragSource source(QApplication::arguments().at(1));
    source.show();
    return QApplication::exec();
}

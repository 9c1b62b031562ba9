#include "ui/program_lifecycle.h"

#include "ui/main_window.h"
#include "ui/program_application.h"
#include "ui/program_arguments.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>
#include <cstdlib>

namespace quorrel {
namespace {

constexpr int fatalExitStatus = -1;

}  // namespace

int startProgram(int argc, char** argv)
{
    // Qt takes options of its own from a command line; it sees only the
    // program's name.
    int qtArgumentCount = 1;
    char* qtArguments[] = {argv[0], nullptr};
    ProgramApplication application(qtArgumentCount, qtArguments);
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.quorrel.Quorrel"));
    // Where QSettings keeps what the window remembers: ~/.config/quorrel/
    // quorrel.conf, or the registry key Software\quorrel\quorrel on Windows.
    QCoreApplication::setOrganizationName(QStringLiteral("quorrel"));
    QCoreApplication::setApplicationName(QStringLiteral("quorrel"));

    const std::unique_ptr<MainWindow> window = openMainWindow();
    const QStringList arguments = programArguments(argc, argv);
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--recordings")); at > 0 && at + 2 < arguments.size()) {
        window->openRecordings(arguments[at + 1], arguments[at + 2]);
    }
    return QApplication::exec();
}

QString fatalErrorText(const QString& message)
{
    return QStringLiteral("运行时出错!\r\n\r\n错误信息：") + message + QStringLiteral("\r\n");
}

void fatalError(const QString& message)
{
    static bool stopping = false;
    if (stopping) {
        std::_Exit(fatalExitStatus);
    }
    stopping = true;
    const QString text = fatalErrorText(message);
    if (QApplication::instance() == nullptr) {
        std::fputs(text.toUtf8().constData(), stderr);
    } else {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("错误"), text, QMessageBox::Ok);
        box.exec();
    }
    std::_Exit(fatalExitStatus);
}

}  // namespace quorrel

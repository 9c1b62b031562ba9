// The start and end of the program, and its fatal stop.
#pragma once

#include <QString>

namespace quorrel {

// Runs the program: creates the application, opens MainWindow and runs the
// event loop until the window is closed; then returns 0, the exit status.
// The program takes no command line: Qt is given only `programName`.
[[nodiscard]] int startProgram(char* programName);

// The text of the fatal-error box for `message`: "运行时出错!" CR LF CR LF
// "错误信息：" message CR LF.
[[nodiscard]] QString fatalErrorText(const QString& message);

// Shows the fatal-error box for `message` (caption "错误", error icon, one
// OK button, no owner) and waits until it is dismissed; then ends the
// process with exit status -1 at once, without unwinding. Without an
// application object no box can be shown: the text goes to standard error.
// A fatal error while the box is being shown ends the process at once.
[[noreturn]] void fatalError(const QString& message);

}  // namespace quorrel

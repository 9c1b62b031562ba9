// The start and end of the program, and its fatal stop.
#pragma once

#include <QString>

namespace quorrel {

// Runs the program: creates the application, opens MainWindow and runs the
// event loop until the window is closed; then returns 0, the exit status.
// Of main()'s `argc` and `argv` Qt is given only the program's name, so
// that Qt's own options change nothing; the program reads one option,
// "--recordings FIRST SECOND", which opens the window "比较记录" with the
// recordings of the files FIRST and SECOND. Every other argument is
// ignored, and so is "--recordings" without two arguments after it.
[[nodiscard]] int startProgram(int argc, char** argv);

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

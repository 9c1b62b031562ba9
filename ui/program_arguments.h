// The window program's command line as the system gives it; what differs
// lives in program_arguments_linux.cpp and program_arguments_windows.cpp.
#pragma once

#include <QStringList>

namespace quorrel {

// The program's arguments, its name first, from main()'s `argc` and
// `argv`: on Linux their bytes read as file names are (QFile::decodeName);
// on Windows the UTF-16 command line split as the C library splits it,
// since `argv` there holds it in the ANSI code page, which cannot write
// every file name.
[[nodiscard]] QStringList programArguments(int argc, char** argv);

}  // namespace quorrel

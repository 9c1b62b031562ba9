/*
 * Ignores argc and argv and splits the wide command line instead, so arguments keep characters the
 * ANSI code page cannot hold.
 */
#include "ui/program_arguments.h"

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

namespace quorrel {

QStringList programArguments(int, char**)
{
    int count = 0;
    wchar_t** const units = CommandLineToArgvW(GetCommandLineW(), &count);
    QStringList arguments;
    // When splitting fails the list is empty, so no option is seen.
    if (units == nullptr) {
        return arguments;
    }
    for (int i = 0; i < count; ++i) {
        arguments << QString::fromWCharArray(units[i]);
    }
    // The array from CommandLineToArgvW is freed with LocalFree only after every argument has been
    // copied into a QString.
    LocalFree(units);
    return arguments;
}

}  // namespace quorrel

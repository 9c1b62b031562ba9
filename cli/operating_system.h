// Where quorrel-cli meets the operating system: its arguments, the files they
// name and its standard streams. What differs lives in
// operating_system_linux.cpp and operating_system_windows.cpp.
//
// Linux hands a program its arguments as bytes, and they stay the bytes
// given, whatever the encoding. Windows hands them over as text: it is
// encoded in the encoding of the comparison, GBK (as GB18030) or UTF-8.
#pragma once

#include "cli/command_line.h"

#include <QStringList>

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace quorrel::cli {

// Makes the standard streams carry bytes unchanged, with no line endings or
// end-of-file marks translated.
void useBinaryStandardStreams();

// Lays out the C library's heap for one short run over large texts: the
// memory the program frees is kept for the blocks it asks for next, not
// given back to the system, and the heap is mapped in large pages where the
// system offers them, so that one page fault maps 2 MiB where it mapped
// 4 KiB. Without it each fresh page costs a page fault and each block given
// back a flush of every core's address cache, more than the comparison
// itself. Changes nothing where the C library or the system offers no such
// choice.
void prepareHeap();

// The program's arguments, its name first, as the command-line parser takes
// them; Linux's bytes are each one character, so that argumentBytes() gives
// them back unchanged.
[[nodiscard]] QStringList programArguments(int argc, const char* const* argv);

// An argument from programArguments() as bytes in `encoding`.
[[nodiscard]] std::string argumentBytes(const QString& argument, Encoding encoding);

// The path of the file that `bytes`, made by argumentBytes() in `encoding`,
// name.
[[nodiscard]] std::filesystem::path argumentPath(const std::string& bytes, Encoding encoding);

// Opens the file at `path` for reading bytes; null with errno set when it
// cannot.
[[nodiscard]] std::FILE* openForReading(const std::filesystem::path& path);

// Writes `bytes`, text in `encoding`, to `stream` (standard output or
// error) and flushes it; false when that fails, with errno set. To a file or
// a pipe the bytes go unchanged; a Windows console is given their
// characters.
[[nodiscard]] bool writeText(std::FILE* stream, std::string_view bytes, Encoding encoding);

}  // namespace quorrel::cli

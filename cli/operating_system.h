// Where quorrel-cli meets the operating system: its arguments, the files they
// name and its standard streams. What differs lives in
// operating_system_linux.cpp and operating_system_windows.cpp.
//
// Linux hands a program its arguments as bytes, and they stay the bytes
// given, whatever the encoding. Windows hands them over as UTF-16 text: a
// text is encoded in the encoding of the comparison, GBK (as GB18030) or
// UTF-8, and a file's name is used as it is.
#pragma once

#include "gb18030/charset.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quorrel::cli {

// An argument as the system hands it over: bytes on Linux, UTF-16 code
// units on Windows, the same type as a path's own.
using Argument = std::filesystem::path::string_type;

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

// Gives each of two threads that both allocate much a heap of its own, where
// prepareHeap had them share one: two threads that read and compare
// requests side by side would otherwise wait on each other's allocations.
// Changes nothing where the C library offers no such choice.
void prepareHeapForTwoThreads();

// The program's arguments, its name first, each exactly as the system gives
// it (on Windows a leading U+FEFF and unpaired surrogates are kept).
[[nodiscard]] std::vector<Argument> programArguments(int argc, const char* const* argv);

// An argument as bytes in `encoding`: on Linux its bytes unchanged; on
// Windows its text encoded, an unpaired surrogate as GB18030 writes it
// (0x1A) or as U+FFFD in UTF-8. With Charset::Utf8 it serves option names,
// values and file names in messages.
[[nodiscard]] std::string argumentText(const Argument& argument, Charset encoding);

// Opens the file at `path` for reading bytes; null with errno set when it
// cannot.
[[nodiscard]] std::FILE* openForReading(const std::filesystem::path& path);

// Writes `bytes`, text in `encoding`, to `stream` (standard output or
// error) and flushes it; false when that fails, with errno set. To a file or
// a pipe the bytes go unchanged; a Windows console is given their
// characters.
[[nodiscard]] bool writeText(std::FILE* stream, std::string_view bytes, Charset encoding);

}  // namespace quorrel::cli

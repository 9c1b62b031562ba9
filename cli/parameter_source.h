// Where a parameter string comes from: the argument itself, a file or
// standard input.
#pragma once

#include "cli/command_line.h"

#include <string>
#include <string_view>

namespace quorrel::cli {

// The bytes that `argument` stands for: "@-" reads standard input, "@path"
// reads the file (its path made by argumentBytes() in `encoding`, see
// cli/operating_system.h), and anything else is the string itself. From a file or
// standard input one line ending ("\n" or "\r\n") at the very end is dropped,
// as the shell's $(cat file) would; nothing else is trimmed. Throws Trouble
// naming `side` when the file cannot be read, the bytes hold a NUL byte, or
// they are more than maxParameterStringSize (core/comparison.h): a file is
// refused from its size before it is read, and standard input is read no
// further than that.
[[nodiscard]] std::string readParameterString(const std::string& argument, Encoding encoding, std::string_view side);

}  // namespace quorrel::cli

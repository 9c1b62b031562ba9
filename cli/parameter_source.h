// Reading a parameter string from where it comes from: the argument itself,
// a file or standard input.
#pragma once

#include "cli/operating_system.h"
#include "gb18030/charset.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace quorrel::cli {

// Where FIRST or SECOND is read from: "@-" is standard input, "@path" a
// file, anything else the text itself.
struct ParameterSource {
    enum class Kind { Text, File, StandardInput };
    Kind kind = Kind::Text;
    // Kind::Text: the argument as given, to be read in the chosen encoding.
    Argument text;
    // Kind::File: the path after "@", as given.
    std::filesystem::path path;
};

// The bytes that `source` stands for: the argument's text in `encoding`
// (argumentText, cli/operating_system.h), the file's bytes or standard
// input's. From a file or standard input one line ending ("\n" or "\r\n")
// at the very end is dropped, as the shell's $(cat file) would; nothing
// else is trimmed. Throws Trouble naming `side` (and the file, its name in
// UTF-8 on Windows) when the file cannot be read, the bytes hold a NUL
// byte (readSourceBytes takes them), or they are more than maxParameterStringSize (core/comparison.h): a
// file is refused from its size before it is read, and standard input is
// read no further than that.
[[nodiscard]] std::string readParameterString(const ParameterSource& source, Charset encoding, std::string_view side);

// The bytes that `source` stands for, as readParameterString reads them,
// NUL bytes included.
[[nodiscard]] std::string readSourceBytes(const ParameterSource& source, Charset encoding, std::string_view side);

}  // namespace quorrel::cli

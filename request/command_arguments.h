// Splitting a command line into its arguments, as a shell would, for the
// two flavours browsers copy a curl command in. Both take the core's bytes
// (GB18030) and step a character at a time wherever a byte that may be a
// character's second byte matters ("\\", "^").
#pragma once

#include "core/text_primitives.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace quorrel {

// One argument and the 1-based line of the text it starts on.
struct CommandArgument {
    Text text;
    std::size_t line;
};

// Whether `text` is in Windows' cmd flavour: a line of it ends in "^", or it
// holds "^\"".
[[nodiscard]] bool isCmdCommandLine(std::string_view text);

// The arguments of `text` as bash splits it: white space (spaces, tabs, line
// breaks) between them; '…' taken as it is; "…" with \ escaping only $ ` "
// \ and a line break; $'…' with the escapes \n \r \t \a \b \e \E \f \v
// \\ \' \" \? \cX, \xHH (one or two hex digits, a byte), octal \N to \NNN (a
// byte), \uHHHH and \UHHHHHHHH (one to four or eight hex digits, a character
// written in GB18030), any other escape kept with its backslash; elsewhere a
// backslash takes the character after it, and a backslash at a line's end
// joins the lines. No variables, globs or other expansions. Throws
// RequestError at the line where a quote is left open.
[[nodiscard]] std::vector<CommandArgument> bashArguments(std::string_view text);

// The arguments of `text` as cmd and a Windows program split it: first every
// CR is dropped and every "^" removed with the character after it taken
// literally, a "^" at a line's end joining the lines; then, as Windows'
// C runtime splits a command line, spaces, tabs and line breaks separate
// arguments, "…" quotes ("" inside quotes is one quote), and 2n
// backslashes before a quote are n backslashes, 2n+1 are n and a literal
// quote; other backslashes are as written. A quote left open ends with the
// text.
[[nodiscard]] std::vector<CommandArgument> cmdArguments(std::string_view text);

}  // namespace quorrel

// The command line of quorrel-cli: quorrel-cli [options] FIRST SECOND.
#pragma once

#include "cli/operating_system.h"
#include "cli/output_format.h"
#include "cli/parameter_source.h"
#include "gb18030/charset.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace quorrel::cli {

struct Options {
    ParameterSource first;
    ParameterSource second;
    std::string filter;  // defaultFilter unless given; in `encoding`
    // "utf-8" or "gbk", of the inputs and the output.
    Charset encoding = Charset::Utf8;
    Format format = Format::Table;
    bool quiet = false;
    // With --decode: names and values are shown percent-decoded and read in
    // this charset, and compared as decoded bytes.
    std::optional<Charset> decode;
    // Names whose rows are left out of the output and the exit status; in
    // `encoding`.
    std::vector<std::string> ignoredNames;
    bool onlyDifferences = false;
    // Each input may be a whole URL or request target.
    bool url = false;
    // Each input is a whole request; `entry` picks the entry of a HAR file
    // (from 1), 0 when --entry is not given.
    bool request = false;
    std::size_t entry = 0;
    // Each input is a recording of several requests, compared request by
    // request; `pair` picks a pair (from 1) whose rows are printed, 0 for the
    // summary of all pairs. matchHost and skipStatic are RecordingOptions.
    bool recordings = false;
    std::size_t pair = 0;
    bool matchHost = false;
    bool skipStatic = false;
    // Not empty after --help or --version: the text printed in place of a
    // comparison, help winning when both are given.
    std::string printedText;
};

// Reads the options and the two arguments of `arguments`, the program's
// name first. "--opt VALUE" and "--opt=VALUE" are the same; short options may
// be run together ("-hv"). "--" ends the options, so a string that begins
// with "-" can follow it. --ignore may be given any number of times, any
// other option's last value counts. Texts (FIRST and SECOND, --filter,
// --ignore) are read in the chosen encoding, see argumentText in
// cli/operating_system.h. Throws Trouble for an unknown option, a missing,
// unexpected or unknown option value, other than two arguments, or both
// arguments reading standard input, --entry without --request or with a
// value that is not a number from 1, --pair, --match-host or --skip-static
// without --recordings, --pair with a value that is not a number from 1,
// and --url, --request and --recordings given together.
[[nodiscard]] Options parseCommandLine(const std::vector<Argument>& arguments);

}  // namespace quorrel::cli

/*
 * Turns quorrel-cli's arguments into Options in two stages. splitCommandLine sorts them into
 * options, kept in the order given with their values, and positional inputs; it throws Trouble
 * when a value is missing or unexpected, or when an option is unknown. parseCommandLine then reads
 * that split: --help and --version end it early, a repeated option counts once by its last value
 * (but --ignore keeps all), and it rejects wrong input counts and options given without the mode
 * they need. Any error is thrown as Trouble, never returned.
 */
#include "cli/command_line.h"

#include "cli/trouble.h"
#include "core/comparison.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace quorrel::cli {
namespace {

// What --help prints after its usage line, laid out for a terminal of 80
// columns.
constexpr std::string_view helpText =
    R"(Compares two parameter strings, two whole requests (--request) or two
recordings request by request (--recordings), item by item, and prints one row
per parameter, or with --recordings one line per pair of requests.
Exit status: 0 when every row shows equal values, 1 when any differs, 2 on trouble.

Options:
  -h, --help          Displays help on commandline options.
  -v, --version       Displays version information.
  --filter <TEXT>     The text that separates items (default "&").
  --encoding <NAME>   utf-8 (default) or gbk, of the inputs and the output;
                      JSON is always UTF-8.
  --format <NAME>     table (default), tsv or json.
                      table: columns aligned for reading, not for parsing.
                      tsv: tab-separated cells with the escapes \\ \t \r \n.
                      json: an array with an object of five strings per row.
                      OUTPUT FORMATS in the manual page tells each exactly.
  --quiet             Print nothing; only the exit status tells.
  --decode <CHARSET>  Show names and values percent-decoded ("+" is a space,
                      "%XX" a byte) and read in CHARSET, utf-8 or gbk; values
                      are equal when they decode to the same bytes. The pairing
                      stays as without it.
  --ignore <NAME>     Leave out the rows whose shown name is exactly NAME, from
                      the output and the exit status. May be given more than
                      once.
  --only-differences  Print only the rows that do not show equal values; the
                      exit status is the same.
  --url               Each input may be a whole URL or request target: what
                      follows the first "?" and comes before any "#" is
                      compared.
  --request           Each input is a whole HTTP request: raw as a proxy
                      shows it, a "Copy as cURL" command or a HAR file. The
                      rows come in sections: request, query, body, cookie and
                      header.
  --entry <N>         With --request: take the N-th entry (from 1) of a HAR
                      file; without it a HAR file must hold one entry.
  --recordings        Each input is a recording of a flow: a HAR file, a Burp
                      Suite items file or a Charles session. Requests pair by
                      method and path, ids in the path made alike ("{id}"),
                      and the GraphQL operation a JSON body names, in order,
                      then by key wherever they stand; one line per pair with
                      its count of differing rows, unpaired requests after.
                      Exit status 1 when a pair differs or a request is
                      unpaired.
  --pair <K>          With --recordings: print pair K's rows as --request
                      prints them (an unpaired request against nothing).
  --match-host        With --recordings: requests to different hosts (case
                      aside, port included) never pair.
  --skip-static       With --recordings: leave out scripts, stylesheets,
                      images, fonts and media; entry numbers stay the same.

Arguments:
  FIRST               The first parameter string, request or recording: the
                      text itself, @FILE, or @- for standard input.
  SECOND              The second, as FIRST.
)";

// One name per entry of optionSpecs; the rest of the file refers to options by these, not by their
// spelling.
enum class OptionName {
    Help,
    Version,
    Filter,
    Encoding,
    Format,
    Quiet,
    Decode,
    Ignore,
    OnlyDifferences,
    Url,
    Request,
    Entry,
    Recordings,
    Pair,
    MatchHost,
    SkipStatic
};

struct OptionSpec {
    OptionName name;
    char shortName;  // '\0' for none
    std::string_view longName;
    bool takesValue;
};

// Looked up by a linear scan on longName or shortName; only help and version have a short name. A
// new option needs an OptionName, an entry here and the array's size raised.
constexpr std::array<OptionSpec, 16> optionSpecs{{
    {OptionName::Help, 'h', "help", false},
    {OptionName::Version, 'v', "version", false},
    {OptionName::Filter, '\0', "filter", true},
    {OptionName::Encoding, '\0', "encoding", true},
    {OptionName::Format, '\0', "format", true},
    {OptionName::Quiet, '\0', "quiet", false},
    {OptionName::Decode, '\0', "decode", true},
    {OptionName::Ignore, '\0', "ignore", true},
    {OptionName::OnlyDifferences, '\0', "only-differences", false},
    {OptionName::Url, '\0', "url", false},
    {OptionName::Request, '\0', "request", false},
    {OptionName::Entry, '\0', "entry", true},
    {OptionName::Recordings, '\0', "recordings", false},
    {OptionName::Pair, '\0', "pair", true},
    {OptionName::MatchHost, '\0', "match-host", false},
    {OptionName::SkipStatic, '\0', "skip-static", false},
}};

// An option as it was given, with its value when it takes one.
struct GivenOption {
    OptionName name;
    // An empty Argument for an option that takes no value.
    Argument value;
};

// The options and positional arguments of a command line, before their
// values are read.
struct SplitCommandLine {
    // Kept in the order given, so lastValue can find the last of a repeated option and --ignore
    // can gather every one.
    std::vector<GivenOption> options;
    std::vector<Argument> positional;
};

// Option names and the values that are names or numbers are read as UTF-8, whatever --encoding
// says.
std::string utf8Text(const Argument& argument)
{
    return argumentText(argument, Charset::Utf8);
}

// Reads the options of `arguments` and checks that each known one has a
// value exactly when it takes one. "-hv" is -h and -v; in "-h=1" the value
// is given to the last of the short options. An unknown option is reported
// once the others have been read, all together.
SplitCommandLine splitCommandLine(const std::vector<Argument>& arguments)
{
    SplitCommandLine split;
    // Collected, not thrown at once, so that one message names every unknown option; a missing or
    // unexpected value is still thrown as soon as it is met.
    std::vector<std::string> unknown;
    // Checks the value of the option `spec`, given as `given` ("--filter" or
    // "-h"), and notes it; `next` is the index of the argument after it.
    const auto take = [&](const OptionSpec& spec, const std::string& given, const Argument* value, std::size_t& next) {
        if (!spec.takesValue && value != nullptr) {
            throw Trouble("Unexpected value after '" + given + "'.");
        }
        if (spec.takesValue && value == nullptr) {
            if (next >= arguments.size()) {
                throw Trouble("Missing value after '" + given + "'.");
            }
            // Takes the next argument whatever it looks like, so "--filter -x" gives the filter
            // "-x"; advancing `next`, which is the loop's `i`, keeps that argument from also being
            // read as positional.
            value = &arguments[next++];
        }
        split.options.push_back({spec.name, value != nullptr ? *value : Argument()});
    };
    bool optionsEnded = false;
    // Starts at 1 because arguments[0] is the program, used only in the help text's usage line.
    for (std::size_t i = 1; i < arguments.size();) {
        const Argument& argument = arguments[i++];
        // Only the part before the first "=" is read as the option: for "--filter=a=b" the text is
        // "--filter" and the value "a=b".
        const std::string text = utf8Text(argument.substr(0, argument.find('=')));
        // A lone "-", anything not starting with "-", and everything after "--" are inputs.
        if (optionsEnded || text.size() < 2 || text[0] != '-') {
            split.positional.push_back(argument);
        } else if (text == "--" && argument.size() == 2) {
            optionsEnded = true;
        } else if (text.starts_with("--")) {
            const std::size_t equals = argument.find('=');
            const Argument value = equals == Argument::npos ? Argument() : argument.substr(equals + 1);
            const std::string name = text.substr(2);
            const auto spec = std::find_if(optionSpecs.begin(), optionSpecs.end(),
                                           [&name](const OptionSpec& s) { return s.longName == name; });
            if (spec == optionSpecs.end()) {
                unknown.push_back(name);
            } else {
                take(*spec, text, equals == Argument::npos ? nullptr : &value, i);
            }
        } else {
            const std::size_t equals = argument.find('=');
            const Argument value = equals == Argument::npos ? Argument() : argument.substr(equals + 1);
            // Each letter of "-hv" is its own option; only the last letter may take the "=" value,
            // so "-h=1" fails as an unexpected value after "-h".
            for (std::size_t letter = 1; letter < text.size(); ++letter) {
                const auto spec = std::find_if(optionSpecs.begin(), optionSpecs.end(),
                                               [&](const OptionSpec& s) { return s.shortName == text[letter]; });
                const bool last = letter + 1 == text.size();
                if (spec == optionSpecs.end()) {
                    unknown.push_back(text.substr(letter, 1));
                } else {
                    take(*spec, std::string("-") + text[letter], last && equals != Argument::npos ? &value : nullptr,
                         i);
                }
            }
        }
    }
    // One unknown option gives "Unknown option 'x'."; "--foo -z" gives "Unknown options: foo, z.".
    if (unknown.size() == 1) {
        throw Trouble("Unknown option '" + unknown.front() + "'.");
    }
    if (!unknown.empty()) {
        std::string names;
        for (const std::string& name : unknown) {
            names += (names.empty() ? "" : ", ") + name;
        }
        throw Trouble("Unknown options: " + names + ".");
    }
    return split;
}

// The encoding `name` names; `what` says in a trouble message what it was
// given for.
Charset encodingNamed(const std::string& name, const std::string& what)
{
    // Names match exactly, so "UTF-8" or "GBK" is rejected; "gbk" selects GB18030.
    if (name == "utf-8") {
        return Charset::Utf8;
    }
    if (name == "gbk") {
        return Charset::Gb18030;
    }
    throw Trouble("unknown " + what + " '" + name + "'; use utf-8 or gbk");
}

Format formatNamed(const std::string& name)
{
    if (name == "table") {
        return Format::Table;
    }
    if (name == "tsv") {
        return Format::Tsv;
    }
    if (name == "json") {
        return Format::Json;
    }
    throw Trouble("unknown format '" + name + "'; use table, tsv or json");
}

// The value `text` of the option `option`, a number from 1.
std::size_t numberFromOne(const std::string& text, std::string_view option)
{
    // At most nine digits keeps std::stoul from overflowing, since 999999999 fits any unsigned
    // long. Signs, spaces, "" and "0" are rejected; "007" reads as 7.
    const bool digits = !text.empty() && text.size() <= 9 &&
                        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!digits || std::stoul(text) == 0) {
        throw Trouble(std::string(option) + " takes a number from 1, not '" + text + "'");
    }
    return std::stoul(text);
}

ParameterSource parameterSource(const Argument& argument)
{
    ParameterSource source;
    // "@-" reads standard input and "@path" a file, so "@" alone is a file with an empty path;
    // anything else, the empty argument included, is the text itself.
    if (argument.size() == 2 && argument[0] == '@' && argument[1] == '-') {
        source.kind = ParameterSource::Kind::StandardInput;
    } else if (!argument.empty() && argument[0] == '@') {
        source.kind = ParameterSource::Kind::File;
        source.path = argument.substr(1);
    } else {
        source.text = argument;
    }
    return source;
}

// The value of the last `name` given, or null.
const Argument* lastValue(const SplitCommandLine& split, OptionName name)
{
    // Searches from the end, so the last one given wins: "--format tsv --format json" gives json.
    const auto given = std::find_if(split.options.rbegin(), split.options.rend(),
                                    [name](const GivenOption& option) { return option.name == name; });
    return given == split.options.rend() ? nullptr : &given->value;
}

bool isGiven(const SplitCommandLine& split, OptionName name)
{
    // A flag's value is empty, but its entry still yields a non-null pointer, so this tells
    // whether it was given at all.
    return lastValue(split, name) != nullptr;
}

}  // namespace

Options parseCommandLine(const std::vector<Argument>& arguments)
{
    const SplitCommandLine split = splitCommandLine(arguments);
    Options options;
    // Checked before the inputs are counted, so "--help" alone works, and it wins over --version
    // when both are given; errors from splitCommandLine still come first.
    if (isGiven(split, OptionName::Help)) {
        const std::string program = arguments.empty() ? "quorrel-cli" : utf8Text(arguments.front());
        options.printedText = "Usage: " + program + " [options] FIRST SECOND\n" + std::string(helpText);
        return options;
    }
    if (isGiven(split, OptionName::Version)) {
        // QUORREL_VERSION must expand to a string literal, since it is joined to the others at
        // compile time.
        options.printedText = "quorrel-cli " QUORREL_VERSION "\n";
        return options;
    }

    // Exactly two inputs, after options and "--" are taken out.
    if (split.positional.size() != 2) {
        throw Trouble("expected two inputs, FIRST and SECOND, but got " + std::to_string(split.positional.size()) +
                      "; see --help");
    }
    // Read before --filter and --ignore because their values are converted with options.encoding;
    // read later, they would use the default encoding.
    if (const Argument* name = lastValue(split, OptionName::Encoding)) {
        options.encoding = encodingNamed(utf8Text(*name), "encoding");
    }
    options.first = parameterSource(split.positional[0]);
    options.second = parameterSource(split.positional[1]);
    if (options.first.kind == ParameterSource::Kind::StandardInput &&
        options.second.kind == ParameterSource::Kind::StandardInput) {
        // Both cannot read one standard input stream.
        throw Trouble("FIRST and SECOND both read standard input; at most one may");
    }
    const Argument* filter = lastValue(split, OptionName::Filter);
    // Unlike option names, the filter is read in the input encoding so that it matches the bytes
    // of the inputs.
    options.filter = filter != nullptr ? argumentText(*filter, options.encoding) : std::string(defaultFilter);
    if (const Argument* name = lastValue(split, OptionName::Format)) {
        options.format = formatNamed(utf8Text(*name));
    }
    options.quiet = isGiven(split, OptionName::Quiet);
    if (const Argument* name = lastValue(split, OptionName::Decode)) {
        options.decode = encodingNamed(utf8Text(*name), "charset for --decode");
    }
    // Every --ignore counts, in order, not only the last.
    for (const GivenOption& option : split.options) {
        if (option.name == OptionName::Ignore) {
            options.ignoredNames.push_back(argumentText(option.value, options.encoding));
        }
    }
    options.onlyDifferences = isGiven(split, OptionName::OnlyDifferences);
    options.url = isGiven(split, OptionName::Url);
    options.request = isGiven(split, OptionName::Request);
    // Relies on options.request being set on the line above; moving this check earlier would
    // reject every --entry.
    if (const Argument* number = lastValue(split, OptionName::Entry)) {
        if (!options.request) {
            throw Trouble("--entry is given with --request only");
        }
        options.entry = numberFromOne(utf8Text(*number), "--entry");
    }
    options.recordings = isGiven(split, OptionName::Recordings);
    // At most one of the three input modes; flags given more than once still count one each.
    if ((options.url ? 1 : 0) + (options.request ? 1 : 0) + (options.recordings ? 1 : 0) > 1) {
        throw Trouble("--url, --request and --recordings cannot be given together");
    }
    // Checked before --pair's number is read, so "--pair 0" without --recordings reports the
    // missing --recordings rather than the number.
    for (const auto& [name, text] :
         {std::pair(OptionName::Pair, "--pair"), std::pair(OptionName::MatchHost, "--match-host"),
          std::pair(OptionName::SkipStatic, "--skip-static")}) {
        if (isGiven(split, name) && !options.recordings) {
            throw Trouble(std::string(text) + " is given with --recordings only");
        }
    }
    if (const Argument* number = lastValue(split, OptionName::Pair)) {
        // Taken only with --recordings, which the loop above has checked.
        options.pair = numberFromOne(utf8Text(*number), "--pair");
    }
    options.matchHost = isGiven(split, OptionName::MatchHost);
    options.skipStatic = isGiven(split, OptionName::SkipStatic);
    return options;
}

}  // namespace quorrel::cli

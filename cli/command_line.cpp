#include "cli/command_line.h"

#include "cli/operating_system.h"
#include "cli/trouble.h"
#include "core/comparison.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

namespace quorrel::cli {
namespace {

// Option names and values that are plain ASCII, and messages.
std::string toArgumentBytes(const QString& text)
{
    return argumentBytes(text, Encoding::Utf8);
}

// The encoding `name` names; `what` says in a trouble message what it was
// given for.
Encoding encodingNamed(const std::string& name, const std::string& what)
{
    if (name == "utf-8")
        return Encoding::Utf8;
    if (name == "gbk")
        return Encoding::Gbk;
    throw Trouble("unknown " + what + " '" + name + "'; use utf-8 or gbk");
}

Format formatNamed(const std::string& name)
{
    if (name == "table")
        return Format::Table;
    if (name == "tsv")
        return Format::Tsv;
    if (name == "json")
        return Format::Json;
    throw Trouble("unknown format '" + name + "'; use table, tsv or json");
}

}  // namespace

Options parseCommandLine(int argc, const char* const* argv)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Compares two parameter strings item by item and prints one row per parameter.\n"
        "Exit status: 0 when every row shows equal values, 1 when any differs, 2 on trouble.");
    // Only -h and --help: addHelpOption would offer --help-all as well, for
    // Qt's own options, of which this program takes none.
    const QCommandLineOption helpOption({"h", "help"}, "Displays help on commandline options.");
    parser.addOption(helpOption);
    const QCommandLineOption versionOption = parser.addVersionOption();
    const QString filterDefault = QString::fromLatin1(defaultFilter);
    const QCommandLineOption filterOption(
        "filter", "The text that separates items (default \"" + filterDefault + "\").", "TEXT", filterDefault);
    const QCommandLineOption encodingOption(
        "encoding", "utf-8 (default) or gbk, of the inputs and the output; JSON is always UTF-8.", "NAME", "utf-8");
    const QCommandLineOption formatOption("format",
                                          "table (default), tsv or json.\n"
                                          "table: columns aligned for reading, not for parsing.\n"
                                          "tsv: tab-separated cells with the escapes \\\\ \\t \\r \\n.\n"
                                          "json: an array with an object of five strings per row.\n"
                                          "OUTPUT FORMATS in the manual page tells each exactly.",
                                          "NAME", "table");
    const QCommandLineOption quietOption("quiet", "Print nothing; only the exit status tells.");
    const QCommandLineOption decodeOption(
        "decode",
        "Show names and values percent-decoded (\"+\" is a space, \"%XX\" a byte) and read in CHARSET, "
        "utf-8 or gbk; values are equal when they decode to the same bytes. The pairing stays as without it.",
        "CHARSET");
    const QCommandLineOption ignoreOption(
        "ignore",
        "Leave out the rows whose shown name is exactly NAME, from the output and the exit status. "
        "May be given more than once.",
        "NAME");
    const QCommandLineOption onlyDifferencesOption(
        "only-differences", "Print only the rows that do not show equal values; the exit status is the same.");
    const QCommandLineOption urlOption(
        "url",
        "Each input may be a whole URL or request target: what follows the first \"?\" and comes "
        "before any \"#\" is compared.");
    parser.addOptions({filterOption, encodingOption, formatOption, quietOption, decodeOption, ignoreOption,
                       onlyDifferencesOption, urlOption});
    parser.addPositionalArgument("FIRST", "The first parameter string, @FILE, or @- for standard input.");
    parser.addPositionalArgument("SECOND", "The second parameter string, @FILE, or @- for standard input.");

    if (!parser.parse(programArguments(argc, argv)))
        throw Trouble(toArgumentBytes(parser.errorText()));

    Options options;
    if (parser.isSet(helpOption)) {
        options.helpText = parser.helpText().toStdString();
        return options;
    }
    if (parser.isSet(versionOption)) {
        options.helpText =
            (QCoreApplication::applicationName() + ' ' + QCoreApplication::applicationVersion() + '\n').toStdString();
        return options;
    }

    const QStringList positional = parser.positionalArguments();
    if (positional.size() != 2)
        throw Trouble("expected two parameter strings, FIRST and SECOND, but got " + std::to_string(positional.size()) +
                      "; see --help");
    options.encoding = encodingNamed(toArgumentBytes(parser.value(encodingOption)), "encoding");
    const auto textBytes = [&options](const QString& text) { return argumentBytes(text, options.encoding); };
    options.first = textBytes(positional[0]);
    options.second = textBytes(positional[1]);
    if (options.first == "@-" && options.second == "@-")
        throw Trouble("FIRST and SECOND both read standard input; at most one may");
    options.filter = textBytes(parser.value(filterOption));
    options.format = formatNamed(toArgumentBytes(parser.value(formatOption)));
    options.quiet = parser.isSet(quietOption);
    if (parser.isSet(decodeOption))
        options.decode = encodingNamed(toArgumentBytes(parser.value(decodeOption)), "charset for --decode");
    for (const QString& name : parser.values(ignoreOption))
        options.ignoredNames.push_back(textBytes(name));
    options.onlyDifferences = parser.isSet(onlyDifferencesOption);
    options.url = parser.isSet(urlOption);
    return options;
}

}  // namespace quorrel::cli

// quorrel-cli: compares two parameter strings, two whole requests or two
// recordings request by request as the window does, for scripts and CI
// jobs. Exit status 0: every row equal; 1: a row differs or is empty, or a
// recorded request is unpaired; 2: trouble, reported in one line on standard
// error.
#include "cli/command_line.h"
#include "cli/operating_system.h"
#include "cli/parameter_source.h"
#include "cli/recording_summary.h"
#include "cli/row_formats.h"
#include "cli/streamed_rows.h"
#include "cli/text_encoding.h"
#include "cli/trouble.h"
#include "core/comparison.h"
#include "core/request_texts.h"
#include "core/row_states.h"
#include "core/row_store.h"
#include "core/second_thread.h"
#include "gb18030/percent_decoded_cell.h"
#include "gb18030/utf8_text.h"
#include "request/read_request.h"
#include "request/recording_comparison.h"
#include "request/request_comparison.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <future>
#include <new>
#include <stdexcept>
#include <utility>

namespace {

using namespace quorrel;
using namespace quorrel::cli;

void writeStandardOutput(std::string_view bytes, Charset encoding)
{
    if (!writeText(stdout, bytes, encoding)) {
        throw Trouble(std::string("cannot write the output: ") + std::strerror(errno));
    }
}

// The parameter string of one side as the core's bytes; with --url, the
// query of the URL it holds.
std::string parameterString(const ParameterSource& source, const Options& options, std::string_view side)
{
    std::string input = readParameterString(source, options.encoding, side);
    return toCoreText(options.url ? std::string(urlQuery(input)) : std::move(input), options.encoding, side);
}

// What --decode, --ignore and --only-differences make of the rows.
ShownRowOptions shownRowOptions(const Options& options)
{
    ShownRowOptions shown;
    if (options.decode) {
        const Charset charset = *options.decode;
        shown.decodeCell = [charset](std::string_view cell) { return percentDecodedCell(cell, charset); };
    }
    for (const std::string& name : options.ignoredNames) {
        shown.ignoredNames.push_back(toCoreText(name, options.encoding, "name to ignore"));
    }
    shown.onlyDifferences = options.onlyDifferences;
    return shown;
}

// "line 3: " for a line the error names, "" for none.
std::string errorLine(const RequestError& error)
{
    return error.line() > 0 ? "line " + std::to_string(error.line()) + ": " : "";
}

// The request of one side. An inline text is read as UTF-8, as a text
// pasted into the window is; a file or standard input in --encoding.
Request readSideRequest(const ParameterSource& source, const Options& options, const std::string& side)
{
    std::string input = readSourceBytes(source, options.encoding, side);
    Charset charset = options.encoding;
    if (source.kind == ParameterSource::Kind::Text && charset == Charset::Gb18030) {
        input = utf8FromGb18030(input);
        charset = Charset::Utf8;
    }
    try {
        return readRequest(input, charset, options.entry);
    } catch (const SeveralRequestsError& several) {
        throw Trouble("the " + side + ": " + several.what() + ": choose one with --entry");
    } catch (const RequestError& error) {
        throw Trouble("the " + side + ": " + errorLine(error) + error.what());
    }
}

// The recording of one side, read as a file is, in whatever encoding its
// format has.
Recording readSideRecording(const ParameterSource& source, const Options& options, const std::string& side)
{
    try {
        return Recording(readSourceBytes(source, options.encoding, side));
    } catch (const RequestError& error) {
        throw Trouble("the " + side + ": " + errorLine(error) + error.what());
    }
}

// The two recordings and their requests paired.
struct PairedRecordings {
    Recording first;
    Recording second;
    std::vector<RecordingPair> pairs;
};

PairedRecordings readRecordings(const Options& options)
{
    // The second recording is read on a second thread, where there is one,
    // while the first is read here: two recordings are worth it whatever
    // their size.
    constexpr std::size_t recordings = 2;
    std::future<Recording> second = startOnSecondThread(
        recordings, recordings, [&options] { return readSideRecording(options.second, options, "second recording"); });
    Recording first = readSideRecording(options.first, options, "first recording");
    PairedRecordings paired{
        std::move(first),
        second.valid() ? second.get() : readSideRecording(options.second, options, "second recording"),
        {}};
    paired.pairs = pairRecordings(paired.first, paired.second, {options.matchHost, options.skipStatic});
    return paired;
}

// Runs `compare`, naming the recording and the entry of a request that
// cannot be read.
template <typename Compare>
auto namingBadEntries(Compare compare)
{
    try {
        return compare();
    } catch (const PairRequestError& error) {
        throw Trouble(std::string("the ") + (error.inSecond() ? "second" : "first") + " recording: entry " +
                      std::to_string(error.entryNumber()) + ": " + errorLine(error) + error.what());
    }
}

// The line of pair `number` of `paired`, without its differences.
SummaryLine summaryLine(const PairedRecordings& paired, std::size_t number)
{
    const RecordingPair& pair = paired.pairs[number - 1];
    SummaryLine line;
    line.pair = number;
    const auto side = [](const Recording& recording, const std::optional<std::size_t>& index, std::size_t& entry,
                         Text& path, Text& status, Text& method) {
        if (!index) {
            return;
        }
        const RecordedEntry& recorded = recording.entries()[*index];
        entry = *index + 1;
        path = gb18030FromUtf8(shownPath(recorded.url));
        status = gb18030FromUtf8(recorded.status);
        if (method.empty()) {
            method = gb18030FromUtf8(recorded.method);
        }
    };
    side(paired.first, pair.first, line.entry1, line.path1, line.status1, line.method);
    side(paired.second, pair.second, line.entry2, line.path2, line.status2, line.method);
    return line;
}

// Prints the summary of two recordings compared request by request, unless
// --quiet; 0 when every pair is equal and every request paired, else 1.
int summarizeRecordings(const Options& options)
{
    const PairedRecordings paired = readRecordings(options);
    const std::string filter = toCoreText(options.filter, options.encoding, "filter text");
    const ShownRowOptions shown = shownRowOptions(options);
    const std::vector<std::optional<std::size_t>> differences = namingBadEntries(
        [&] { return pairDifferenceCounts(paired.first, paired.second, paired.pairs, filter, shown); });
    std::vector<SummaryLine> lines;
    bool allEqual = true;
    for (std::size_t number = 1; number <= paired.pairs.size(); ++number) {
        SummaryLine line = summaryLine(paired, number);
        line.differences = differences[number - 1];
        allEqual = allEqual && line.differences == 0U;
        if (!options.onlyDifferences || line.differences != 0U) {
            lines.push_back(std::move(line));
        }
    }
    if (!options.quiet) {
        const Charset outputEncoding = options.format == Format::Json ? Charset::Utf8 : options.encoding;
        writeStandardOutput(formatSummary(lines, options.format, options.encoding), outputEncoding);
    }
    return allEqual ? 0 : 1;
}

// Compares the two inputs at the filter text, as the core's bytes, and
// writes the rows to `table`: two parameter strings, with --request two
// requests section by section, or with --recordings and --pair the two
// requests of a pair.
void compare(const Options& options, RowWriter& table)
{
    if (options.recordings) {
        const PairedRecordings paired = readRecordings(options);
        if (options.pair > paired.pairs.size()) {
            throw Trouble("--pair takes a number from 1 to " + std::to_string(paired.pairs.size()) +
                          ": the recordings make " + std::to_string(paired.pairs.size()) + " pairs");
        }
        const std::string filter = toCoreText(options.filter, options.encoding, "filter text");
        namingBadEntries([&] {
            comparePair(paired.first, paired.second, paired.pairs[options.pair - 1], filter, table,
                        shownRowOptions(options));
        });
        return;
    }
    if (options.request) {
        const Request first = readSideRequest(options.first, options, "first request");
        const Request second = readSideRequest(options.second, options, "second request");
        const std::string filter = toCoreText(options.filter, options.encoding, "filter text");
        compareRequests(first, second, filter, table, shownRowOptions(options));
        return;
    }
    const std::string first = parameterString(options.first, options, "first input");
    const std::string second = parameterString(options.second, options, "second input");
    const std::string filter = toCoreText(options.filter, options.encoding, "filter text");
    compareParameters(first, second, filter, table, shownRowOptions(options));
}

int run(int argc, const char* const* argv)
{
    const Options options = parseCommandLine(programArguments(argc, argv));
    if (!options.printedText.empty()) {
        writeStandardOutput(options.printedText, Charset::Utf8);
        return 0;
    }
    if (options.recordings) {
        prepareHeapForTwoThreads();
    }
    if (options.recordings && options.pair == 0) {
        return summarizeRecordings(options);
    }
    if (options.quiet) {
        RowStates states;
        compare(options, states);
        return states.allEqual() ? 0 : 1;
    }
    if (options.format != Format::Table) {
        const Charset outputEncoding = options.format == Format::Json ? Charset::Utf8 : options.encoding;
        StreamedRows streamed(options.format, options.encoding, options.request || options.recordings,
                              [outputEncoding](std::string_view text) { writeStandardOutput(text, outputEncoding); });
        RowStates states(&streamed);
        compare(options, states);
        streamed.finish();
        return states.allEqual() ? 0 : 1;
    }
    // The table's columns fit the widest cell: the rows are kept until then.
    RowStore table;
    RowStates states(&table);
    compare(options, states);
    writeStandardOutput(formatTable(table, options.encoding), options.encoding);
    return states.allEqual() ? 0 : 1;
}

// One line on standard error.
void reportTrouble(std::string_view message)
{
    static_cast<void>(writeText(stderr, "quorrel-cli: " + std::string(message) + '\n', Charset::Utf8));
}

}  // namespace

int main(int argc, char* argv[])
{
    useBinaryStandardStreams();
    prepareHeap();
    try {
        return run(argc, argv);
    } catch (const Trouble& trouble) {
        reportTrouble(trouble.what());
    } catch (const std::length_error& tooLong) {
        // A text that conversion made longer than the core takes.
        reportTrouble(tooLong.what());
    } catch (const std::bad_alloc&) {
        // Plain ASCII, written without asking for memory.
        std::fputs("quorrel-cli: out of memory\n", stderr);
    }
    return 2;
}

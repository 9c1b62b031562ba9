// Runs the real quorrel-cli executable and checks its exit status, its
// standard output and its standard error.
#include "tests/cli/cli_process.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Whether the program is handed its arguments as bytes, as on Linux, or as
// text, as on Windows.
constexpr bool argumentsAreBytes = QUORREL_ARGUMENTS_ARE_BYTES;

// Runs quorrel-cli through the shell, for arguments that must hold bytes
// that are not UTF-8; `shellArguments` is pasted after the program's name.
CliResult runCliInShell(const QString& shellArguments)
{
    // A QProcess is used here instead of runCli so that the shell, through printf, can build
    // argument bytes that are not UTF-8; a QStringList of arguments cannot carry such bytes.
    QProcess process;
    // With sh -c, the word after the script becomes $0, so `exec "$0"` replaces the shell with
    // quorrel-cli and the exit code and both streams are the program's own. shellArguments is
    // expanded by the shell, so the caller does any quoting.
    process.start("/bin/sh", {"-c", "exec \"$0\" " + shellArguments, QUORREL_CLI_PATH});
    // A run that has not finished within 30 seconds yields a default-constructed CliResult, so the
    // test's expectations on status and output fail instead of hanging.
    if (!process.waitForFinished(30000)) {
        return {};
    }
    // Both streams are taken as raw bytes into std::string with no decoding, so GBK or invalid
    // bytes can be compared exactly.
    return {process.exitCode(), process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
}

// Every TSV output begins with this header, even with no rows: the "no-rows" case below expects
// exactly this line and nothing after it.
const std::string tsvHeader = "id\ttype\tvalue1\tvalue2\tstate\n";

// Status 0 means every row shows √. Status 1 means at least one row differs, and that includes a
// row whose cells are all empty, as "fully-empty-row" shows. Neither status writes anything to
// standard error.
TEST(CliRows, TsvRowsAndExitStatus)
{
    // One run of the program: its input arguments, the TSV rows expected after the header, and the
    // exit status.
    struct Case {
        const char* name;
        QStringList arguments;
        std::string rows;
        int status;
    };
    // Worked cases: in "longer-second-side-shows-as-value1" the second input has three items, so
    // its values fill value1 and b shows 2 against 5. In "substring-name-match", id from the first
    // input is found inside userid, giving one equal row named userid. In
    // "empty-key-takes-first-item", "x" has no "=", so value1 stays empty in both rows.
    const Case cases[] = {
        {"all-equal", {"a=1&b=2", "b=2&a=1"}, "1\ta\t1\t1\t√\n2\tb\t2\t2\t√\n", 0},
        {"one-value-differs", {"a=1&b=2", "a=1&b=3"}, "1\ta\t1\t1\t√\n2\tb\t2\t3\t×\n", 1},
        {"no-rows", {"", ""}, "", 0},
        {"item-on-one-side", {"a=1&b=2", "a=1"}, "1\ta\t1\t1\t√\n2\tb\t2\t\t×\n", 1},
        {"fully-empty-row", {"a=", ""}, "\t\t\t\t\n", 1},
        {"empty-values-equal", {"a==", "a=="}, "1\ta\t\t\t√\n", 0},
        {"longer-second-side-shows-as-value1",
         {"a=1&b=5", "a=1&b=2&c=3"},
         "1\ta\t1\t1\t√\n2\tb\t2\t5\t×\n3\tc\t3\t\t×\n",
         1},
        {"substring-name-match", {"id=5", "userid=5"}, "1\tuserid\t5\t5\t√\n", 0},
        {"empty-key-takes-first-item", {"x&b=2", "b=2&c=3"}, "1\tb\t\t2\t×\n2\tc\t\t3\t×\n", 1},
        {"filter-option", {"--filter", ";", "a=1;b=2", "b=2;a=1"}, "1\ta\t1\t1\t√\n2\tb\t2\t2\t√\n", 0},
        {"empty-filter-takes-each-string-whole", {"--filter", "", "a=1&b", "a=1&b"}, "1\ta\t1&b\t1&b\t√\n", 0},
        // One item each side whose value holds "=", so the row shows nothing.
        {"empty-filter-value-with-equals-shows-nothing", {"--filter", "", "a=1&b=2", "a=1&b=2"}, "\t\t\t\t\n", 1},
        {"multi-character-filter", {"--filter", "&&", "a=1&&b=2", "b=2&&a=1"}, "1\ta\t1\t1\t√\n2\tb\t2\t2\t√\n", 0},
        {"options-end-at-double-hyphen", {"--", "-a=1", "-a=1"}, "1\t-a\t1\t1\t√\n", 0},
        {"chinese-names-and-values", {"名字=中文&a=1", "名字=中文&a=1"}, "1\t名字\t中文\t中文\t√\n2\ta\t1\t1\t√\n", 0},
        // The core sees GB18030 bytes, as in the window: the bytes of U+0628
        // stand across U+14CF and U+F8FF, and a key is found only at whole
        // characters.
        {"key-across-four-byte-characters",
         {"\u0628=1", "\u14CF\uF8FF=1"},
         "1\t\u0628\t1\t\t×\n2\t\u14CF\uF8FF\t\t1\t×\n",
         1},
        // A leading U+FEFF is a character of the name, not a byte order mark.
        {"leading-zero-width-no-break-space",
         {QChar(0xFEFF) + QString("a=1"), "a=1"},
         "1\t\uFEFFa\t1\t\t×\n2\ta\t\t1\t×\n",
         1},
        {"korean-key-across-characters",
         {"송=1&a=2", "x=수량소계&송=1"},
         "1\t송\t1\t1\t√\n2\ta\t2\t\t×\n3\tx\t\t수량소계\t×\n",
         1},
    };
    // Each case starts its own process, so one case's input cannot leak into the next.
    for (const Case& c : cases) {
        // SCOPED_TRACE adds the case name to every failure message inside this iteration.
        SCOPED_TRACE(c.name);
        // "--format tsv" comes first, so a case's own options such as "--filter" or "--" follow
        // it. With "--", everything after it is read as an input.
        const CliResult result = runCli(QStringList{"--format", "tsv"} + c.arguments);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.out, tsvHeader + c.rows);
        // Standard error stays empty even at status 1: a difference is a result, not an error.
        EXPECT_EQ(result.err, "");
    }
}

// --quiet writes nothing to either stream, but the exit status still tells equal (0) from
// different (1).
TEST(CliOutput, QuietPrintsNothingAndKeepsTheStatus)
{
    // Each pair holds the two inputs and the status expected for them: equal values give 0, and
    // a=1 against a=2 gives 1.
    for (const auto& [arguments, status] :
         std::vector<std::pair<QStringList, int>>{{{"a=1", "a=1"}, 0}, {{"a=1", "a=2"}, 1}}) {
        const CliResult result = runCli(QStringList{"--quiet"} + arguments);
        EXPECT_EQ(result.status, status);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "");
    }
}

// The exit status tells the same whatever is printed.
TEST(CliOutput, ExitStatusIsTheSameInEveryFormat)
{
    // The status reflects the rows that count. When only an ignored name differs, the status is 0.
    // --only-differences changes what is shown but not the status.
    const struct {
        const char* name;
        QStringList arguments;
        int status;
    } cases[] = {
        {"all-equal", {"a=1&b=2", "b=2&a=1"}, 0},
        {"no-rows", {"", ""}, 0},
        {"one-differs", {"a=1&b=2", "a=1&b=3"}, 1},
        {"fully-empty-row", {"a=", ""}, 1},
        {"only-the-ignored-row-differs", {"--ignore", "ts", "a=1&ts=1", "a=1&ts=2"}, 0},
        {"only-differences-printed", {"--only-differences", "a=1&b=2", "a=1&b=3"}, 1},
    };
    for (const auto& c : cases) {
        // Each case is run with no output at all and with each of the three formats, four runs in
        // all, and every run must give the same status.
        for (const QStringList& output : {QStringList{"--quiet"}, QStringList{"--format", "table"},
                                          QStringList{"--format", "tsv"}, QStringList{"--format", "json"}}) {
            // The trace joins the case name with the output options, for example "one-differs
            // --format json".
            SCOPED_TRACE(std::string(c.name) + " " + output.join(' ').toStdString());
            EXPECT_EQ(runCli(output + c.arguments).status, c.status);
        }
    }
}

// A wide character takes two columns. 名字 is 4 columns wide, exactly like "type", and 中文 (4
// columns) is padded with four spaces to fill value1's width of 6 plus the two-space gap. The last
// column gets no padding.
TEST(CliOutput, TableAlignsWideCharactersAsTwoColumns)
{
    // No --format is given, so this shows the default table output.
    const CliResult result = runCli({"名字=中文&a=1&bb=x", "名字=中文&a=2"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out,
              "id  type  value1  value2  state\n"
              "1   名字  中文    中文    √\n"
              "2   a     1       2       ×\n"
              "3   bb    x               ×\n");
}

TEST(CliOutput, TableEscapesControlCharactersAndLeavesEmptyRowsBlank)
{
    // U+009B is the terminal's control sequence introducer as well as ESC [.
    const CliResult result = runCli({"k=a\tb&e=\x1b[2J&c=\u009B2J&z=", "k=a\tb"});
    // value1 is 10 columns wide because "\xC2\x9B2J" is written as ten characters: U+009B is
    // escaped byte by byte from its UTF-8 form. The z= item gives a row whose cells are all empty,
    // and it prints as a bare line feed with no padding.
    EXPECT_EQ(result.out,
              "id  type  value1      value2  state\n"
              "1   k     a\\tb        a\\tb    √\n"
              "2   e     \\x1B[2J             ×\n"
              "3   c     \\xC2\\x9B2J          ×\n"
              "\n");
}

// A space that ends a cell would look like the padding after it: "1 "
// against "1" would show two equal values and "×".
TEST(CliOutput, TableShowsASpaceThatEndsACell)
{
    // Only a space that ends a cell is escaped. "1 " becomes "1\x20" (5 columns, under value1's
    // 6), and a value of just " " becomes "\x20". The leading space of " x" and the inner spaces
    // of "x  y" print as they are.
    const CliResult result = runCli({"a=1 &b= &c= x&d=x  y", "a=1&b=&c= x"});
    EXPECT_EQ(result.out,
              "id  type  value1  value2  state\n"
              "1   a     1\\x20   1       ×\n"
              "2   b     \\x20            ×\n"
              "3   c      x       x      √\n"
              "4   d     x  y            ×\n");
}

TEST_F(CliFiles, TsvEscapesBackslashTabAndLineBreaks)
{
    // The long value has its escapes each in a run of eight bytes of its own.
    const QString first = fileArgument("first", "t=x\ty&b=1\\2&l=abcdefgh\\ijklmnopqrstu\tvwxyz&n=p\r\nq\n");
    // The first input comes from a file so that it can hold CR and LF. Its final "\n" is dropped,
    // so n's value ends at q. In l's value the backslash is at offset 8 and the tab at offset 22,
    // so each lies in a different 8-byte run.
    const CliResult result = runCli({"--format", "tsv", first, "t=x\ty"});
    EXPECT_EQ(result.out, tsvHeader +
                              "1\tt\tx\\ty\tx\\ty\t√\n"
                              "2\tb\t1\\\\2\t\t×\n"
                              "3\tl\tabcdefgh\\\\ijklmnopqrstu\\tvwxyz\t\t×\n"
                              "4\tn\tp\\r\\nq\t\t×\n");
}

// Output of several pieces: every line comes whole, once and in order.
TEST_F(CliFiles, ManyTsvRowsComeWholeAndInOrder)
{
    // The two inputs have the same 20,000 names, k1 to k20000, with values i % 7 and i % 5. For
    // example, i=1 gives 1 and 1 (√), i=5 gives 5 and 0 (×), and i=35 gives 0 and 0 (√).
    QByteArray first;
    QByteArray second;
    std::string rows;
    for (int i = 1; i <= 20'000; ++i) {
        const QByteArray name = "k" + QByteArray::number(i);
        // The "&" goes only between items, so the first item has no leading separator.
        const QByteArray separator = i > 1 ? "&" : "";
        first += separator + name + "=" + QByteArray::number(i % 7);
        second += separator + name + "=" + QByteArray::number(i % 5);
        rows += std::to_string(i) + "\t" + name.toStdString() + "\t" + std::to_string(i % 7) + "\t" +
                std::to_string(i % 5) + "\t" + (i % 7 == i % 5 ? "√" : "×") + "\n";
    }
    // Both sides are passed as files, and the whole output must equal the rows built above, in
    // order, so any line that is lost, repeated or split fails the comparison.
    const CliResult result = runCli({"--format", "tsv", fileArgument("first", first), fileArgument("second", second)});
    // Status 1, because most values differ, for example at i=2 (2 against 2 is equal, but i=5 is
    // not).
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, tsvHeader + rows);
    EXPECT_EQ(result.err, "");
}

TEST(CliOutput, JsonHasMembersInColumnOrder)
{
    // c= is on the first side only, so its row has all cells empty. In JSON it still appears, as
    // an object of empty strings, rather than being dropped.
    const CliResult result = runCli({"--format", "json", "a=\"名\"&b=2&c=", "a=\"名\"&b=3"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out,
              "[\n"
              "  {\"id\": \"1\", \"type\": \"a\", \"value1\": \"\\\"名\\\"\", \"value2\": \"\\\"名\\\"\", \"state\": "
              "\"√\"},\n"
              "  {\"id\": \"2\", \"type\": \"b\", \"value1\": \"2\", \"value2\": \"3\", \"state\": \"×\"},\n"
              "  {\"id\": \"\", \"type\": \"\", \"value1\": \"\", \"value2\": \"\", \"state\": \"\"}\n"
              "]\n");
    // The text is parsed back with Qt's JSON reader to show that it is valid JSON, not just text
    // that matches the expected string.
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(result.out), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError);
    EXPECT_EQ(document.array().size(), 3);
    // The escaped quotes decode back to the original value with its quotes, "名".
    EXPECT_EQ(document.array()[0].toObject()["value1"].toString(), QString("\"名\""));
}

TEST(CliOutput, JsonOfNoRowsIsAnEmptyArray)
{
    // With no rows, the output is "[]" on one line, not an opening and a closing bracket on
    // separate lines.
    EXPECT_EQ(runCli({"--format", "json", "", ""}).out, "[]\n");
}

// Exactly one final "\n" or "\r\n" is dropped. A second "\n" is kept and shown as \n, a lone "\r"
// is kept and shown as \r, and leading and trailing spaces stay in the name and the value.
TEST_F(CliFiles, FilesAndStandardInputDropOneFinalLineEnding)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        std::string value;
    };
    const Case cases[] = {
        {"line-feed", "a=1\n", "1"},      {"carriage-return-line-feed", "a=1\r\n", "1"},
        {"no-line-ending", "a=1", "1"},   {"only-one-of-two-line-feeds", "a=1\n\n", "1\\n"},
        {"spaces-stay", " a=1 \n", "1 "}, {"lone-carriage-return-stays", "a=1\r", "1\\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A leading space stays part of the name, so " a=1 " gives the name " a" and the value "1
        // ".
        const std::string expectedName = c.bytes.startsWith(' ') ? " a" : "a";
        const std::string row = "1\t" + expectedName + "\t" + c.value + "\t" + c.value + "\t√\n";
        // The same bytes are read twice: once from a file as FIRST and once from standard input
        // through "@-" as SECOND. Both ways of reading must drop the same ending, so the single
        // row is equal.
        EXPECT_EQ(runCli({"--format", "tsv", fileArgument(c.name, c.bytes), "@-"}, c.bytes).out, tsvHeader + row);
    }
}

TEST_F(CliFiles, GbkBytesPassUnchanged)
{
    // 中=文 in GBK, and a lone first byte that takes the pair joiner "*" as
    // its second byte, as in the window.
    const QString first = fileArgument("gbk", "\xD6\xD0=\xCE\xC4&z=\x81");
    const QString second = fileArgument("gbk-second", "\xD6\xD0=\xCE\xC4");

    // TSV passes the input bytes through unchanged, and with gbk the state marks are written as
    // GBK bytes too. The JSON run below shows the same marks as √ and ×.
    const CliResult tsv = runCli({"--encoding", "gbk", "--format", "tsv", first, second});
    EXPECT_EQ(tsv.status, 1);
    // The lone byte \x81 ends up joined with "*", so the z row shows "\x81*" as its value.
    EXPECT_EQ(tsv.out, tsvHeader + "1\t\xD6\xD0\t\xCE\xC4\t\xCE\xC4\t\xA1\xCC\n2\tz\t\x81*\t\t\xA1\xC1\n");

    const CliResult json = runCli({"--encoding", "gbk", "--format", "json", first, second});
    EXPECT_EQ(json.out,
              "[\n"
              "  {\"id\": \"1\", \"type\": \"中\", \"value1\": \"文\", \"value2\": \"文\", \"state\": \"√\"},\n"
              "  {\"id\": \"2\", \"type\": \"z\", \"value1\": \"\\udc81*\", \"value2\": \"\", \"state\": \"×\"}\n"
              "]\n");
}

// JSON holds characters: a byte that is part of none is written as U+DC00
// plus the byte, never as U+FFFD, which GB18030 has a character for.
TEST_F(CliFiles, JsonWritesEveryCellApart)
{
    // 80 41 and FF 41 form no character, 84 31 A4 37 is U+FFFD, 81 5C is
    // one character ending in the byte of a backslash.
    const QString first = fileArgument("first",
                                       "a=\x80"
                                       "A&b=\xFF"
                                       "A&c=\x84\x31\xA4\x37&d=\\udc80A&e=\x81\\");
    const CliResult result = runCli({"--encoding", "gbk", "--format", "json", first, "a=1"});
    EXPECT_EQ(result.out,
              "[\n"
              "  {\"id\": \"1\", \"type\": \"a\", \"value1\": \"\\udc80A\", \"value2\": \"1\", \"state\": \"×\"},\n"
              "  {\"id\": \"2\", \"type\": \"b\", \"value1\": \"\\udcffA\", \"value2\": \"\", \"state\": \"×\"},\n"
              "  {\"id\": \"3\", \"type\": \"c\", \"value1\": \"\uFFFD\", \"value2\": \"\", \"state\": \"×\"},\n"
              "  {\"id\": \"4\", \"type\": \"d\", \"value1\": \"\\\\udc80A\", \"value2\": \"\", \"state\": \"×\"},\n"
              "  {\"id\": \"5\", \"type\": \"e\", \"value1\": \"\u4E57\", \"value2\": \"\", \"state\": \"×\"}\n"
              "]\n");
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(result.out), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError);
    // Qt's reader accepts the lone surrogate escape and gives back U+DC80 followed by A.
    EXPECT_EQ(document.array()[0].toObject()["value1"].toString(), QString(QChar(0xDC80)) + "A");
}

// 81 5C is one GBK character whose second byte is the byte of "\\": only a
// backslash of its own is escaped, and the table measures the character.
TEST_F(CliFiles, GbkEscapesStepThroughCharacters)
{
    // The second side holds one item whose value is the single character 81 5C.
    const QString second = fileArgument("second", "a=\x81\\");
    struct Case {
        const char* name;
        QByteArray first;
        const char* format;
        std::string out;
    };
    // In the table, 81 5C is one character two columns wide, padded with six spaces to 8. A
    // backslash of its own (b) is written as "\\". After 81, a space forms no character, so both
    // bytes are escaped to "\x81\x20", 8 columns, which widens value1 to 8 columns.
    const Case cases[] = {
        {"table", "a=\x81\\&b=\\", "table",
         "id  type  value1  value2  state\n"
         "1   a     \x81\\      \x81\\      \xA1\xCC\n"
         "2   b     \\\\              \xA1\xC1\n"},
        // A first byte and a space make no GB18030 character; the space
        // that ends the cell is written \x20.
        {"table-space-after-first-byte", "a=\x81\\&d=\x81 ", "table",
         "id  type  value1    value2  state\n"
         "1   a     \x81\\        \x81\\      \xA1\xCC\n"
         "2   d     \\x81\\x20          \xA1\xC1\n"},
        {"tsv", "a=\x81\\&b=\\", "tsv", tsvHeader + "1\ta\t\x81\\\t\x81\\\t\xA1\xCC\n2\tb\t\\\\\t\t\xA1\xC1\n"},
        // A line feed after a first byte breaks no line, and the first byte
        // is escaped too, so that the escape is not read as its second byte.
        {"tsv-control-after-first-byte", "a=\x81\\&c=\x81\nz", "tsv",
         tsvHeader + "1\ta\t\x81\\\t\x81\\\t\xA1\xCC\n2\tc\t\\x81\\nz\t\t\xA1\xC1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CliResult result =
            runCli({"--encoding", "gbk", "--format", c.format, fileArgument(c.name, c.first), second});
        // Only standard output is compared; the status and standard error are left unchecked.
        EXPECT_EQ(result.out, c.out);
    }
}

TEST_F(CliFiles, GbkFilterMatchesOnlyAtCharacterStarts)
{
    // 81 7E is one character; only the second "~" cuts.
    const QString first = fileArgument("first", "a=\x81~~b=2");
    // The first "~" is the second byte of the character 81 7E, so no cut is made there. Only the
    // second "~" splits the input, giving a="\x81~" (on one side only, so ×) and b=2 (equal, so
    // √).
    const CliResult result = runCli({"--encoding", "gbk", "--format", "tsv", "--filter", "~", first, "b=2"});
    EXPECT_EQ(result.out, tsvHeader + "1\ta\t\x81~\t\t\xA1\xC1\n2\tb\t2\t2\t\xA1\xCC\n");
}

TEST_F(CliFiles, TroubleIsOneLineOnStandardErrorAndStatusTwo)
{
    struct Case {
        const char* name;
        QStringList arguments;
        QByteArray standardInput;
        std::string message;
    };
    // A path inside the fixture's directory that this test never writes.
    const QString missing = directory.filePath("missing");
    // Offsets count bytes from the start of the input. In "surrogate", 名 is 3 bytes and "=" is 1,
    // so ED starts at 4. In "after-a-real-replacement-character", EF BF BD is a valid character,
    // "=" is at 3 and the stray 80 is at 4. In "invalid-on-standard-input", C3 at 3 is followed by
    // "(", which cannot continue it.
    const Case cases[] = {
        {"unknown-option", {"--colour", "a", "b"}, {}, "quorrel-cli: Unknown option 'colour'.\n"},
        // Offered by Qt's help option for Qt's own options, which quorrel-cli takes none of.
        {"help-all", {"--help-all"}, {}, "quorrel-cli: Unknown option 'help-all'.\n"},
        {"missing-option-value", {"a", "b", "--filter"}, {}, "quorrel-cli: Missing value after '--filter'.\n"},
        {"one-argument", {"a=1"}, {}, "quorrel-cli: expected two inputs, FIRST and SECOND, but got 1; see --help\n"},
        {"three-arguments",
         {"a", "b", "c"},
         {},
         "quorrel-cli: expected two inputs, FIRST and SECOND, but got 3; see --help\n"},
        {"unknown-format",
         {"--format", "xml", "a", "b"},
         {},
         "quorrel-cli: unknown format 'xml'; use table, tsv or json\n"},
        {"unknown-encoding",
         {"--encoding", "latin1", "a", "b"},
         {},
         "quorrel-cli: unknown encoding 'latin1'; use utf-8 or gbk\n"},
        {"missing-file",
         {"a=1", "@" + missing},
         {},
         "quorrel-cli: cannot read the second input from '" + missing.toStdString() + "': No such file or directory\n"},
        {"directory-as-file",
         {"@" + directory.path(), "a=1"},
         {},
         "quorrel-cli: cannot read the first input from '" + directory.path().toStdString() + "': Is a directory\n"},
        {"both-sides-standard-input",
         {"@-", "@-"},
         "a=1",
         "quorrel-cli: FIRST and SECOND both read standard input; at most one may\n"},
        {"invalid-byte",
         {fileArgument("invalid", "a=b\xFF"), "a=1"},
         {},
         "quorrel-cli: the first input is not valid UTF-8 at byte offset 3\n"},
        {"invalid-on-standard-input",
         {"a=1", "@-"},
         "ab=\xC3(",
         "quorrel-cli: the second input is not valid UTF-8 at byte offset 3\n"},
        {"overlong-form",
         {fileArgument("overlong", "\xC0\xAF"), "a=1"},
         {},
         "quorrel-cli: the first input is not valid UTF-8 at byte offset 0\n"},
        {"surrogate",
         {fileArgument("surrogate", "名=\xED\xA0\x80"), "a=1"},
         {},
         "quorrel-cli: the first input is not valid UTF-8 at byte offset 4\n"},
        {"cut-short-at-end",
         {fileArgument("cut", "a=\xE4\xB8\n"), "a=1"},
         {},
         "quorrel-cli: the first input is not valid UTF-8 at byte offset 2\n"},
        {"after-a-real-replacement-character",
         {fileArgument("replacement", "\xEF\xBF\xBD=\x80"), "a=1"},
         {},
         "quorrel-cli: the first input is not valid UTF-8 at byte offset 4\n"},
        {"nul-byte",
         {"a=1", fileArgument("holds-nul", QByteArray("a=1\0b", 5))},
         {},
         "quorrel-cli: the second input holds a NUL byte at byte offset 3\n"},
        {"nul-byte-in-gbk",
         {"--encoding", "gbk", "@-", "a=1"},
         QByteArray("\0", 1),
         "quorrel-cli: the first input holds a NUL byte at byte offset 0\n"},
        // Refused from the file's size, before a byte is read: even a line
        // ending to drop would leave more than 2147483647 bytes.
        {"file-past-the-longest",
         {"a=1", sparseFileArgument("huge", 2147483650)},
         {},
         "quorrel-cli: the second input is longer than 2147483647 bytes, the most that can be compared\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // expectTrouble is given the run's result and the exact single line expected on standard
        // error.
        expectTrouble(runCli(c.arguments, c.standardInput), c.message);
    }
}

TEST(CliTrouble, OptionsAreReadAsBefore)
{
    struct Case {
        const char* name;
        QStringList arguments;
        int status;
        std::string out;
    };
    // The TSV header plus the one differing row that a=1 against a=2 gives, shared by several
    // cases.
    const std::string rowAB = tsvHeader + "1\ta\t1\t2\t×\n";
    // Examples: "--filter -x" takes "-x" as its value, not as an option. With two --format
    // options, the last (tsv) wins. A lone "-" has no "=", so the name a and the value "-" come
    // from the second side. With "-vh", help is printed and not the version.
    const Case cases[] = {
        {"value-after-equals",
         {"--format=tsv", "--filter=;", "a=1;b=2", "a=1;b=2"},
         0,
         tsvHeader + "1\ta\t1\t1\t√\n2\tb\t2\t2\t√\n"},
        {"value-may-begin-with-a-dash", {"--format", "tsv", "--filter", "-x", "a=1", "a=2"}, 1, rowAB},
        {"last-value-counts", {"--format", "json", "--format", "tsv", "a=1", "a=2"}, 1, rowAB},
        {"options-after-arguments", {"a=1", "--format", "tsv", "a=2"}, 1, rowAB},
        {"dashes-end-the-options", {"--format", "tsv", "--", "-a=1", "-a=2"}, 1, tsvHeader + "1\t-a\t1\t2\t×\n"},
        {"a-lone-dash-is-an-argument", {"--format", "tsv", "-", "a=-"}, 1, tsvHeader + "1\ta\t\t-\t×\n"},
        {"help-wins-over-version", {"-vh"}, 0, "Usage: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CliResult result = runCli(c.arguments);
        EXPECT_EQ(result.status, c.status);
        // A prefix match, so that the long help text of "-vh" need not be given in full; for the
        // other cases the prefix is the whole expected output.
        EXPECT_TRUE(result.out.starts_with(c.out)) << result.out;
        EXPECT_EQ(result.err, "");
    }
}

TEST(CliTrouble, OptionErrorsNameTheOption)
{
    const struct {
        const char* name;
        QStringList arguments;
        std::string message;
    } cases[] = {
        {"several-unknown", {"-ab", "--colour", "a", "b"}, "quorrel-cli: Unknown options: a, b, colour.\n"},
        {"unknown-after-a-valid-one", {"-hx"}, "quorrel-cli: Unknown option 'x'.\n"},
        {"value-for-a-flag", {"--quiet=yes", "a", "b"}, "quorrel-cli: Unexpected value after '--quiet'.\n"},
        {"value-for-a-short-flag", {"-v=1"}, "quorrel-cli: Unexpected value after '-v'.\n"},
        {"value-error-before-unknown",
         {"--colour", "--url=1", "a", "b"},
         "quorrel-cli: Unexpected value after '--url'.\n"},
        {"empty-name", {"--=x", "a", "b"}, "quorrel-cli: Unknown option ''.\n"},
        {"missing-value-of-decode", {"a", "b", "--decode"}, "quorrel-cli: Missing value after '--decode'.\n"},
        {"unknown-decode-charset",
         {"--decode=latin1", "a", "b"},
         "quorrel-cli: unknown charset for --decode 'latin1'; use utf-8 or gbk\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectTrouble(runCli(c.arguments), c.message);
    }
}

TEST(CliTrouble, AnErrorIsOneLineWhateverTheLocale)
{
    // On platforms where arguments arrive as text, there is no locale environment to vary, so the
    // test is skipped.
    if (!argumentsAreBytes) {
        GTEST_SKIP() << "locales are a Unix environment's";
    }
    struct Locale {
        const char* name;
        QStringList environment;
    };
    // "none" sets an empty environment list; the other two set LC_ALL. The missing-file case
    // brings in a system error text, which is the part a locale might change.
    const Locale locales[] = {
        {"C", {"LC_ALL=C"}},
        {"none", {}},
        {"C.UTF-8", {"LC_ALL=C.UTF-8"}},
    };
    for (const Locale& locale : locales) {
        SCOPED_TRACE(locale.name);
        for (const QStringList& arguments : {QStringList{"--colour", "a", "b"}, QStringList{"a=1", "@/nonexistent"}}) {
            // QProcess is used directly here instead of runCli so that the environment can be set
            // before the start.
            QProcess process;
            process.setEnvironment(locale.environment);
            process.start(QUORREL_CLI_PATH, arguments);
            ASSERT_TRUE(process.waitForFinished(30000));
            EXPECT_EQ(process.exitCode(), 2);
            EXPECT_EQ(process.readAllStandardOutput(), "");
            const QByteArray err = process.readAllStandardError();
            EXPECT_TRUE(err.startsWith("quorrel-cli: ")) << err.toStdString();
            // Exactly one line feed, and it is the last byte: the message is a single line
            // whatever the locale.
            EXPECT_EQ(err.count('\n'), 1) << err.toStdString();
            EXPECT_TRUE(err.endsWith('\n')) << err.toStdString();
        }
    }
}

TEST(CliTrouble, InvalidUtf8FilterTextNamesTheFilter)
{
    if (!argumentsAreBytes) {
        GTEST_SKIP() << "arguments are text here, never invalid UTF-8";
    }
    // printf writes "x" then the byte octal 377 (0xFF), which is not UTF-8; the offset reported is
    // 1, right after "x".
    expectTrouble(runCliInShell("--filter \"$(printf 'x\\377')\" a=1 a=1"),
                  "quorrel-cli: the filter text is not valid UTF-8 at byte offset 1\n");
}

TEST(CliInput, GbkArgumentsKeepTheirBytes)
{
    if (!argumentsAreBytes) {
        GTEST_SKIP() << "arguments are text here";
    }
    // 中=1 in GBK, given on the command line, is not UTF-8 and still pairs.
    const CliResult result = runCliInShell(
        "--encoding gbk --format tsv \"$(printf '\\326\\320=1')\" "
        "\"$(printf '\\326\\320=1')\"");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, tsvHeader + "1\t\xD6\xD0\t1\t1\t\xA1\xCC\n");
}

TEST(CliInput, GbkTextArgumentsAreEncoded)
{
    if (argumentsAreBytes) {
        GTEST_SKIP() << "arguments are bytes here, kept as they are";
    }
    // Windows hands arguments over as text: with gbk, texts and filters are
    // encoded as GBK, and a file's name is found again.
    QTemporaryDir directory;
    // The file's name holds characters outside ASCII, so reading it through "@" also checks that a
    // name given as text finds the file again.
    QFile file(directory.filePath(QString::fromUtf8("名字.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\xD6\xD0=2\xA3\xBB\xD6\xB5=3");  // 中=2；值=3
    file.close();
    // With gbk, the text argument and the full-width filter are turned into GBK bytes. The filter
    // then matches the A3 BB bytes in the file, 中 pairs as 1 against 2 (×), and 值 pairs as 3
    // against 3 (√).
    const CliResult result = runCli({"--encoding", "gbk", "--format", "tsv", "--filter", QString::fromUtf8("；"),
                                     QString::fromUtf8("中=1；值=3"), "@" + file.fileName()});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, tsvHeader + "1\t\xD6\xD0\t1\t2\t\xA1\xC1\n2\t\xD6\xB5\t3\t3\t\xA1\xCC\n");
    EXPECT_EQ(result.err, "");
}

TEST(CliOutput, HelpGoesToStandardOutput)
{
    for (const char* option : {"--help", "-h"}) {
        SCOPED_TRACE(option);
        const CliResult result = runCli({option});
        EXPECT_EQ(result.status, 0);
        // The usage line names the program.
        const std::string usage = result.out.substr(0, result.out.find('\n'));
        EXPECT_TRUE(usage.starts_with("Usage: ")) << usage;
        EXPECT_NE(usage.find("quorrel-cli"), std::string::npos) << usage;
        EXPECT_TRUE(usage.ends_with(" [options] FIRST SECOND")) << usage;
        // The help text must not offer --help-all, which the program refuses as an unknown option.
        EXPECT_EQ(result.out.find("--help-all"), std::string::npos);
        EXPECT_EQ(result.err, "");
    }
}

TEST(CliOutput, VersionIsTheNameAndTheVersion)
{
    const CliResult result = runCli({"--version"});
    EXPECT_EQ(result.status, 0);
    // QUORREL_VERSION is a string literal, joined at compile time into the exact expected line.
    EXPECT_EQ(result.out, "quorrel-cli " QUORREL_VERSION "\n");
    EXPECT_EQ(result.err, "");
}

}  // namespace

int main(int argc, char** argv)
{
    // The application object is built before Google Test reads the arguments and lives through
    // RUN_ALL_TESTS, so every test's Qt calls run while it exists.
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

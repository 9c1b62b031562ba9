// quorrel-cli --recordings: two recordings of one flow compared request by
// request, through the real executable, on a browser's HAR file and a
// script's requests saved by a proxy as Burp Suite items.
#include "tests/cli/cli_process.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The "@" prefix makes quorrel-cli read the argument as a file path, built here by joining string
// literals with QUORREL_REQUEST_FIXTURES.
const QString browser = "@" QUORREL_REQUEST_FIXTURES "/flow_browser.har";
const QString script = "@" QUORREL_REQUEST_FIXTURES "/flow_script.xml";

// Each recording holds six entries, yet seven pairs appear. Browser entry 2 (app.js) and script
// entry 6 (notifications) have no partner and show empty cells and "-" differences. Pairs follow
// the first recording's order, with the unpaired second-recording entry last, and pair 6 crosses
// over to script entry 4.
TEST(CliRecordingsTest, SummaryOfEveryPair)
{
    const CliResult result = runCli({"--recordings", "--format", "tsv", browser, script});
    // Status 1 stands for differences found; quiet-equal below shows 0 when a recording meets
    // itself.
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out,
              "pair\tentry1\tentry2\tmethod\tpath1\tpath2\tstatus1\tstatus2\tdifferences\n"
              "1\t1\t1\tGET\t/\t/\t200\t200\t2\n"
              "2\t2\t\tGET\t/static/app.js\t\t200\t\t-\n"
              "3\t3\t2\tPOST\t/api/login\t/api/login\t200\t200\t4\n"
              "4\t4\t3\tGET\t/api/users/42/orders?page=1\t/api/users/77/orders?page=1\t200\t200\t3\n"
              "5\t5\t5\tPOST\t/graphql\t/graphql\t200\t200\t3\n"
              "6\t6\t4\tPOST\t/graphql\t/graphql\t200\t500\t3\n"
              "7\t\t6\tGET\t\t/api/notifications\t\t200\t-\n");
}

TEST(CliRecordingsTest, OptionsOfTheSummary)
{
    // Ignoring the host and headers that differ between browser and script leaves pairs 1, 5 and 6
    // equal, so --only-differences drops them. Pair 3 falls from 4 differences to 1 and pair 4
    // from 3 to 1, and the pair numbers stay those of the full summary.
    const QStringList sameHosts = {"--ignore", "host", "--ignore", "user-agent", "--ignore", "content-length"};
    // In skip-static the app.js pair leaves the list and the pairs are renumbered 1 to 5, but the
    // entry columns keep each entry's place in its file (3, 4, 5, 6). In match-host nothing pairs
    // because the hosts differ, so all 12 entries stand alone.
    const struct {
        const char* name;
        QStringList arguments;
        // With --quiet nothing is printed; only the status, 1 or 0, tells whether the recordings
        // differ.
        int status;
        // In json, ignoring path as well makes the orders pair equal, so with --skip-static only
        // login (pair 2, its remember field) and the unpaired notifications request (pair 6)
        // remain. A missing entry and its differences print as null, and statuses print as
        // strings.
        std::string out;
    } cases[] = {
        {"only-differences",
         QStringList{"--recordings", "--format", "tsv", "--only-differences"} + sameHosts +
             QStringList{browser, script},
         1,
         "pair\tentry1\tentry2\tmethod\tpath1\tpath2\tstatus1\tstatus2\tdifferences\n"
         "2\t2\t\tGET\t/static/app.js\t\t200\t\t-\n"
         "3\t3\t2\tPOST\t/api/login\t/api/login\t200\t200\t1\n"
         "4\t4\t3\tGET\t/api/users/42/orders?page=1\t/api/users/77/orders?page=1\t200\t200\t1\n"
         "7\t\t6\tGET\t\t/api/notifications\t\t200\t-\n"},
        {"skip-static-keeps-entry-numbers",
         {"--recordings", "--format", "tsv", "--skip-static", browser, browser},
         0,
         "pair\tentry1\tentry2\tmethod\tpath1\tpath2\tstatus1\tstatus2\tdifferences\n"
         "1\t1\t1\tGET\t/\t/\t200\t200\t0\n"
         "2\t3\t3\tPOST\t/api/login\t/api/login\t200\t200\t0\n"
         "3\t4\t4\tGET\t/api/users/42/orders?page=1\t/api/users/42/orders?page=1\t200\t200\t0\n"
         "4\t5\t5\tPOST\t/graphql\t/graphql\t200\t200\t0\n"
         "5\t6\t6\tPOST\t/graphql\t/graphql\t200\t200\t0\n"},
        {"match-host",
         {"--recordings", "--format", "tsv", "--match-host", "--only-differences", browser, script},
         1,
         "pair\tentry1\tentry2\tmethod\tpath1\tpath2\tstatus1\tstatus2\tdifferences\n"
         "1\t1\t\tGET\t/\t\t200\t\t-\n"
         "2\t2\t\tGET\t/static/app.js\t\t200\t\t-\n"
         "3\t3\t\tPOST\t/api/login\t\t200\t\t-\n"
         "4\t4\t\tGET\t/api/users/42/orders?page=1\t\t200\t\t-\n"
         "5\t5\t\tPOST\t/graphql\t\t200\t\t-\n"
         "6\t6\t\tPOST\t/graphql\t\t200\t\t-\n"
         "7\t\t1\tGET\t\t/\t\t200\t-\n"
         "8\t\t2\tPOST\t\t/api/login\t\t200\t-\n"
         "9\t\t3\tGET\t\t/api/users/77/orders?page=1\t\t200\t-\n"
         "10\t\t4\tPOST\t\t/graphql\t\t500\t-\n"
         "11\t\t5\tPOST\t\t/graphql\t\t200\t-\n"
         "12\t\t6\tGET\t\t/api/notifications\t\t200\t-\n"},
        {"quiet", {"--recordings", "--quiet", browser, script}, 1, ""},
        {"quiet-equal", {"--recordings", "--quiet", browser, browser}, 0, ""},
        {"json",
         {"--recordings", "--format", "json", "--skip-static", "--only-differences", "--ignore", "user-agent",
          "--ignore", "host", "--ignore", "content-length", "--ignore", "path", browser, script},
         1,
         "[\n"
         "  {\"pair\": 2, \"entry1\": 3, \"entry2\": 2, \"method\": \"POST\", \"path1\": \"/api/login\", \"path2\": "
         "\"/api/login\", \"status1\": \"200\", \"status2\": \"200\", \"differences\": 1},\n"
         "  {\"pair\": 6, \"entry1\": null, \"entry2\": 6, \"method\": \"GET\", \"path1\": \"\", \"path2\": "
         "\"/api/notifications\", \"status1\": \"\", \"status2\": \"200\", \"differences\": null}\n"
         "]\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CliResult result = runCli(c.arguments);
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.out, c.out);
    }
}

// Pair K of a recording against itself is entry K against itself, and its
// rows are those --request prints for that entry, in every format.
TEST(CliRecordingsTest, PairPrintsAsRequestDoes)
{
    // A recording compared with itself pairs entry K with entry K, so the pair view must equal
    // --request --entry K on the same two files; k runs to 6 because each recording holds six
    // entries.
    for (const QString& recording : {browser, script}) {
        for (const char* format : {"table", "tsv", "json"}) {
            for (int k = 1; k <= 6; ++k) {
                SCOPED_TRACE(recording.toStdString() + " " + format + " " + std::to_string(k));
                // --decode and --ignore go to both commands, so both paths must treat these
                // options alike.
                const QStringList options = {"--format", format, "--decode", "utf-8", "--ignore", "accept"};
                const CliResult pair = runCli(QStringList{"--recordings", "--pair", QString::number(k)} + options +
                                              QStringList{recording, recording});
                const CliResult request = runCli(QStringList{"--request", "--entry", QString::number(k)} + options +
                                                 QStringList{recording, recording});
                EXPECT_EQ(pair.err, "");
                EXPECT_EQ(pair.status, request.status);
                EXPECT_EQ(pair.out, request.out);
                // Keeps the comparison from passing when both commands print nothing.
                EXPECT_FALSE(pair.out.empty());
            }
        }
    }
}

TEST(CliRecordingsTest, PairAcrossRecordings)
{
    // Pair 3 joins browser entry 3 with script entry 2, and its four rows are the 4 differences of
    // the summary. Row ids stay those of each section's full list, so body starts at 3 and the
    // headers are 3 and 4.
    const CliResult result =
        runCli({"--recordings", "--pair", "3", "--format", "tsv", "--only-differences", browser, script});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out,
              "section\tid\ttype\tvalue1\tvalue2\tstate\n"
              "request\t2\thost\tshop.test\tstaging.shop.test\t×\n"
              "body\t3\tremember\t1\t0\t×\n"
              "header\t3\tuser-agent\tMozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like "
              "Gecko) Chrome/131.0.0.0 Safari/537.36\tpython-requests/2.31.0\t×\n"
              "header\t4\tcontent-length\t\t37\t×\n");
}

TEST(CliRecordingsTest, UnpairedRequestAgainstNothing)
{
    // Pair 7 holds only script entry 6, so every row sets an empty value1 against the script's
    // value, each is marked ×, and the status is 1.
    const CliResult result = runCli({"--recordings", "--pair", "7", "--format", "tsv", browser, script});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out,
              "section\tid\ttype\tvalue1\tvalue2\tstate\n"
              "request\t1\tmethod\t\tGET\t×\n"
              "request\t2\thost\t\tstaging.shop.test\t×\n"
              "request\t3\tpath\t\t/api/notifications\t×\n"
              "cookie\t1\tsid\t\t9f2c\t×\n"
              "header\t1\taccept\t\t*/*\t×\n"
              "header\t2\tuser-agent\t\tpython-requests/2.31.0\t×\n");
}

// Derives from CliFiles for fileArgument, which writes the bad recordings into a temporary
// directory.
class CliRecordingsTroubleTest : public CliFiles {};

TEST_F(CliRecordingsTroubleTest, Refusals)
{
    const QString badEntry = fileArgument("bad.har",
                                          "{\"log\":{\"entries\":[\n"
                                          "{\"request\":{\"method\":\"GET\",\"url\":\"https://a.test/\"}},\n"
                                          "{\"request\":{\"method\":\"POST\"}}\n]}}");
    // A raw request is no recording, so giving it as the second one is refused.
    const QString raw = fileArgument("raw.txt", "GET / HTTP/1.1\r\nHost: a.test\r\n\r\n");
    const struct {
        const char* name;
        QStringList arguments;
        std::string message;
    } cases[] = {
        {"pair-without-recordings", {"--pair", "1", "a", "b"}, "quorrel-cli: --pair is given with --recordings only\n"},
        {"match-host-without-recordings",
         {"--request", "--match-host", "a", "b"},
         "quorrel-cli: --match-host is given with --recordings only\n"},
        {"skip-static-without-recordings",
         {"--skip-static", "a", "b"},
         "quorrel-cli: --skip-static is given with --recordings only\n"},
        {"pair-zero",
         {"--recordings", "--pair", "0", browser, script},
         "quorrel-cli: --pair takes a number from 1, not '0'\n"},
        {"pair-past-the-end",
         {"--recordings", "--pair", "8", browser, script},
         "quorrel-cli: --pair takes a number from 1 to 7: the recordings make 7 pairs\n"},
        {"with-request",
         {"--recordings", "--request", browser, script},
         "quorrel-cli: --url, --request and --recordings cannot be given together\n"},
        {"entry",
         {"--recordings", "--entry", "1", browser, script},
         "quorrel-cli: --entry is given with --request only\n"},
        {"no-recording",
         {"--recordings", browser, raw},
         "quorrel-cli: the second recording: line 1: expected a recording: a HAR file, a Burp Suite items file or a "
         "Charles session\n"},
        {"bad-entry",
         {"--recordings", badEntry, badEntry},
         "quorrel-cli: the first recording: entry 2: line 3: expected an entry whose request has a method and a "
         "url\n"},
    };
    // pair-zero and pair-past-the-end bound --pair to 1 through 7, the number of pairs the summary
    // shows for these recordings.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectTrouble(runCli(c.arguments), c.message);
    }
}

}  // namespace

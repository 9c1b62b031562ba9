// quorrel-cli --request: two whole requests read from files or given
// inline, compared section by section, in every format, through the real
// executable.
#include "tests/cli/cli_process.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace {

// Two requests for the same form, the first raw as a proxy shows it (CRLF
// line endings), the second a browser's "Copy as cURL".
const QByteArray rawLogin =
    "POST /login?next=%2Fhome&lang=zh HTTP/1.1\r\n"
    "Host: example.test\r\n"
    "Content-Type: application/x-www-form-urlencoded\r\n"
    "Cookie: sid=abc; theme=dark\r\n"
    "Content-Length: 22\r\n"
    "\r\n"
    "user=alice&pass=secret";
// Against rawLogin, this command orders the query keys differently, sends another sid and has a
// capital S in pass. It sets neither Content-Type nor Content-Length, yet the rows expect
// application/x-www-form-urlencoded and 22, the 10 + 1 + 11 bytes of its --data-raw body, and
// --data-raw makes it a POST.
const QByteArray curlLogin =
    "curl 'https://example.test/login?lang=zh&next=%2Fhome' \\\n"
    "  -H 'Cookie: sid=xyz; theme=dark' \\\n"
    "  --data-raw 'user=alice&pass=Secret'";

// A HAR file of two entries, as a browser saves one: a GET with a query, a
// POST of JSON whose key is Chinese.
const QByteArray twoEntries = R"({"log": {"version": "1.2", "entries": [
  {"request": {"method": "GET", "url": "https://example.test/s?q=%E4%B8%AD", "headers": []}},
  {"request": {"method": "POST", "url": "https://example.test/api",
    "headers": [{"name": "Content-Type", "value": "application/json"}],
    "postData": {"mimeType": "application/json", "text": "{\"名字\": \"张三\", \"n\": 1}"}}}
]}})";

// A Burp Suite items file and a Charles session of two requests each, the
// second a form POST.
const QByteArray burpItems =
    "<?xml version=\"1.1\"?>\r\n"
    "<items burpVersion=\"2026.11.2\">\r\n"
    "  <item><method><![CDATA[GET]]></method>"
    "<request base64=\"true\"><![CDATA[R0VUIC8gSFRUUC8yDQpIb3N0OiBleGFtcGxlLnRlc3QNCg0K]]></request></item>\r\n"
    "  <item><method><![CDATA[POST]]></method><request base64=\"true\"><![CDATA["
    "UE9TVCAvYXBpP2xhbmc9emggSFRUUC8xLjENCkhvc3Q6IGV4YW1wbGUudGVzdA0KQ29udGVudC1UeXBlOiBhcHBsaWNhdGlvbi94LXd3dy1mb3JtLX"
    "VybGVuY29kZWQNCg0KdXNlcj1hbGljZSZuPTE=]]></request></item>\r\n"
    "</items>\r\n";
// Entry 1 is a CONNECT without path or body, and it still counts, so --entry 2 reaches the form
// POST behind it.
const QByteArray charlesSession = R"([
  {"method": "CONNECT", "scheme": "https", "host": "example.test", "actualPort": 443, "request": {}},
  {"method": "POST", "scheme": "https", "host": "example.test", "actualPort": 443, "path": "/api", "query": "lang=zh",
   "request": {"header": {"headers": [{"name": "Content-Type", "value": "application/x-www-form-urlencoded"}]},
               "body": {"text": "user=alice&n=1"}}}
])";

// Uses CliFiles so each request can be written to a temporary file and passed as "@" and its path.
class CliRequest : public CliFiles {};

TEST_F(CliRequest, RawAgainstCurlInSectionsAsTsv)
{
    // Sections print in the order request, query, body, cookie, header. Query rows follow the raw
    // request's order (next, lang) although curl lists lang first. Host and Cookie become the host
    // row and the cookie section, not header rows.
    const CliResult result =
        runCli({"--request", "--format", "tsv", fileArgument("raw", rawLogin), fileArgument("curl", curlLogin)});
    // Status 1 comes from the two differing rows, pass and sid.
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out,
              "section\tid\ttype\tvalue1\tvalue2\tstate\n"
              "request\t1\tmethod\tPOST\tPOST\t√\n"
              "request\t2\thost\texample.test\texample.test\t√\n"
              "request\t3\tpath\t/login\t/login\t√\n"
              "query\t1\tnext\t%2Fhome\t%2Fhome\t√\n"
              "query\t2\tlang\tzh\tzh\t√\n"
              "body\t1\tuser\talice\talice\t√\n"
              "body\t2\tpass\tsecret\tSecret\t×\n"
              "cookie\t1\tsid\tabc\txyz\t×\n"
              "cookie\t2\ttheme\tdark\tdark\t√\n"
              "header\t1\tcontent-type\tapplication/x-www-form-urlencoded\tapplication/x-www-form-urlencoded\t√\n"
              "header\t2\tcontent-length\t22\t22\t√\n");
    EXPECT_EQ(result.err, "");
}

// A hand-written command whose options stand for headers and a query, and
// the raw request it sends.
TEST_F(CliRequest, CurlOptionsAgainstTheRequestTheySend)
{
    // Arguments without "@" are read as request text. On the curl side, -I makes HEAD, -u gives
    // Authorization, -r gives Range and --url-query adds v=2, while -sS and --retry 3 add no rows,
    // so every row matches and the status is 0.
    const CliResult result = runCli({"--request", "--format", "tsv",
                                     "HEAD /file?v=2 HTTP/1.1\r\nHost: example.test\r\nAuthorization: Basic "
                                     "dTpw\r\nRange: bytes=0-99\r\n\r\n",
                                     "curl -sS --retry 3 -I -u u:p -r 0-99 --url-query v=2 https://example.test/file"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out,
              "section\tid\ttype\tvalue1\tvalue2\tstate\n"
              "request\t1\tmethod\tHEAD\tHEAD\t√\n"
              "request\t2\thost\texample.test\texample.test\t√\n"
              "request\t3\tpath\t/file\t/file\t√\n"
              "query\t1\tv\t2\t2\t√\n"
              "header\t1\tauthorization\tBasic dTpw\tBasic dTpw\t√\n"
              "header\t2\trange\tbytes=0-99\tbytes=0-99\t√\n");
    EXPECT_EQ(result.err, "");
}

TEST_F(CliRequest, OptionsWorkOverEverySection)
{
    struct Case {
        const char* name;
        QStringList options;
        std::string out;
        int status;
    };
    // Ignoring pass and sid, the only differences, leaves --quiet with no output and status 0.
    // Content-Type given in capitals still drops the lower-case header row.
    const Case cases[] = {
        {"only-differences-as-json",
         {"--format", "json", "--only-differences"},
         "[\n"
         "  {\"section\": \"body\", \"id\": \"2\", \"type\": \"pass\", \"value1\": \"secret\", \"value2\": \"Secret\", "
         "\"state\": \"×\"},\n"
         "  {\"section\": \"cookie\", \"id\": \"1\", \"type\": \"sid\", \"value1\": \"abc\", \"value2\": \"xyz\", "
         "\"state\": \"×\"}\n"
         "]\n",
         1},
        {"ignored-in-every-section", {"--quiet", "--ignore", "pass", "--ignore", "sid"}, "", 0},
        {"a-header-ignored-whatever-its-case",
         {"--format", "tsv", "--only-differences", "--ignore", "Content-Type", "--ignore", "pass"},
         "section\tid\ttype\tvalue1\tvalue2\tstate\ncookie\t1\tsid\tabc\txyz\t×\n",
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CliResult result = runCli(QStringList{"--request"} + c.options +
                                        QStringList{fileArgument("raw", rawLogin), fileArgument("curl", curlLogin)});
        EXPECT_EQ(result.out, c.out);
        EXPECT_EQ(result.status, c.status);
        // Every case runs against the same two files written from rawLogin and curlLogin.
        EXPECT_EQ(result.err, "");
    }
}

TEST_F(CliRequest, TableShowsEachSectionUnderItsName)
{
    // Line feeds without carriage returns are accepted. The table gives each section a title line,
    // its own header row and a blank line before the next, and sections without rows are left out.
    // Each column is as wide as its widest cell plus two spaces, so type takes 6 from method.
    const CliResult result = runCli({"--request", "GET /s?a=1 HTTP/1.1\nHost: h\n", "GET /s?a=2 HTTP/1.1\nHost: h\n"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out,
              "request\n"
              "id  type    value1  value2  state\n"
              "1   method  GET     GET     √\n"
              "2   host    h       h       √\n"
              "3   path    /s      /s      √\n"
              "\n"
              "query\n"
              "id  type    value1  value2  state\n"
              "1   a       1       2       ×\n");
}

TEST_F(CliRequest, HarEntryShowsItsTextInEitherEncoding)
{
    const QString har = fileArgument("two.har", twoEntries);
    const std::string rows =
        "section\tid\ttype\tvalue1\tvalue2\tstate\n"
        "request\t1\tmethod\tPOST\tPOST\t√\n"
        "request\t2\thost\texample.test\texample.test\t√\n"
        "request\t3\tpath\t/api\t/api\t√\n"
        "body\t1\t名字\t\"张三\"\t\"张三\"\t√\n"
        "body\t2\tn\t1\t1\t√\n"
        "header\t1\tcontent-type\tapplication/json\tapplication/json\t√\n";
    // The JSON body's keys become body rows, and string values keep their quotes.
    const CliResult utf8 = runCli({"--request", "--entry", "2", "--format", "tsv", har, har});
    EXPECT_EQ(utf8.status, 0);
    EXPECT_EQ(utf8.out, rows);
    // The same rows in GBK: the HAR file stays UTF-8, its strings are text.
    const CliResult gbk = runCli({"--request", "--entry=2", "--encoding", "gbk", "--format", "tsv", har, har});
    EXPECT_EQ(gbk.status, 0);
    EXPECT_NE(gbk.out.find("body\t1\t\xC3\xFB\xD7\xD6\t\"\xD5\xC5\xC8\xFD\"\t\"\xD5\xC5\xC8\xFD\"\t\xA1\xCC\n"),
              std::string::npos)
        << gbk.out;
    // The first entry against a raw request for the same URL.
    const CliResult first =
        runCli({"--request", "--entry", "1", "--quiet", har, "GET /s?q=%E4%B8%AD HTTP/2\n:authority: example.test\n"});
    EXPECT_EQ(first.status, 0);
    EXPECT_EQ(first.err, "");
}

// The items file and the session recording take --entry as HAR files do; each must reach the form
// POST as entry 2 and show its user field as a body row.
TEST_F(CliRequest, BurpAndCharlesEntriesAreChosenAsHarOnesAre)
{
    const struct {
        const char* name;
        QByteArray recording;
    } cases[] = {
        {"burp-items", burpItems},
        {"charles-session", charlesSession},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = fileArgument(c.name, c.recording);
        const CliResult result = runCli({"--request", "--entry", "2", "--format", "tsv", file, file});
        // A failing status prints standard error, which shows the refusal that came.
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_NE(result.out.find("body\t1\tuser\talice\talice\t√\n"), std::string::npos) << result.out;
        EXPECT_EQ(result.err, "");
    }
}

TEST_F(CliRequest, TroubleNamesTheSideAndTheLine)
{
    struct Case {
        const char* name;
        QStringList arguments;
        std::string message;
    };
    const QString har = fileArgument("two.har", twoEntries);
    const Case cases[] = {
        {"bad-header-line",
         {"--request", "GET / HTTP/1.1\nHost: a\n", "GET / HTTP/1.1\nHost: a\nno colon here\n"},
         "quorrel-cli: the second request: line 3: expected a header line \"Name: value\"\n"},
        {"curl-option-refused",
         {"--request", "GET / HTTP/1.1\nHost: a\n", "curl https://a/ \\\n -T a.txt"},
         "quorrel-cli: the second request: line 2: expected an option that is read here, found \"-T\", which sends a "
         "file that is not read\n"},
        {"har-of-several-without-entry",
         {"--request", har, har},
         "quorrel-cli: the first request: expected one request, found 2: choose one with --entry\n"},
        {"entry-past-the-last",
         {"--request", "--entry", "3", har, har},
         "quorrel-cli: the first request: expected an entry number from 1 to 2: the HAR file holds 2 entries\n"},
        {"entry-not-a-number",
         {"--request", "--entry", "two", har, har},
         "quorrel-cli: --entry takes a number from 1, not 'two'\n"},
        {"entry-without-request", {"--entry", "1", "a", "b"}, "quorrel-cli: --entry is given with --request only\n"},
        {"url-with-request",
         {"--request", "--url", "a", "b"},
         "quorrel-cli: --url, --request and --recordings cannot be given together\n"},
    };
    // The refusal of a non-numeric --entry names no side, unlike those about a request's content;
    // a HAR file of two entries needs --entry, and 3 is past its end.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectTrouble(runCli(c.arguments), c.message);
    }
}

}  // namespace

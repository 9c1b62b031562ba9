/*
 * Tests the reader of JSON session files, whose root is an array of transaction objects.
 * readCharlesRequest builds one transaction's Request, with its target made from the method,
 * scheme, host, port, path and query members. charlesEntries lists each transaction's method,
 * target, status and own text, where the text is a view into the file. charlesSessionOfOneEntry
 * wraps one such text as a session of its own. Entry numbers count from 1, and 0 reads the only
 * transaction of a one-transaction session.
 */
#include "request/charles_session.h"

#include "tests/request/read_request_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace quorrel {
namespace {

// A session of one transaction whose members are `members`.
std::string session(std::string_view members)
{
    return "[{" + std::string(members) + "}]";
}

// Each row reads one transaction of charles.chlsj and checks the shown request and the status
// listed for it.
TEST(CharlesSession, ReadsTheTransactionsItSaves)
{
    const struct {
        const char* name;
        std::size_t entry;
        std::string shown;
        std::string_view status;
    } cases[] = {
        // A tunnel's target is its authority; its headers are kept.
        {"connect", 1, "CONNECT example.test:443\nHost: example.test:443\nProxy-Connection: keep-alive\n\n", "200"},
        // A port that is not the scheme's own is in the target; the body's
        // Chinese is UTF-8 made GB18030, and the response's body is not read.
        {"text-body", 2,
         "POST https://example.test:8443/api/login?next=%2Fhome&lang=zh\n"
         "Host: example.test:8443\n"
         "User-Agent: Mozilla/5.0 (X11; Linux x86_64) Chrome/120.0.0.0\n"
         "Content-Type: application/x-www-form-urlencoded; charset=UTF-8\n"
         "Cookie: sid=abc123; theme=dark\n"
         "X-Note: padded\n"
         "\n"
         "user=%E5%BC%A0%E4%B8%89&pass=s3cret&note=\xD6\xD0\xCE\xC4",
         "200"},
        // base64 of a body sent in GBK, as its Content-Type says.
        {"encoded-gbk-body", 3,
         "PUT https://example.test/upload\n"
         ":method: PUT\n"
         ":authority: example.test\n"
         ":scheme: https\n"
         ":path: /upload\n"
         "content-type: application/x-www-form-urlencoded; charset=GBK\n"
         "\n"
         "name=\xD5\xC5\xC8\xFD&city=\xB1\xB1\xBE\xA9",
         "201"},
        // A transaction whose connection failed has no response, beside its
        // own status "FAILED".
        {"failed", 4, "GET http://example.test/health\nHost: example.test\n\n", ""},
    };
    // The file is listed once. Entry c.entry is at index c.entry - 1 of the 0-based vector.
    const std::string file = fixture("charles.chlsj");
    const std::vector<RecordedEntry> entries = charlesEntries(file);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shownRequest(readCharlesRequest(file, c.entry)), c.shown);
        EXPECT_EQ(entries.at(c.entry - 1).status, c.status);
    }
}

// The port is left out of the target when it is the scheme's default, such as 80 for http, and
// kept otherwise, as with http on 443. A null query or a missing port counts as absent. An empty
// query still gives a "?". A CONNECT target is the host alone.
TEST(CharlesSession, MakesTheTargetFromItsParts)
{
    const struct {
        const char* name;
        std::string json;
        std::string_view shown;
        bool binaryBody;
    } cases[] = {
        {"http-default-port",
         session(R"("method":"GET","scheme":"http","host":"a.test","actualPort":80,"path":"/p","query":"q=1")"),
         "GET http://a.test/p?q=1\n\n", false},
        {"http-on-443", session(R"("method":"GET","scheme":"http","host":"a.test","actualPort":443,"path":"/")"),
         "GET http://a.test:443/\n\n", false},
        {"null-query-and-no-port",
         session(R"("query":null,"path":"/p","host":"a.test","scheme":"https","method":"GET")"),
         "GET https://a.test/p\n\n", false},
        {"empty-query-kept", session(R"("method":"GET","scheme":"https","host":"a.test","path":"/p","query":"")"),
         "GET https://a.test/p?\n\n", false},
        {"connect-without-port", session(R"("method":"CONNECT","scheme":"https","host":"a.test")"),
         "CONNECT a.test\n\n", false},
        {"encoded-binary-body",
         session(
             R"("method":"POST","scheme":"https","host":"a.test","path":"/","request":{"body":{"encoded":"AAEC"}})"),
         std::string_view("POST https://a.test/\n\n\x00\x01\x02", 25), true},
        {"text-body-with-nul",
         session(
             R"("method":"POST","scheme":"https","host":"a.test","path":"/","request":{"body":{"text":"a\u0000"}})"),
         std::string_view("POST https://a.test/\n\na\x00", 24), true},
        {"byte-order-mark", "\xEF\xBB\xBF" + session(R"("method":"GET","scheme":"https","host":"a.test","path":"/")"),
         "GET https://a.test/\n\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each session holds one transaction, so it is read with entry 0.
        const Request request = readCharlesRequest(c.json, 0);
        EXPECT_EQ(shownRequest(request), c.shown);
        EXPECT_EQ(request.binaryBody, c.binaryBody);
    }
}

TEST(CharlesSession, ListsTransactionsAndPutsOneInASessionOfItsOwn)
{
    const std::string file = fixture("charles.chlsj");
    const std::vector<RecordedEntry> entries = charlesEntries(file);
    ASSERT_EQ(entries.size(), 4U);
    EXPECT_EQ(entries[0].method, "CONNECT");
    // A CONNECT transaction is listed by its authority alone, with no scheme.
    EXPECT_EQ(entries[0].url, "example.test:443");
    EXPECT_EQ(entries[1].url, "https://example.test:8443/api/login?next=%2Fhome&lang=zh");
    for (std::size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(i);
        const std::string_view json = entries[i].text;
        ASSERT_GE(json.data(), file.data());
        ASSERT_LE(json.data() + json.size(), file.data() + file.size());
        // The fixture is indented so that each transaction's text starts with "{\n" and ends with
        // the closing brace after two spaces.
        EXPECT_TRUE(json.starts_with("{\n") && json.ends_with("\n  }")) << json;
        // A session built from one text, read with entry 0, must show the same request as entry i
        // + 1 of the whole file.
        EXPECT_EQ(shownRequest(readCharlesRequest(charlesSessionOfOneEntry(json), 0)),
                  shownRequest(readCharlesRequest(file, i + 1)));
    }
}

TEST(CharlesSession, RefusesWhatIsNoTransactionNamingTheLine)
{
    const std::string two =
        "[{\"method\":\"GET\",\"scheme\":\"http\",\"host\":\"a\"},\n"
        "{\"method\":\"GET\",\"scheme\":\"http\",\"host\":\"b\"}]";
    const struct {
        const char* name;
        std::string json;
        std::size_t entry;
        std::size_t line;
        std::string message;
    } cases[] = {
        {"not-closed", "[\n{", 0, 2, "expected JSON here (missing a name for object member)"},
        {"object-root", R"({"log":{"entries":[]}})", 0, 1, "expected a Charles session, a JSON array of transactions"},
        {"transaction-not-an-object", "[{},\n\"GET /\"]", 0, 2, "expected a transaction object in the Charles session"},
        {"no-transactions", "[]", 0, 0, "expected a transaction in the Charles session, which holds none"},
        {"several-transactions", two, 0, 0, "expected one request, found 2"},
        {"out-of-range", two, 3, 0, "expected an entry number from 1 to 2: the Charles session holds 2 transactions"},
        {"no-host", "[{},\n{\"method\":\"GET\",\"scheme\":\"http\",\"host\":1}]", 2, 2,
         "expected a transaction with a method, a scheme and a host"},
        {"bad-base64",
         "[\n" + session(R"("method":"POST","scheme":"http","host":"a","request":{"body":{"encoded":"A*"}})").substr(1),
         1, 2, "expected base64 in the transaction's request.body.encoded"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // As in the item tests, the read runs inside expectRequestError, which gets the expected
        // line and message.
        expectRequestError([&] { return readCharlesRequest(c.json, c.entry); }, c.line, c.message);
    }
}

}  // namespace
}  // namespace quorrel

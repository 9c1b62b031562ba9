/*
 * Checks reading of HAR captures. readHarRequest turns one entry of a HAR text into a Request, and
 * harEntries lists every entry with its method, url, status, resource type and raw JSON.
 * harOfOneEntry wraps one listed entry back into a HAR text of its own. Requests are compared
 * through shownRequest, which gives the request line without a version, then the headers, then the
 * body after a blank line. Entries are numbered from 1, and number 0 asks for the file's only
 * entry. Errors carry a line of the HAR text, or 0 where no line is at fault.
 */
#include "request/har_file.h"

#include "tests/request/read_request_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace quorrel {
namespace {

// Entry 1 of chrome.har as shown: the request line holds the full URL, header names keep the case
// the entry gives them, and the body stays percent-encoded as written.
const std::string chromeLogin =
    "POST https://example.test/api/login?next=%2Fhome&lang=zh\n"
    ":authority: example.test\n"
    ":method: POST\n"
    ":path: /api/login?next=%2Fhome&lang=zh\n"
    ":scheme: https\n"
    "accept: application/json\n"
    "content-type: application/x-www-form-urlencoded; charset=UTF-8\n"
    "cookie: sid=abc123; theme=dark\n"
    "user-agent: Mozilla/5.0 (X11; Linux x86_64) Chrome/120.0.0.0\n"
    "\n"
    "user=%E5%BC%A0%E4%B8%89&pass=s3cret&x=1";
// A GET without postData is shown with an empty body, so the text ends in the blank line.
const std::string chromeSearch =
    "GET https://example.test/search?q=%E4%B8%AD%E6%96%87\n"
    ":authority: example.test\n"
    ":method: GET\n"
    ":path: /search?q=%E4%B8%AD%E6%96%87\n"
    ":scheme: https\n"
    "\n";
const std::string chromeBlockedImage =
    "GET https://ads.example.test/pixel.gif?id=42\n"
    "Referer: https://example.test/\n"
    "User-Agent: Mozilla/5.0 (X11; Linux x86_64) Chrome/120.0.0.0\n"
    "\n";

TEST(HarFile, ReadsTheEntriesBrowsersSave)
{
    // Each case names a fixture and an entry number, with the expected shown request, status and
    // resource type; an empty shown text means the entry must read the same as entry 0.
    const struct {
        const char* file;
        std::size_t entry;
        std::string shown;
        std::string_view status;
        std::string_view resourceType;
    } cases[] = {
        {"chrome.har", 1, chromeLogin, "200", "xhr"},
        {"chrome.har", 2, chromeSearch, "200", "document"},
        // A request that was blocked got no response: Chrome writes status
        // 0 for it.
        {"chrome.har", 3, chromeBlockedImage, "", "image"},
        // Firefox fills queryString decoded; the URL is taken as written,
        // and the cookies make a Cookie header where there is none. It
        // writes no resource type.
        {"firefox.har", 0,
         "POST https://example.test/api/items?name=%E5%BC%A0%E4%B8%89&tag=a%26b\n"
         "Host: example.test\n"
         "User-Agent: Mozilla/5.0 (X11; Linux x86_64; rv:120.0) Gecko/20100101 Firefox/120.0\n"
         "Accept: */*\n"
         "Content-Type: application/json\n"
         "X-Note: padded\n"
         "Cookie: sid=abc123; theme=dark\n"
         "\n"
         "{\"\xC3\xFB\xB3\xC6\":\"\xD5\xC5\xC8\xFD\",\"n\":1.50}",
         "201", ""},
        {"firefox.har", 1, "", "201", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " entry " + std::to_string(c.entry));
        const std::string file = fixture(c.file);
        const std::string shown = shownRequest(readHarRequest(file, c.entry));
        // With an empty expected text the comparison is against entry 0, so firefox.har entry 1
        // must match the reading of its only entry.
        EXPECT_EQ(shown, c.shown.empty() ? shownRequest(readHarRequest(file, 0)) : c.shown);
        // harEntries is indexed from 0 while entry numbers start at 1: entry 3 maps to index 2,
        // and entry 0 maps to index 0.
        const RecordedEntry entry = harEntries(file).at(c.entry == 0 ? 0 : c.entry - 1);
        EXPECT_EQ(entry.status, c.status);
        EXPECT_EQ(entry.resourceType, c.resourceType);
    }
}

TEST(HarFile, ReadsTheRequestsParts)
{
    // Wraps one request object in the smallest HAR text with one entry, so every case can be read
    // as entry 0.
    const auto har = [](std::string_view request) {
        return R"({"log":{"version":"1.2","entries":[{"request":)" + std::string(request) + "}]}}";
    };
    // Form params are percent-encoded as UTF-8, with spaces as '+', '%' and '~' escaped, '*' kept,
    // and a missing value written as empty. Multipart params become CRLF-separated parts, and a
    // generated boundary is added to Content-Type when mimeType has none. Base64 text is decoded,
    // an empty text wins over params, and a Content-Type header suppresses the one mimeType would
    // give.
    const struct {
        const char* name;
        std::string json;
        std::string_view shown;
    } cases[] = {
        {"params-encoded-as-a-browser-sends-them",
         har(R"({"method":"POST","url":"https://a.test/","headers":[],"postData":{"mimeType":"application/x-www-form-urlencoded","params":[{"name":"user name","value":"John Doe"},{"name":"b","value":"%E4 \u4e2d*~"},{"name":"c"}]}})"),
         "POST https://a.test/\nContent-Type: "
         "application/x-www-form-urlencoded\n\nuser+name=John+Doe&b=%25E4+%E4%B8%AD*%7E&c="},
        {"multipart-params-as-parts",
         har(R"({"method":"POST","url":"https://a.test/","headers":[{"name":"Content-Type","value":"multipart/form-data; boundary=xy"}],"postData":{"mimeType":"multipart/form-data; boundary=xy","params":[{"name":"t","value":"hi"},{"name":"f","fileName":"a.txt","contentType":"text/plain","value":"x"}]}})"),
         "POST https://a.test/\nContent-Type: multipart/form-data; boundary=xy\n\n--xy\r\nContent-Disposition: "
         "form-data; "
         "name=\"t\"\r\n\r\nhi\r\n--xy\r\nContent-Disposition: form-data; name=\"f\"; "
         "filename=\"a.txt\"\r\nContent-Type: text/plain\r\n\r\nx\r\n--xy--\r\n"},
        {"multipart-params-without-a-boundary",
         har(R"({"method":"POST","url":"https://a.test/","postData":{"mimeType":"multipart/form-data","params":[{"name":"t","value":"hi"}]}})"),
         "POST https://a.test/\nContent-Type: multipart/form-data; boundary=----QuorrelHarParamsBoundary\n\n"
         "------QuorrelHarParamsBoundary\r\nContent-Disposition: form-data; name=\"t\"\r\n\r\nhi\r\n"
         "------QuorrelHarParamsBoundary--\r\n"},
        {"base64-text",
         har(R"({"method":"POST","url":"https://a.test/","postData":{"mimeType":"text/plain","encoding":"base64","text":"YT0x5Lit"}})"),
         "POST https://a.test/\nContent-Type: text/plain\n\na=1\xD6\xD0"},
        {"empty-text-over-params",
         har(R"({"method":"POST","url":"https://a.test/","postData":{"text":"","params":[{"name":"a","value":"1"}]}})"),
         "POST https://a.test/\n\n"},
        {"content-type-header-over-mime-type",
         har(R"({"url":"https://a.test/","method":"PUT","headers":[{"name":"content-type","value":"text/plain"}],"postData":{"mimeType":"application/json","text":"x"}})"),
         "PUT https://a.test/\ncontent-type: text/plain\n\nx"},
        {"json-escapes-to-gb18030",
         har(R"({"method":"GET","url":"https://a.test/?q=\u4e2d&e=\ud83d\ude00","headers":[{"name":"X-Quote","value":" \"a\\b\"\t"}]})"),
         "GET https://a.test/?q=\xD6\xD0&e=\x94\x39\xFC\x36\nX-Quote: \"a\\b\"\n\n"},
        {"utf8-to-gb18030",
         har("{\"method\":\"POST\",\"url\":\"https://a.test/\xE4\xB8\xAD\",\"postData\":{\"text\":\"\xE5\xBC\xA0\"}}"),
         "POST https://a.test/\xD6\xD0\n\n\xD5\xC5"},
        {"other-members-and-nesting-ignored",
         har(R"({"method":"GET","url":"u","queryString":[{"name":"q","value":"v"}],"x":{"headers":[{"name":"n","value":"v"}]},"headers":[{"value":"1","name":"A","comment":"c"}],"cookies":[]})"),
         "GET u\nA: 1\n\n"},
        {"byte-order-mark", "\xEF\xBB\xBF" + har(R"({"method":"GET","url":"u"})"), "GET u\n\n"},
    };
    // Other text, including JSON escapes and surrogate pairs, is converted from UTF-8 to GB18030.
    // Header values lose surrounding spaces and tabs. queryString, unknown members and headers
    // nested elsewhere are ignored, and a leading byte order mark is skipped.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shownRequest(readHarRequest(c.json, 0)), c.shown);
    }
}

TEST(HarFile, ListsEntriesAndPutsOneInAFileOfItsOwn)
{
    const std::string file = fixture("chrome.har");
    // Each entry's text is a view into file, so file must outlive entries; the bounds checks below
    // confirm it points inside that buffer.
    const std::vector<RecordedEntry> entries = harEntries(file);
    const std::string shown[] = {chromeLogin, chromeSearch, chromeBlockedImage};
    ASSERT_EQ(entries.size(), std::size(shown));
    EXPECT_EQ(entries[0].method, "POST");
    EXPECT_EQ(entries[0].url, "https://example.test/api/login?next=%2Fhome&lang=zh");
    EXPECT_EQ(entries[1].method, "GET");
    for (std::size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(i);
        const std::string_view json = entries[i].text;
        ASSERT_GE(json.data(), file.data());
        ASSERT_LE(json.data() + json.size(), file.data() + file.size());
        // The text spans the entry object exactly as written in the fixture, from its opening
        // brace to its indented closing brace.
        EXPECT_TRUE(json.starts_with("{\n") && json.ends_with("\n      }")) << json;
        // Wrapped as a HAR of one entry, the text must read back to the same request it gives
        // inside the full file.
        EXPECT_EQ(shownRequest(readHarRequest(harOfOneEntry(json), 0)), shown[i]);
    }

    // Listing keeps URLs in UTF-8, unlike readHarRequest, which converts them, and it lists an
    // entry even when that entry is an empty object with no request.
    const std::vector<RecordedEntry> utf8 =
        harEntries(R"({"log":{"entries":[{"request":{"method":"GET","url":"https://a.test/\u4e2d"}},{}]}})");
    ASSERT_EQ(utf8.size(), 2U);
    EXPECT_EQ(utf8[0].url, "https://a.test/\xE4\xB8\xAD");
    EXPECT_EQ(utf8[1].text, "{}");
}

TEST(HarFile, RefusesWhatIsNoHarEntryNamingTheLine)
{
    const std::string noEntries = "expected a HAR file, JSON with an array log.entries";
    const std::string twoEntries = R"({"log":{"entries":[{"request":{"method":"GET","url":"a"}},)"
                                   "\n"
                                   R"({"request":{"method":"GET","url":"b"}}]}})";
    const struct {
        const char* name;
        std::string json;
        std::size_t entry;
        std::size_t line;
        std::string message;
    } cases[] = {
        {"not-closed", "{", 0, 1, "expected JSON here (missing a name for object member)"},
        {"missing-comma", "{\n\"log\": {\"entries\": [\n{\"request\": {\"method\": \"GET\" \"url\": \"x\"}}]}}", 0, 3,
         "expected JSON here (missing a comma or '}' after an object member)"},
        {"bad-escape", "{\"log\":\n\"\\q\"}", 0, 2, "expected JSON here (invalid escape character in string)"},
        {"followed-by-more", R"({"log":{"entries":[]}} {})", 0, 1,
         "expected JSON here (the document root must not be followed by other values)"},
        {"empty-object", "{}", 0, 1, noEntries},
        {"entries-not-an-array", R"({"log":{"entries":{}}})", 0, 1, noEntries},
        {"entries-not-in-log", R"({"entries":[{}]})", 0, 1, noEntries},
        {"array-root", R"([{"log":{"entries":[]}}])", 0, 1, noEntries},
        {"entry-not-an-object", "{\"log\":{\"entries\":[\n{},\n\"GET /\"]}}", 0, 3,
         "expected an entry object in log.entries"},
        {"no-entries", R"({"log":{"entries":[]}})", 0, 0, "expected an entry in log.entries, which holds none"},
        {"several-entries", twoEntries, 0, 0, "expected one request, found 2"},
        {"entry-out-of-range", twoEntries, 3, 0, "expected an entry number from 1 to 2: the HAR file holds 2 entries"},
        {"no-url", "{\"log\":{\"entries\":[{},\n {\"request\":{\"method\":\"GET\"}}]}}", 2, 2,
         "expected an entry whose request has a method and a url"},
        {"method-not-a-string", R"({"log":{"entries":[{"request":{"method":1,"url":"u"}}]}})", 1, 1,
         "expected an entry whose request has a method and a url"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectRequestError([&] { return readHarRequest(c.json, c.entry); }, c.line, c.message);
    }
}

}  // namespace
}  // namespace quorrel

/*
 * Tests the reader of XML item exports against fixture files and inline documents. readBurpRequest
 * turns the item with a given number into a Request, and the tests check it through shownRequest's
 * text and the binaryBody flag. burpItems lists each item's method, URL, status and own text,
 * where the text is a view into the file passed in. burpItemsOfOneItem wraps one such text as a
 * file holding that item alone. Entry numbers count from 1, and entry 0 asks for the only item of
 * a file that holds exactly one.
 */
#include "request/burp_items.h"

#include "tests/request/read_request_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace quorrel {
namespace {

// The request that the first item of burp_base64.xml should show. Its Content-Length of 39 is the
// body's byte count: "user=" is 5, the three percent-encoded bytes pairs add 18 to make 23,
// "&pass=s3cret" adds 12 to make 35, and "&x=1" adds 4.
const std::string login =
    "POST /api/login?next=%2Fhome&lang=zh\n"
    "Host: example.test\n"
    "Cookie: sid=abc123; theme=dark\n"
    "User-Agent: Mozilla/5.0 (X11; Linux x86_64) Chrome/120.0.0.0\n"
    "Content-Type: application/x-www-form-urlencoded; charset=UTF-8\n"
    "Content-Length: 39\n"
    "\n"
    "user=%E5%BC%A0%E4%B8%89&pass=s3cret&x=1";

// A file of items as the items element of a Burp Suite export holds them.
std::string items(std::string_view inside)
{
    return "<?xml version=\"1.1\"?>\n<items burpVersion=\"2026.11.2\">\n" + std::string(inside) + "\n</items>\n";
}

// Each row reads one numbered item of a fixture and checks the shown request, whether the body was
// kept as bytes, and the status listed for that item.
TEST(BurpItems, ReadsTheRequestsItsExportsSave)
{
    const struct {
        const char* name;
        const char* file;
        std::size_t entry;
        std::string shown;
        bool binaryBody;
        std::string_view status;
    } cases[] = {
        {"base64-form", "burp_base64.xml", 1, login, false, "200"},
        {"base64-http2-request-line", "burp_base64.xml", 2,
         "GET /search?q=%E4%B8%AD%E6%96%87&page=2\n"
         "Host: example.test\n"
         "Accept: text/html\n"
         "Accept-Language: zh-CN,zh;q=0.9\n"
         "\n",
         false, "200"},
        // The bytes of a PNG header, its CRLF and NUL bytes exact.
        {"base64-body-with-nul", "burp_base64.xml", 3,
         "PUT /upload/avatar.png\n"
         "Host: example.test:8443\n"
         "Content-Type: image/png\n"
         "Content-Length: 16\n"
         "\n" +
             std::string("\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR", 16),
         true, "201"},
        // Saved as text, the body's CRLFs arrive as LF, fewer bytes than
        // Content-Length counts, and the Chinese key is UTF-8 made GB18030.
        {"text-crlf-read-as-lf", "burp_text.xml", 1,
         "POST /api/items?name=%E5%BC%A0%E4%B8%89\n"
         "Host: example.test\n"
         "Content-Type: application/json\n"
         "Content-Length: 40\n"
         "\n"
         "{\n  \"\xC3\xFB\xB3\xC6\": \"\xD5\xC5\xC8\xFD\",\n  \"n\": 1.50\n}",
         false, "201"},
        {"text-markup-characters-in-cdata", "burp_text.xml", 2,
         "GET /s?q=1&lang=zh\nHost: example.test\nCookie: a=1; b=<2>\n\n", false, "200"},
        // A request that got no response leaves its status element empty.
        {"text-no-response", "burp_text.xml", 3, "GET /health\nHost: example.test\n\n", false, ""},
    };
    // burpItems returns a 0-based vector, so the status for the 1-based entry c.entry is at
    // c.entry - 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = fixture(c.file);
        const Request request = readBurpRequest(file, c.entry);
        EXPECT_EQ(shownRequest(request), c.shown);
        EXPECT_EQ(request.binaryBody, c.binaryBody);
        EXPECT_EQ(burpItems(file).at(c.entry - 1).status, c.status);
    }
}

// The entry texts are views into `file`, so `file` must outlive `entries`; the bounds asserts
// check that no text points outside its buffer.
TEST(BurpItems, ListsItemsAndPutsOneInAFileOfItsOwn)
{
    const std::string file = fixture("burp_base64.xml");
    const std::vector<RecordedEntry> entries = burpItems(file);
    ASSERT_EQ(entries.size(), 3U);
    EXPECT_EQ(entries[0].method, "POST");
    EXPECT_EQ(entries[0].url, "https://example.test/api/login?next=%2Fhome&lang=zh");
    EXPECT_EQ(entries[2].method, "PUT");
    EXPECT_EQ(entries[2].url, "https://example.test:8443/upload/avatar.png");
    for (std::size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(i);
        const std::string_view xml = entries[i].text;
        ASSERT_GE(xml.data(), file.data());
        ASSERT_LE(xml.data() + xml.size(), file.data() + file.size());
        // The fixture has CRLF line ends and an indented comment element as each item's last
        // child, so each text runs exactly from the item's start tag to its end tag.
        EXPECT_TRUE(xml.starts_with("<item>\r\n") && xml.ends_with("</comment>\r\n  </item>")) << xml;
        // A file holding one item is read with entry 0 and must show the same request as entry i +
        // 1 of the whole file.
        EXPECT_EQ(shownRequest(readBurpRequest(burpItemsOfOneItem(xml), 0)),
                  shownRequest(readBurpRequest(file, i + 1)));
    }

    // Empty items, a byte order mark before the declaration, and elements
    // other than item, which are passed over.
    const std::string odd = "\xEF\xBB\xBF" + items("<item/><note>x</note><item><url>u</url></item >");
    const std::vector<RecordedEntry> oddEntries = burpItems(odd);
    ASSERT_EQ(oddEntries.size(), 2U);
    EXPECT_EQ(oddEntries[0].text, "<item/>");
    EXPECT_EQ(oddEntries[1].text, "<item><url>u</url></item >");
    // The url child is listed as written: the bare "u" gets no scheme or host.
    EXPECT_EQ(oddEntries[1].url, "u");
}

// Each row names the line that its error should report, or 0 where the error concerns the whole
// file or the entry number and not a place in it.
TEST(BurpItems, RefusesWhatIsNoItemNamingTheLine)
{
    const std::string twoItems = items(
        "<item><request base64=\"false\">GET /a HTTP/1.1</request></item>\n"
        "<item><request base64=\"false\">GET /b HTTP/1.1</request></item>");
    const struct {
        const char* name;
        std::string xml;
        std::size_t entry;
        std::size_t line;
        std::string message;
    } cases[] = {
        {"not-xml", "GET / HTTP/1.1", 0, 1, "expected XML here (syntax error)"},
        {"mismatched-tag", items("<item>\n<url>u</item>"), 0, 4, "expected XML here (mismatched tag)"},
        {"not-closed", "<?xml version=\"1.0\"?>\n<items>\n<item>", 0, 3, "expected XML here (no element found)"},
        {"lone-cr-is-no-line-break", "<items>\r\n<item>\r<url>u</item>", 0, 2, "expected XML here (mismatched tag)"},
        {"other-root", "<?xml version=\"1.0\"?>\n<issues burpVersion=\"2.0\"/>", 0, 2,
         "expected a Burp Suite items file, XML whose root element is items"},
        {"no-items", items(""), 0, 0, "expected an item in the Burp Suite items file, which holds none"},
        {"several-items", twoItems, 0, 0, "expected one request, found 2"},
        {"item-out-of-range", twoItems, 3, 0,
         "expected an entry number from 1 to 2: the Burp Suite items file holds 2 items"},
        {"no-request", items("<item>\n</item>\n<item><request base64=\"true\"></request></item>"), 2, 5,
         "expected an item whose request element holds a request"},
        {"bad-base64", items("<item>\n<request base64=\"true\">R0VU*</request></item>"), 1, 4,
         "expected base64 in the item's request element"},
        {"bad-request",
         items("<item>\n<request base64=\"true\">\nR0VUIC8gSFRUUC8xLjENCm5vIGNvbG9uDQoNCg==</request></item>"), 1, 4,
         "expected a header line \"Name: value\" (line 2 of the item's request)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The read is wrapped in a lambda so that the call is made inside expectRequestError
        // together with the expected line and message.
        expectRequestError([&] { return readBurpRequest(c.xml, c.entry); }, c.line, c.message);
    }
}

}  // namespace
}  // namespace quorrel

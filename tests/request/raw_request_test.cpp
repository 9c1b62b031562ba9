/*
 * Checks readRawRequest, which parses a request pasted as text, in a given charset, into a Request
 * compared through shownRequest. The request line loses its HTTP version, and headers keep their
 * written names and order. The body is cut by Content-Length, de-chunked for a chunked
 * Transfer-Encoding, or else taken to the end less one line ending. Errors carry the line where
 * reading failed.
 */
#include "request/raw_request.h"

#include "tests/request/read_request_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace quorrel {
namespace {

TEST(RawRequest, ReadsCapturedRequests)
{
    // The LF and CRLF fixtures must read to this same request, because head line endings are shown
    // as LF whichever the paste used.
    const std::string login =
        "POST /api/login?next=%2Fhome\n"
        "Host: example.test\n"
        "User-Agent: Mozilla/5.0\n"
        "Content-Type: application/x-www-form-urlencoded\n"
        "Cookie: sid=abc123; theme=dark\n"
        "Content-Length: 30\n"
        "\n"
        "user=%E5%BC%A0&pass=s3cret&x=1";
    const struct {
        const char* file;
        std::string shown;
    } cases[] = {
        {"raw_lf.txt", login},
        {"raw_crlf.txt", login},
        {"raw_http2.txt",
         "POST /api/login?next=%2Fhome\n"
         ":method: POST\n"
         ":authority: example.test\n"
         ":scheme: https\n"
         ":path: /api/login?next=%2Fhome\n"
         "content-type: application/x-www-form-urlencoded\n"
         "cookie: sid=abc123\n"
         "cookie: theme=dark\n"
         "content-length: 30\n"
         "\n"
         "user=%E5%BC%A0&pass=s3cret&x=1"},
        {"raw_chunked.txt",
         "POST /upload\n"
         "Host: example.test\n"
         "Transfer-Encoding: chunked\n"
         "Content-Type: application/x-www-form-urlencoded\n"
         "\n"
         "a=1&b=2&c=333"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(shownRequest(readRawRequest(fixture(c.file), Charset::Gb18030)), c.shown);
    }
}

// With no Content-Length, the body is all after the empty line less the
// final line ending.
TEST(RawRequest, KeepsAMultipartBodyByteForByte)
{
    const std::string text = fixture("raw_multipart.txt");
    const Request request = readRawRequest(text, Charset::Gb18030);
    // The head ends at the first CRLF CRLF, which is 4 bytes long; the body runs from there to the
    // end less the final 2-byte CRLF.
    const std::size_t bodyStart = text.find("\r\n\r\n") + 4;
    EXPECT_EQ(request.body, text.substr(bodyStart, text.size() - 2 - bodyStart));
    // The needle is built with an explicit length of 10 because it holds NUL bytes, which would
    // end a plain C string; finding it shows that binary content survives.
    EXPECT_NE(request.body.find(std::string_view("\x89PNG\r\n\x1a\n\0\0", 10)), std::string::npos);
}

TEST(RawRequest, IsLenientWherePastesDiffer)
{
    // Content-Length is used only when it is a whole number. For example, 3 keeps a=1 of a=1&b=2,
    // 0 gives an empty body, and 99 takes what there is. 3x is ignored, so the body is all the
    // text less its final line ending.
    const struct {
        const char* name;
        std::string_view text;
        std::string_view shown;
    } cases[] = {
        {"request-line-only", "GET / HTTP/1.1", "GET /\n\n"},
        {"http-1.0-and-2", "GET /a HTTP/1.0\n\n", "GET /a\n\n"},
        {"http-2.0", "GET /a HTTP/2.0\r\n\r\n", "GET /a\n\n"},
        {"spaces-in-target-typed-by-hand", "GET /a b?q=x y  HTTP/1.1\n", "GET /a b?q=x y\n\n"},
        {"absolute-form", "GET https://example.test/p?q=1 HTTP/2\n", "GET https://example.test/p?q=1\n\n"},
        {"leading-blank-lines-and-spaces", "\r\n  \n  GET / HTTP/1.1 \n", "GET /\n\n"},
        {"mixed-line-endings", "GET / HTTP/1.1\r\nA: 1\nB: 2\r\n\nbody", "GET /\nA: 1\nB: 2\n\nbody"},
        {"value-trimmed", "GET / HTTP/1.1\nA: \t 1 \t\nB:2\nC:\n", "GET /\nA: 1\nB: 2\nC: \n\n"},
        {"value-with-colons", "GET / HTTP/1.1\nReferer: https://a.test:8080/x\n",
         "GET /\nReferer: https://a.test:8080/x\n\n"},
        {"folded-header", "GET / HTTP/1.1\nX-Long: one\n   two\n\tthree\nY: 1\n",
         "GET /\nX-Long: one two three\nY: 1\n\n"},
        {"no-content-length-drops-one-line-ending", "POST / HTTP/1.1\n\na=1\r\n\r\n", "POST /\n\na=1\r\n"},
        {"content-length-shorter", "POST / HTTP/1.1\nContent-Length: 3\n\na=1&b=2\n",
         "POST /\nContent-Length: 3\n\na=1"},
        {"content-length-zero", "POST / HTTP/1.1\nContent-Length: 0\n\na=1", "POST /\nContent-Length: 0\n\n"},
        {"content-length-larger-takes-all", "POST / HTTP/1.1\ncontent-length: 99\n\na=1\n",
         "POST /\ncontent-length: 99\n\na=1"},
        {"content-length-not-a-number", "POST / HTTP/1.1\nContent-Length: 3x\n\na=1&b\n",
         "POST /\nContent-Length: 3x\n\na=1&b"},
        {"chunked-lf-and-upper-hex", "POST / HTTP/1.1\nTransfer-Encoding: gzip, Chunked\n\nA\n0123456789\n0\n\n",
         "POST /\nTransfer-Encoding: gzip, Chunked\n\n0123456789"},
        {"malformed-chunked-kept", "POST / HTTP/1.1\nTransfer-Encoding: chunked\n\n5\nab\n0\n\n",
         "POST /\nTransfer-Encoding: chunked\n\n5\nab\n0\n"},
        {"chunked-without-last-chunk-kept", "POST / HTTP/1.1\nTransfer-Encoding: chunked\n\n3\nabc\n",
         "POST /\nTransfer-Encoding: chunked\n\n3\nabc"},
        {"pseudo-headers-with-a-request-line", "GET /p HTTP/2\n:authority: example.test\n",
         "GET /p\n:authority: example.test\n\n"},
        {"gb18030-target-and-value", "GET /\xD6\xD0?\xD5\xC5=\xC8\xFD HTTP/1.1\nX: \xE5\x5C\n",
         "GET /\xD6\xD0?\xD5\xC5=\xC8\xFD\nX: \xE5\x5C\n\n"},
    };
    // A chunked body is decoded when Transfer-Encoding lists chunked in any case; chunk size A is
    // hex for 10 bytes. A chunk whose data is shorter than its size, or a body without the last 0
    // chunk, is kept as raw text. Folded continuation lines join the previous value with single
    // spaces.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shownRequest(readRawRequest(c.text, Charset::Gb18030)), c.shown);
    }
}

TEST(RawRequest, RefusesWhatIsNoRequestNamingTheLine)
{
    const std::string requestLine = "expected a request line \"METHOD target HTTP/1.1\"";
    const std::string headerLine = "expected a header line \"Name: value\"";
    const std::string pseudo = requestLine + " or the pseudo-headers :method and :path";
    const struct {
        const char* name;
        std::string_view text;
        std::size_t line;
        std::string message;
    } cases[] = {
        {"empty", "", 1, requestLine},
        {"blank", "\n \r\n", 2, requestLine},
        {"prose", "hello world", 1, requestLine},
        {"no-version", "GET /", 1, requestLine},
        {"unknown-version", "GET / HTTP/3", 1, requestLine},
        {"after-blank-lines", "\n\nname=value\n", 3, requestLine},
        {"header-without-colon", "GET / HTTP/1.1\nA: 1\nnot a header\n", 3, headerLine},
        {"empty-header-name", "GET / HTTP/1.1\n: x\n", 2, headerLine},
        {"space-in-header-name", "GET / HTTP/1.1\r\nX Y: 1\r\n", 2, headerLine},
        {"fold-before-any-header", "GET / HTTP/1.1\n  folded\n", 2, headerLine},
        {"pseudo-headers-without-path", ":method: GET\n:authority: example.test\n", 1, pseudo},
        {"pseudo-headers-without-method", "\n:path: /\n", 2, pseudo},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Pseudo-headers stand in for a request line only when both :method and :path are there;
        // otherwise the error names the line where they begin.
        expectRequestError([&] { return readRawRequest(c.text, Charset::Gb18030); }, c.line, c.message);
    }
}

}  // namespace
}  // namespace quorrel

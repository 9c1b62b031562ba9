/*
 * Checks multipartParts, which splits a multipart body by its boundary into name and content pairs
 * in order, or gives nullopt for a body of another shape. Each name is taken from the part's
 * Content-Disposition. Lines may end in CRLF or LF alone, and text before the first delimiter or
 * after the closing one is dropped. A delimiter counts only where it starts a line.
 */
#include "request/multipart_parts.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace quorrel {
namespace {

// A form with a text field and a file, as browsers send it.
const std::string browserForm =
    "------WebKitFormBoundaryx7Q\r\n"
    "Content-Disposition: form-data; name=\"title\"\r\n"
    "\r\n"
    "\xD5\xC5\xC8\xFD\r\n"
    "------WebKitFormBoundaryx7Q\r\n"
    "Content-Disposition: form-data; name=\"upload\"; filename=\"a;b.txt\"\r\n"
    "Content-Type: text/plain\r\n"
    "\r\n"
    "line 1\r\n"
    "line 2\r\n"
    "\r\n"
    "------WebKitFormBoundaryx7Q--\r\n";

TEST(MultipartParts, NamesEachPartByItsDisposition)
{
    // Content ends before the line ending that precedes the next delimiter, so the upload part
    // keeps its own trailing CRLF but not the one before the delimiter. Names may be unquoted, and
    // the header name may be in any case.
    const struct {
        const char* name;
        std::string body;
        std::vector<NamedItem> parts;
    } cases[] = {
        {"text-and-file-parts", browserForm, {{"title", "\xD5\xC5\xC8\xFD"}, {"upload", "line 1\r\nline 2\r\n"}}},
        {"lines-ending-in-lf",
         "--b\nContent-Disposition: form-data; name=a\n\n1\n--b\ncontent-disposition: form-data; name=\"a\"\n\n\n--b--",
         {{"a", "1"}, {"a", ""}}},
        {"preamble-and-epilogue-left-out",
         "ignored\r\n--b\r\nContent-Disposition: form-data; name=\"x\"\r\n\r\nv\r\n--b--\r\nignored",
         {{"x", "v"}}},
        {"delimiter-inside-a-line-is-content",
         "--b\r\nContent-Disposition: form-data; name=\"x\"\r\n\r\na--b\r\n--b--",
         {{"x", "a--b"}}},
        {"no-parts", "--b--\r\n", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A delimiter is two dashes plus the boundary, so the browser form's six leading dashes
        // mark a boundary that starts with four; every other case uses b.
        const std::string_view boundary = c.body.starts_with("------") ? "----WebKitFormBoundaryx7Q" : "b";
        EXPECT_EQ(multipartParts(c.body, boundary), std::optional(c.parts));
    }
}

TEST(MultipartParts, RefusesABodyOfAnotherShape)
{
    const struct {
        const char* name;
        std::string body;
    } cases[] = {
        {"no-delimiter", "a=1&b=2"},
        {"no-closing-delimiter", "--b\r\nContent-Disposition: form-data; name=\"x\"\r\n\r\nv\r\n"},
        {"no-blank-line-after-headers", "--b\r\nContent-Disposition: form-data; name=\"x\"\r\n--b--"},
        {"part-without-a-name", "--b\r\nContent-Disposition: form-data\r\n\r\nv\r\n--b--"},
        {"part-without-headers", "--b\r\n\r\nv\r\n--b--"},
        {"unclosed-quote-in-the-name", "--b\r\nContent-Disposition: form-data; name=\"x\r\n\r\nv\r\n--b--"},
        {"other-text-after-a-delimiter", "--b junk\r\nContent-Disposition: form-data; name=x\r\n\r\nv\r\n--b--"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(multipartParts(c.body, "b"), std::nullopt);
    }
}

}  // namespace
}  // namespace quorrel

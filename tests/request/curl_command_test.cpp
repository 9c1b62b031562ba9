#include "request/curl_command.h"

#include "tests/request/read_request_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace quorrel {
namespace {

const std::string formType = "Content-Type: application/x-www-form-urlencoded\n";

// The multipart body and header that -F parts make, for parts "name=value".
std::string formParts(std::initializer_list<std::pair<std::string_view, std::string_view>> parts)
{
    const std::string boundary = "----QuorrelFormBoundary7MA4YWxkTrZu0gW";
    std::string body;
    for (const auto& [name, value] : parts) {
        body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + std::string(name) + "\"\r\n\r\n" +
                std::string(value) + "\r\n";
    }
    return "Content-Type: multipart/form-data; boundary=" + boundary + "\n\n" + body + "--" + boundary + "--\r\n";
}

TEST(CurlCommand, ReadsBrowsersCopies)
{
    const struct {
        const char* file;
        std::string shown;
    } cases[] = {
        {"chrome_bash.txt",
         "POST https://example.test/api/search?q=%E4%B8%AD&page=2\n"
         "accept: application/json, text/plain, */*\n"
         "accept-language: zh-CN,zh;q=0.9,en;q=0.8\n"
         "content-type: application/json\n"
         "Cookie: sid=abc123; theme=dark\n"
         "origin: https://example.test\n"
         "referer: https://example.test/search\n"
         "user-agent: Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0.0.0 "
         "Safari/537.36\n"
         "\n"
         "{\"name\":\"\xD5\xC5\xC8\xFD\",\"note\":\"it's \\\"ok\\\"\",\"tags\":[\"a\",\"b\"]}"},
        {"chrome_cmd.txt",
         "POST https://example.test/api/search?q=%E4%B8%AD&page=2\n"
         "accept: application/json, text/plain, */*\n"
         "accept-language: zh-CN,zh;q=0.9,en;q=0.8\n"
         "content-type: application/json\n"
         "Cookie: sid=abc123; theme=dark\n"
         "origin: https://example.test\n"
         "user-agent: Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) "
         "Chrome/120.0.0.0 Safari/537.36\n"
         "\n"
         "{\"name\":\"\xD5\xC5\xC8\xFD\",\"path\":\"C:\\\\\"}"},
        {"firefox_bash.txt",
         "POST https://example.test/upload?dir=%2Fhome\n"
         "User-Agent: Mozilla/5.0 (X11; Linux x86_64; rv:120.0) Gecko/20100101 Firefox/120.0\n"
         "Accept: */*\n"
         "Accept-Language: zh-CN,zh;q=0.8,en-US;q=0.5,en;q=0.3\n"
         "Accept-Encoding: gzip, deflate, br\n"
         "Content-Type: multipart/form-data; boundary=---------------------------3207112421226\n"
         "Origin: https://example.test\n"
         "Connection: keep-alive\n"
         "Cookie: sid=abc123\n"
         "\n"
         "-----------------------------3207112421226\r\n"
         "Content-Disposition: form-data; name=\"title\"\r\n\r\n"
         "\xD5\xC5\xC8\xFD\r\n"
         "-----------------------------3207112421226\r\n"
         "Content-Disposition: form-data; name=\"file\"; filename=\"a.txt\"\r\n"
         "Content-Type: text/plain\r\n\r\n"
         "hello\n\r\n"
         "-----------------------------3207112421226--\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(shownRequest(readCurlCommand(fixture(c.file))), c.shown);
    }
}

TEST(CurlCommand, ReadsTheOptionsThatMakeTheRequest)
{
    const struct {
        const char* name;
        std::string_view command;
        std::string shown;
    } cases[] = {
        {"url-alone", "curl https://a.test/p", "GET https://a.test/p\n\n"},
        {"url-without-scheme", "curl a.test:8080/p", "GET http://a.test:8080/p\n\n"},
        {"url-option", "curl --url 'https://a.test/'", "GET https://a.test/\n\n"},
        {"options-without-effect",
         "curl -sSL --compressed -k -i --http1.1 --http2 --insecure -o out -m 5 https://a.test/",
         "GET https://a.test/\n\n"},
        {"method", "curl -X DELETE https://a.test/", "DELETE https://a.test/\n\n"},
        {"method-attached-and-combined", "curl -sXPOST https://a.test/", "POST https://a.test/\n\n"},
        {"method-over-data", "curl --request PUT -d a=1 https://a.test/", "PUT https://a.test/\n" + formType + "\na=1"},
        {"data-joined", "curl https://a.test/ -d a=1 --data b=2 --data-binary c=3 --data-ascii d=4 --data-raw e=5",
         "POST https://a.test/\n" + formType + "\na=1&b=2&c=3&d=4&e=5"},
        {"empty-data", "curl https://a.test/ -d ''", "POST https://a.test/\n" + formType + "\n"},
        {"data-raw-at-is-text", "curl https://a.test/ --data-raw @name",
         "POST https://a.test/\n" + formType + "\n@name"},
        {"content-type-given", "curl https://a.test/ -H 'Content-Type: application/json' -d '{}'",
         "POST https://a.test/\nContent-Type: application/json\n\n{}"},
        {"urlencode-forms",
         "curl https://a.test/ --data-urlencode 'a b' --data-urlencode '=x&y' --data-urlencode 'n=a=b' "
         "--data-urlencode '~._-' --data-urlencode $'q=\\u4e2d'",
         "POST https://a.test/\n" + formType + "\na%20b&x%26y&n=a%3Db&~._-&q=%D6%D0"},
        {"urlencode-at-after-equals", "curl https://a.test/ --data-urlencode 'n=@x'",
         "POST https://a.test/\n" + formType + "\nn=%40x"},
        {"get-moves-data-into-the-query", "curl -G https://a.test/p -d a=1 -d b=2", "GET https://a.test/p?a=1&b=2\n\n"},
        {"get-appends-to-a-query-before-the-fragment", "curl --get 'https://a.test/p?x=1#top' --data-urlencode 'q=a b'",
         "GET https://a.test/p?x=1&q=a%20b#top\n\n"},
        {"headers", "curl https://a.test/ -H 'X-A:1' -H 'X-B:   two words  ' -H 'X-Empty;' -H 'Accept:' -Hx-c:3",
         "GET https://a.test/\nX-A: 1\nX-B: two words\nX-Empty: \nx-c: 3\n\n"},
        {"pseudo-header", "curl https://a.test/ -H ':authority: a.test'",
         "GET https://a.test/\n:authority: a.test\n\n"},
        {"agent-referer-cookie", "curl https://a.test/ -A 'ua/1' -e https://r.test/ -b 'a=1; b=2' --cookie c=3",
         "GET https://a.test/\nCookie: a=1; b=2\nCookie: c=3\nUser-Agent: ua/1\nReferer: https://r.test/\n\n"},
        {"header-over-agent", "curl https://a.test/ --user-agent ua/1 -H 'User-Agent: ua/2'",
         "GET https://a.test/\nUser-Agent: ua/2\n\n"},
        {"form-parts", "curl https://a.test/ -F a=1 --form $'b=\\u5f20' --form-string 'c=@literal'",
         "POST https://a.test/\n" + formParts({{"a", "1"}, {"b", "\xD5\xC5"}, {"c", "@literal"}})},
        {"line-continuations", "curl 'https://a.test/' \\\n  -H 'a: 1' \\\r\n  -d x",
         "POST https://a.test/\na: 1\n" + formType + "\nx"},
        {"double-quotes", "curl \"https://a.test/?a=\\$x\" -H \"X: \\\"q\\\" \\\\ \\n \\'\"",
         "GET https://a.test/?a=$x\nX: \"q\" \\ \\n \\'\n\n"},
        {"unquoted-backslash", "curl https://a.test/ -d a\\ b\\&c", "POST https://a.test/\n" + formType + "\na b&c"},
        {"quotes-joined-in-one-argument", "curl https://a.test/ -d 'a=1'\"&b=\"$'2'",
         "POST https://a.test/\n" + formType + "\na=1&b=2"},
        {"ansi-c-escapes",
         "curl https://a.test/ -d $'\\x41\\101\\t\\r\\n\\\\\\'\\\"\\?\\e\\cA\\u4e2d\\U0001F600\\U000020AC\\q\\xZ\\u'",
         "POST https://a.test/\n" + formType + "\nAA\t\r\n\\'\"?\x1B\x01\xD6\xD0\x94\x39\xFC\x36\xA2\xE3\\q\\xZ\\u"},
        {"cmd-escapes", "curl ^\"https://a.test/?q=^%^E4^&x=1^\" ^\n  -H ^\"X: ^\\^\"q^\\^\" \\\\ a^\"",
         "GET https://a.test/?q=%E4&x=1\nX: \"q\" \\\\ a\n\n"},
        {"cmd-data-with-a-line-break", "curl ^\"https://a.test/^\" --data-raw ^\"a=1^\n\nb=2^\"",
         "POST https://a.test/\n" + formType + "\na=1\nb=2"},
        {"cmd-quotes-doubled-and-backslashes",
         "curl ^\"https://a.test/^\" ^\n -d \"a\"\"b\" -d \\\\\\\"c -d x\\\\\"y z\"",
         "POST https://a.test/\n" + formType + "\na\"b&\\\"c&x\\y z"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shownRequest(readCurlCommand(c.command)), c.shown);
    }
}

// GB18030 characters whose second byte is "\\" (E5 5C) or "^" (E5 5E): the
// splitters step over whole characters, so neither byte escapes anything.
TEST(CurlCommand, StepsOverCharactersWhoseSecondByteIsAnEscape)
{
    const struct {
        const char* name;
        std::string_view command;
        std::string_view body;
    } cases[] = {
        {"ansi-c-quote", "curl https://a.test/ --data-raw $'a=\xE5\x5C' -H x:1", "a=\xE5\x5C"},
        {"ansi-c-before-escape", "curl https://a.test/ --data-raw $'\xE5\x5C\\x41' -H x:1",
         "\xE5\x5C"
         "A"},
        {"double-quotes", "curl https://a.test/ --data-raw \"a=\xE5\x5C\" -H x:1", "a=\xE5\x5C"},
        {"unquoted", "curl https://a.test/ --data-raw a=\xE5\x5C -H x:1", "a=\xE5\x5C"},
        {"line-end", "curl https://a.test/ --data-raw a=\xE5\x5C\n-H x:1", "a=\xE5\x5C"},
        {"cmd-caret",
         "curl ^\"https://a.test/^\" --data-raw ^\"a=\xE5\x5E"
         "b^\" -H x:1",
         "a=\xE5\x5E"
         "b"},
        {"cmd-caret-escaped",
         "curl ^\"https://a.test/^\" --data-raw ^\"a=^\xE5\x5E"
         "b^\" -H x:1",
         "a=\xE5\x5E"
         "b"},
        {"cmd-backslash-before-quote", "curl ^\"https://a.test/^\" ^\n --data-raw \"a=\xE5\x5C\" -H \"x: 1\"",
         "a=\xE5\x5C"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Request request;
        EXPECT_NO_THROW(request = readCurlCommand(c.command));
        EXPECT_EQ(request.body, c.body);
        EXPECT_EQ(request.headers.size(), 2U);
    }
}

TEST(CurlCommand, RefusesWhatItCannotReadNamingTheLine)
{
    const auto unknown = [](std::string_view option) {
        return "expected an option that is read here, found \"" + std::string(option) +
               "\", which changes the request in a way not read";
    };
    const struct {
        const char* name;
        std::string_view command;
        std::size_t line;
        std::string message;
    } cases[] = {
        {"no-url", "curl -s", 1, "expected a URL"},
        {"no-url-after-lines", "curl \\\n -H 'a: 1' \\\n -s", 3, "expected a URL"},
        {"second-url", "curl https://a.test/ \\\n https://b.test/", 2,
         "expected one URL, found a second, \"https://b.test/\""},
        // What is quoted of the command is shown as UTF-8: "中" is D6 D0.
        {"quoted-in-utf8", "curl https://a.test/ -H '\xD6\xD0'", 1,
         "expected a header \"Name: value\", found \"\xE4\xB8\xAD\""},
        {"unknown-long", "curl https://a.test/ \\\n  --user u:p", 2, unknown("--user")},
        {"unknown-short", "curl -u u:p https://a.test/", 1, unknown("-u")},
        {"unknown-in-a-cluster", "curl -sIL https://a.test/", 1, unknown("-I")},
        {"head", "curl --head https://a.test/", 1, unknown("--head")},
        {"value-missing", "curl https://a.test/ -H", 1, "expected a value after -H"},
        {"value-missing-in-a-cluster", "curl https://a.test/ -sd", 1, "expected a value after -d"},
        {"cookie-file", "curl https://a.test/ -b cookies.txt", 1,
         "expected cookies \"name=value\" after -b, not a cookie file, which is not read"},
        {"data-file", "curl https://a.test/ \\\n -d @body.json", 2,
         "expected data after -d, not a file \"@body.json\", which is not read"},
        {"data-binary-file", "curl https://a.test/ --data-binary @-", 1,
         "expected data after --data-binary, not a file \"@-\", which is not read"},
        {"urlencode-named-file", "curl https://a.test/ --data-urlencode name@file", 1,
         "expected content after --data-urlencode, not a file \"name@file\", which is not read"},
        {"urlencode-file", "curl https://a.test/ --data-urlencode @file", 1,
         "expected content after --data-urlencode, not a file \"@file\", which is not read"},
        {"form-file", "curl https://a.test/ -F file=@a.png", 1,
         "expected a form part \"name=value\" after -F, not a file \"@a.png\", which is not read"},
        {"form-file-contents", "curl https://a.test/ --form 'text=<a.txt'", 1,
         "expected a form part \"name=value\" after --form, not a file \"<a.txt\", which is not read"},
        {"form-without-name", "curl https://a.test/ -F novalue", 1, "expected a form part \"name=value\" after -F"},
        {"data-and-form", "curl https://a.test/ -d a=1 -F b=2", 1,
         "expected either data (-d) or form parts (-F), not both"},
        {"header-without-colon", "curl https://a.test/ -H 'no colon'", 1,
         "expected a header \"Name: value\", found \"no colon\""},
        {"open-single-quote", "curl https://a.test/ \\\n -d 'a=1\n", 2,
         "expected a closing ' for the quote opened here"},
        {"open-double-quote", "curl \"https://a.test/", 1, "expected a closing \" for the quote opened here"},
        {"open-ansi-c-quote", "curl https://a.test/ -d $'a\\'", 1, "expected a closing ' for the quote opened here"},
        {"not-curl", "wget https://a.test/", 1, "expected a command that starts with curl"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectRequestError([&] { return readCurlCommand(c.command); }, c.line, c.message);
    }
}

}  // namespace
}  // namespace quorrel

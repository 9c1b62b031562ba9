/*
 * Tests readCurlCommand, which turns a curl command line into a Request. The command may use shell
 * quoting (single quotes, double quotes, $'…' escapes, backslashes and continued lines) or cmd
 * quoting with carets. The cases check shownRequest's text, single headers found through
 * findHeader, the body bytes with binaryBody, and the line and message of each refused command.
 * Character bodies come out in GB18030, while Content-Length counts the bytes curl would send,
 * which are UTF-8 unless the Content-Type names a GB charset.
 */
#include "request/curl_command.h"

#include "request/header_text.h"
#include "tests/request/read_request_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace quorrel {
namespace {

// The Content-Type expected whenever data is given without a Content-Type header of its own.
const std::string formType = "Content-Type: application/x-www-form-urlencoded\n";

// Whole commands as browsers copy them, in fixture files, both for the shell and for cmd.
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
         "Content-Length: 55\n"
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
         "Content-Length: 31\n"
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
         "Content-Length: 289\n"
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

// Rows cover how each option that shapes the method, URL, headers or body is read, one feature per
// row.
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
        {"method", "curl -X DELETE https://a.test/", "DELETE https://a.test/\n\n"},
        {"method-attached-and-combined", "curl -sXPOST https://a.test/", "POST https://a.test/\n\n"},
        {"method-over-data", "curl --request PUT -d a=1 https://a.test/",
         "PUT https://a.test/\n" + formType + "Content-Length: 3\n\na=1"},
        {"data-joined", "curl https://a.test/ -d a=1 --data b=2 --data-binary c=3 --data-ascii d=4 --data-raw e=5",
         "POST https://a.test/\n" + formType + "Content-Length: 19\n\na=1&b=2&c=3&d=4&e=5"},
        {"empty-data", "curl https://a.test/ -d ''", "POST https://a.test/\n" + formType + "Content-Length: 0\n\n"},
        {"data-raw-at-is-text", "curl https://a.test/ --data-raw @name",
         "POST https://a.test/\n" + formType + "Content-Length: 5\n\n@name"},
        {"content-type-given", "curl https://a.test/ -H 'Content-Type: application/json' -d '{}'",
         "POST https://a.test/\nContent-Type: application/json\nContent-Length: 2\n\n{}"},
        {"urlencode-forms",
         "curl https://a.test/ --data-urlencode 'a b' --data-urlencode '=x&y' --data-urlencode 'n=a=b' "
         "--data-urlencode '~._-' --data-urlencode $'q=\\u4e2d'",
         "POST https://a.test/\n" + formType + "Content-Length: 33\n\na%20b&x%26y&n=a%3Db&~._-&q=%D6%D0"},
        {"urlencode-at-after-equals", "curl https://a.test/ --data-urlencode 'n=@x'",
         "POST https://a.test/\n" + formType + "Content-Length: 6\n\nn=%40x"},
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
         "POST https://a.test/\n"
         "Content-Type: multipart/form-data; boundary=----QuorrelFormBoundary7MA4YWxkTrZu0gW\n"
         "Content-Length: 320\n"
         "\n"
         "------QuorrelFormBoundary7MA4YWxkTrZu0gW\r\n"
         "Content-Disposition: form-data; name=\"a\"\r\n\r\n"
         "1\r\n"
         "------QuorrelFormBoundary7MA4YWxkTrZu0gW\r\n"
         "Content-Disposition: form-data; name=\"b\"\r\n\r\n"
         "\xD5\xC5\r\n"
         "------QuorrelFormBoundary7MA4YWxkTrZu0gW\r\n"
         "Content-Disposition: form-data; name=\"c\"\r\n\r\n"
         "@literal\r\n"
         "------QuorrelFormBoundary7MA4YWxkTrZu0gW--\r\n"},
        {"line-continuations", "curl 'https://a.test/' \\\n  -H 'a: 1' \\\r\n  -d x",
         "POST https://a.test/\na: 1\n" + formType + "Content-Length: 1\n\nx"},
        {"double-quotes", "curl \"https://a.test/?a=\\$x\" -H \"X: \\\"q\\\" \\\\ \\n \\'\"",
         "GET https://a.test/?a=$x\nX: \"q\" \\ \\n \\'\n\n"},
        {"unquoted-backslash", "curl https://a.test/ -d a\\ b\\&c",
         "POST https://a.test/\n" + formType + "Content-Length: 5\n\na b&c"},
        {"quotes-joined-in-one-argument", "curl https://a.test/ -d 'a=1'\"&b=\"$'2'",
         "POST https://a.test/\n" + formType + "Content-Length: 7\n\na=1&b=2"},
        {"ansi-c-escapes",
         "curl https://a.test/ -d $'\\x41\\101\\t\\r\\n\\\\\\'\\\"\\?\\e\\cA\\u4e2d\\U0001F600\\U000020AC\\q\\xZ\\u'",
         "POST https://a.test/\n" + formType +
             "Content-Length: 28\n\nAA\t\r\n\\'\"?\x1B\x01\xD6\xD0\x94\x39\xFC\x36\xA2\xE3\\q\\xZ\\u"},
        {"ansi-c-control-escapes", "curl https://a.test/ -d $'\\a\\b\\f\\v\\E\\c['",
         "POST https://a.test/\n" + formType + "Content-Length: 6\n\n\a\b\f\v\x1B\x1B"},
        {"cmd-escapes", "curl ^\"https://a.test/?q=^%^E4^&x=1^\" ^\n  -H ^\"X: ^\\^\"q^\\^\" \\\\ a^\"",
         "GET https://a.test/?q=%E4&x=1\nX: \"q\" \\\\ a\n\n"},
        {"cmd-data-with-a-line-break", "curl ^\"https://a.test/^\" --data-raw ^\"a=1^\n\nb=2^\"",
         "POST https://a.test/\n" + formType + "Content-Length: 7\n\na=1\nb=2"},
        {"cmd-quotes-doubled-and-backslashes",
         "curl ^\"https://a.test/^\" ^\n -d \"a\"\"b\" -d \\\\\\\"c -d x\\\\\"y z\"",
         "POST https://a.test/\n" + formType + "Content-Length: 13\n\na\"b&\\\"c&x\\y z"},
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
    // Each command puts "-H x:1" after the value, so finding header x shows that the value ended
    // where it should. The second byte must not have escaped the closing quote, the space or the
    // line break.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Request request;
        // The assignment runs inside EXPECT_NO_THROW, so a throw fails this row, leaves request
        // default-constructed, and lets the next row run.
        EXPECT_NO_THROW(request = readCurlCommand(c.command));
        EXPECT_EQ(request.body, c.body);
        EXPECT_NE(findHeader(request.headers, "x"), nullptr);
    }
}

// Each row runs every option of its kind before the URL, so one that takes
// a value it should not swallows the URL, and one that should take a value
// and does not leaves it as a second URL.
TEST(CurlCommand, AcceptsTheOptionsThatChangeNothingSent)
{
    const struct {
        const char* name;
        std::string_view command;
    } cases[] = {
        {"output",
         "curl -o out --output-dir d --create-dirs -O --remote-name-all -J -R -D h.txt -w '%{http_code}' "
         "--stderr e.txt -c jar.txt --libcurl c.c --max-filesize 10 https://a.test/"},
        {"verbosity-and-tracing",
         "curl -sSvi# --no-progress-meter -N --trace t.txt --trace-ascii - --trace-time "
         "--trace-ids -f --fail-with-body --fail-early -g https://a.test/"},
        {"tls",
         "curl -k -E c.pem --cert-type PEM --key k.pem --key-type PEM --pass p --cacert ca.pem --capath /ca "
         "--ca-native --crlfile r.pem --pinnedpubkey sha256//x --ciphers ECDHE --tls13-ciphers TLS_AES "
         "--curves X25519 --tls-max 1.3 -1 --tlsv1.2 --tlsv1.3 --ssl-no-revoke --cert-status https://a.test/"},
        {"proxies",
         "curl -x p.test:8080 -U u:p --proxy-header 'X: 1' --proxy-basic --proxy-insecure --proxy-cacert "
         "ca.pem -p --preproxy s.test --socks5-hostname s.test --noproxy '*' https://a.test/"},
        {"connecting",
         "curl --resolve a.test:443:127.0.0.1 --connect-to a.test:443:b.test:443 -4 -6 --dns-servers "
         "1.1.1.1 --doh-url https://d.test/ --interface eth0 --local-port 4000 --unix-socket /s "
         "--tcp-nodelay --tcp-fastopen --no-keepalive --keepalive-time 60 https://a.test/"},
        {"http-versions",
         "curl -0 --http1.1 --http2 --http2-prior-knowledge --http3 --http3-only --no-alpn https://a.test/"},
        {"timeouts-retries-redirects-rates",
         "curl -m 5 --connect-timeout 2 --expect100-timeout 1 -y 10 -Y 100 --retry 3 --retry-delay 1 "
         "--retry-max-time 9 --retry-all-errors --retry-connrefused -L --location-trusted --max-redirs 5 --post301 "
         "--limit-rate 1M --rate 2/s https://a.test/"},
        {"decoding-and-cookies", "curl --compressed --raw --basic -j https://a.test/"},
    };
    // Every row must show the bare GET with no headers, so none of these options may add a header,
    // body or second URL.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shownRequest(readCurlCommand(c.command)), "GET https://a.test/\n\n");
    }
}

// Options that add a header of their own: -u gives Basic with the base64 of the UTF-8
// "user:password", --oauth2-bearer gives Bearer, -r gives Range in bytes, -e gives Referer, and -A
// gives User-Agent.
TEST(CurlCommand, ReadsHeadersThatOptionsAdd)
{
    const struct {
        const char* name;
        std::string_view command;
        std::string shown;
    } cases[] = {
        {"user", "curl -u u:p https://a.test/", "GET https://a.test/\nAuthorization: Basic dTpw\n\n"},
        {"user-padded-once", "curl --user ab:c https://a.test/",
         "GET https://a.test/\nAuthorization: Basic YWI6Yw==\n\n"},
        {"user-padded-twice", "curl -uuser:pw https://a.test/",
         "GET https://a.test/\nAuthorization: Basic dXNlcjpwdw==\n\n"},
        // The login is sent as UTF-8: "张" is D5 C5 here, E5 BC A0 there.
        {"user-in-utf8", "curl -u $'\\u5f20:p' https://a.test/",
         "GET https://a.test/\nAuthorization: Basic 5bygOnA=\n\n"},
        {"last-user-counts", "curl -u a:b -u u:p https://a.test/",
         "GET https://a.test/\nAuthorization: Basic dTpw\n\n"},
        {"header-over-user", "curl -u u:p -H 'Authorization: Token t' https://a.test/",
         "GET https://a.test/\nAuthorization: Token t\n\n"},
        {"bearer", "curl --oauth2-bearer t0k.en https://a.test/",
         "GET https://a.test/\nAuthorization: Bearer t0k.en\n\n"},
        {"range", "curl -r 0-499 https://a.test/", "GET https://a.test/\nRange: bytes=0-499\n\n"},
        {"range-from-end", "curl --range -500 https://a.test/", "GET https://a.test/\nRange: bytes=-500\n\n"},
        {"range-number-alone", "curl -r 600 https://a.test/", "GET https://a.test/\nRange: bytes=600-\n\n"},
        {"range-several", "curl -r 0-0,-1 https://a.test/", "GET https://a.test/\nRange: bytes=0-0,-1\n\n"},
        {"referer-auto", "curl -e 'https://r.test/;auto' https://a.test/",
         "GET https://a.test/\nReferer: https://r.test/\n\n"},
        {"referer-auto-alone", "curl -e ';auto' https://a.test/", "GET https://a.test/\n\n"},
        {"agent-empty", "curl -A '' https://a.test/", "GET https://a.test/\n\n"},
        {"last-agent-counts", "curl -A ua/1 --user-agent ua/2 https://a.test/",
         "GET https://a.test/\nUser-Agent: ua/2\n\n"},
        {"removed-header-stays-removed", "curl -H 'User-Agent:' -A ua/1 -H 'Content-Type:' -d a=1 https://a.test/",
         "POST https://a.test/\nContent-Length: 3\n\na=1"},
        {"added-after-own-headers", "curl -u u:p -H 'X: 1' -r 1-2 -e r -H 'Y: 2' https://a.test/",
         "GET https://a.test/\nX: 1\nY: 2\nAuthorization: Basic dTpw\nRange: bytes=1-2\nReferer: r\n\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shownRequest(readCurlCommand(c.command)), c.shown);
    }
}

TEST(CurlCommand, ReadsTheMethodAndTarget)
{
    // Rows check which option picks the method and how the target is built from the URL and query
    // options.
    const struct {
        const char* name;
        std::string_view command;
        std::string shown;
    } cases[] = {
        {"head", "curl -I https://a.test/", "HEAD https://a.test/\n\n"},
        {"head-in-a-cluster", "curl -sIL https://a.test/", "HEAD https://a.test/\n\n"},
        {"head-with-data-in-the-query", "curl --head -G -d a=1 https://a.test/", "HEAD https://a.test/?a=1\n\n"},
        {"method-over-head", "curl -I -X OPTIONS https://a.test/", "OPTIONS https://a.test/\n\n"},
        {"request-target-path", "curl --request-target '/x?y=1' 'https://a.test:8443/p?q=2#f'",
         "GET https://a.test:8443/x?y=1\n\n"},
        {"request-target-asterisk", "curl -X OPTIONS --request-target '*' https://a.test/", "OPTIONS *\n\n"},
        {"request-target-over-query", "curl -G -d a=1 --request-target /x https://a.test/p",
         "GET https://a.test/x\n\n"},
        {"url-query-encoded", "curl --url-query 'n=a b&c' --url-query '=x/y' --url-query z https://a.test/p",
         "GET https://a.test/p?n=a%20b%26c&x%2Fy&z\n\n"},
        {"url-query-plus-as-is", "curl --url-query '+n=%20a&b' https://a.test/p", "GET https://a.test/p?n=%20a&b\n\n"},
        {"url-query-after-query-before-fragment", "curl --url-query n=1 'https://a.test/p?x=1#top'",
         "GET https://a.test/p?x=1&n=1#top\n\n"},
        {"url-query-after-get-data", "curl --url-query n=1 -G -d a=1 https://a.test/p",
         "GET https://a.test/p?a=1&n=1\n\n"},
        {"url-query-with-a-body", "curl --url-query n=1 -d a=1 https://a.test/p",
         "POST https://a.test/p?n=1\nContent-Type: application/x-www-form-urlencoded\nContent-Length: 3\n\na=1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shownRequest(readCurlCommand(c.command)), c.shown);
    }
}

TEST(CurlCommand, ReadsJson)
{
    // --json adds Content-Type and Accept for JSON and makes a POST.
    const struct {
        const char* name;
        std::string_view command;
        std::string shown;
    } cases[] = {
        {"json", "curl --json '{\"a\":1}' https://a.test/",
         "POST https://a.test/\nContent-Type: application/json\nAccept: application/json\nContent-Length: "
         "7\n\n{\"a\":1}"},
        {"pieces-joined-without-separator", "curl --json '[1,' --json '2]' https://a.test/",
         "POST https://a.test/\nContent-Type: application/json\nAccept: application/json\nContent-Length: 5\n\n[1,2]"},
        {"data-then-json", "curl -d a --json b -d c https://a.test/",
         "POST https://a.test/\nContent-Type: application/json\nAccept: application/json\nContent-Length: 4\n\nab&c"},
        {"headers-given", "curl -H 'content-type: text/json' -H 'Accept:' --json '{}' https://a.test/",
         "POST https://a.test/\ncontent-type: text/json\nContent-Length: 2\n\n{}"},
        {"into-the-query", "curl -G --json 1 https://a.test/",
         "GET https://a.test/?1\nContent-Type: application/json\nAccept: application/json\n\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shownRequest(readCurlCommand(c.command)), c.shown);
    }
}

// Content-Length counts the body as curl sends it: the command's text in
// UTF-8, unless its Content-Type names a GB charset. "名" and "张三" are two
// bytes each here and three in UTF-8.
TEST(CurlCommand, CountsTheBodyAsSent)
{
    const struct {
        const char* name;
        std::string_view command;
        const char* length;  // nullptr: no Content-Length
    } cases[] = {
        {"utf8", "curl --json $'{\"\\u540d\":\"\\u5f20\\u4e09\"}' https://a.test/", "16"},
        {"gbk",
         "curl -H 'Content-Type: application/json; charset=GBK' -d $'{\"\\u540d\":\"\\u5f20\\u4e09\"}' https://a.test/",
         "13"},
        {"gb18030-quoted", "curl -H 'Content-Type: text/plain; charset=\"gb18030\"' -d $'\\u5f20' https://a.test/",
         "2"},
        {"other-charset", "curl -H 'Content-Type: text/plain; charset=latin1' -d $'\\u5f20' https://a.test/", "3"},
        {"form", "curl -F a=1 https://a.test/", "133"},
        {"method-without-a-body-by-name", "curl -X GET -d a=1 https://a.test/", "3"},
        {"given", "curl -H 'Content-Length: 99' -d a=1 https://a.test/", "99"},
        {"removed", "curl -H 'Content-Length:' -d a=1 https://a.test/", nullptr},
        {"get", "curl -G -d a=1 https://a.test/", nullptr},
        {"no-data", "curl -X POST https://a.test/", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Request request = readCurlCommand(c.command);
        const HeaderLine* const length = findHeader(request.headers, "Content-Length");
        if (c.length == nullptr) {
            EXPECT_EQ(length, nullptr);
        } else {
            // ASSERT stops the row before length is dereferenced when the header is missing.
            ASSERT_NE(length, nullptr);
            EXPECT_EQ(length->value, c.length);
        }
    }
}

// A NUL byte makes a body no text: it is kept as the bytes curl sends, in
// UTF-8 unless the Content-Type names a GB charset.
TEST(CurlCommand, KeepsABodyWithANulByteAsTheBytesSent)
{
    const struct {
        const char* name;
        std::string_view command;
        std::string_view body;
        bool binaryBody;
    } cases[] = {
        {"nul", "curl -d $'a\\x00b' https://a.test/", std::string_view("a\0b", 3), true},
        {"nul-after-a-character", "curl -d $'\\u5f20\\0' https://a.test/", std::string_view("\xE5\xBC\xA0\0", 4), true},
        {"nul-in-gbk", "curl -H 'Content-Type: text/plain; charset=gbk' -d $'\\u5f20\\0' https://a.test/",
         std::string_view("\xD5\xC5\0", 3), true},
        {"no-nul", "curl -d $'\\u5f20' https://a.test/", "\xD5\xC5", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Request request = readCurlCommand(c.command);
        EXPECT_EQ(request.body, c.body);
        EXPECT_EQ(request.binaryBody, c.binaryBody);
    }
}

// curl adds its boundary to a form's Content-Type that -H gives, so the
// parts stay where the header says.
TEST(CurlCommand, AddsTheBoundaryToAFormsGivenContentType)
{
    // The boundary is added to the Content-Type given with -H, which keeps its place between X and
    // Y. Content-Length comes last.
    const Request request =
        readCurlCommand("curl -H 'X: 1' -H 'Content-Type: multipart/form-data' -F a=1 -H 'Y: 2' https://a.test/");
    EXPECT_EQ(shownRequest(request),
              "POST https://a.test/\n"
              "X: 1\n"
              "Content-Type: multipart/form-data; boundary=----QuorrelFormBoundary7MA4YWxkTrZu0gW\n"
              "Y: 2\n"
              "Content-Length: 133\n"
              "\n"
              "------QuorrelFormBoundary7MA4YWxkTrZu0gW\r\n"
              "Content-Disposition: form-data; name=\"a\"\r\n\r\n"
              "1\r\n"
              "------QuorrelFormBoundary7MA4YWxkTrZu0gW--\r\n");
}

TEST(CurlCommand, RefusesWhatItCannotReadNamingTheLine)
{
    // Builds the message for an option that is not read at all.
    const auto unknown = [](std::string_view option) {
        return "expected an option that is read here, found \"" + std::string(option) + "\"";
    };
    // Builds the message for an option that is known but refused, followed by the reason.
    const auto refused = [](std::string_view option, std::string_view why) {
        return "expected an option that is read here, found \"" + std::string(option) + "\", which " + std::string(why);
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
        {"unknown-long", "curl https://a.test/ \\\n  --time-cond 'Jan 1 2024'", 2, unknown("--time-cond")},
        {"unknown-short", "curl -z 'Jan 1 2024' https://a.test/", 1, unknown("-z")},
        {"unknown-in-a-cluster", "curl -sCL - https://a.test/", 1, unknown("-C")},
        {"upload-file", "curl https://a.test/ \\\n -T a.txt", 2, refused("-T", "sends a file that is not read")},
        {"upload-file-long", "curl https://a.test/ --upload-file a.txt", 1,
         refused("--upload-file", "sends a file that is not read")},
        {"config", "curl -K opts.txt https://a.test/", 1, refused("-K", "reads options from a file that is not read")},
        {"next", "curl https://a.test/ --next https://b.test/", 1, refused("--next", "starts a second request")},
        {"netrc", "curl -sn https://a.test/", 1, refused("-n", "takes a login from a .netrc file, which is not read")},
        {"netrc-optional", "curl --netrc-optional https://a.test/", 1,
         refused("--netrc-optional", "may take a login from a .netrc file, which is not read")},
        {"netrc-file", "curl --netrc-file n.txt https://a.test/", 1,
         refused("--netrc-file", "takes a login from a file that is not read")},
        {"digest", "curl --digest -u u:p https://a.test/", 1,
         refused("--digest", "answers the server's challenge, which is not known")},
        {"aws-sigv4", "curl --aws-sigv4 aws:amz https://a.test/", 1,
         refused("--aws-sigv4", "signs the request with the time it is sent")},
        {"user-without-password", "curl -u alice https://a.test/", 1,
         "expected \"user:password\" after -u, not a user alone, whose password curl would ask for"},
        {"head-with-a-body", "curl -I -d a=1 https://a.test/", 1,
         "expected either -I or a body, not both, which curl refuses"},
        {"range-with-a-body", "curl -r 0-1 -d a=1 https://a.test/", 1,
         "expected a range (-r) without a body, not with one, where curl sends a Content-Range that is not read"},
        {"json-file", "curl --json @body.json https://a.test/", 1,
         "expected data after --json, not a file \"@body.json\", which is not read"},
        {"url-query-file", "curl --url-query n@file https://a.test/", 1,
         "expected content after --url-query, not a file \"n@file\", which is not read"},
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
        // The error check runs inside expectRequestError with the expected line and message.
        expectRequestError([&] { return readCurlCommand(c.command); }, c.line, c.message);
    }
}

}  // namespace
}  // namespace quorrel

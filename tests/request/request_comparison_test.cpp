/*
 * Checks compareRequests, which writes two Requests into a RowStore as named sections of rows,
 * each holding an id, a name, the first and second values, and a mark of equal or different.
 * compared reads the table back as sections, using each section's firstRow and sectionEnd, and
 * sectionRows picks one of them; get and post build the requests. The tests cover which sections
 * appear and in what order, and where host and path come from. They also cover how query, form,
 * JSON, multipart, cookie and header items pair by name and occurrence, and how ShownRowOptions
 * decode values and leave rows out.
 */
#include "request/request_comparison.h"

#include "core/request_texts.h"
#include "core/row_store.h"
#include "tests/core/stored_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace quorrel {
namespace {

// As Text, the marks fit into ResultRow initializers next to the other cells.
const Text equal(equalMark);
const Text different(differentMark);

// A section's name and its rows, in the order the table holds them.
using Sections = std::vector<std::pair<Text, std::vector<ResultRow>>>;

// The default filter text "&" is the separator a form body is cut at.
Sections compared(const Request& first, const Request& second, std::string_view filterText = "&",
                  const ShownRowOptions& options = {})
{
    RowStore table;
    compareRequests(first, second, filterText, table, options);
    const std::vector<ResultRow> rows = storedRows(table);
    const std::vector<RowSection>& marks = table.sections();
    Sections sections;
    // Each section's rows run from its firstRow up to sectionEnd(i), keeping their stored ids,
    // which restart at 1 in every section.
    for (std::size_t i = 0; i < marks.size(); ++i) {
        sections.emplace_back(marks[i].name, std::vector<ResultRow>(rows.begin() + marks[i].firstRow,
                                                                    rows.begin() + table.sectionEnd(i)));
    }
    return sections;
}

// The rows of the section `name`, or none when it is left out.
std::vector<ResultRow> sectionRows(const Sections& sections, std::string_view name)
{
    // The first section of that name is taken; a missing one gives an empty vector.
    for (const auto& [sectionName, rows] : sections) {
        if (sectionName == name) {
            return rows;
        }
    }
    return {};
}

// A GET with an empty body, its target kept whole, query and fragment included.
Request get(Text target, std::vector<HeaderLine> headers = {})
{
    return {"GET", std::move(target), std::move(headers), ""};
}

// A POST to /p; the Content-Type goes after the given headers, and an empty contentType adds none,
// leaving the body to be judged by its text alone.
Request post(Text contentType, Text body, std::vector<HeaderLine> headers = {})
{
    if (!contentType.empty()) {
        headers.push_back({"Content-Type", std::move(contentType)});
    }
    return {"POST", "/p", std::move(headers), std::move(body)};
}

TEST(CompareRequests, WritesEachSectionInOrderWithItsOwnIds)
{
    // Host feeds the request section and Cookie the cookie section, so neither shows among the
    // headers.
    const Request first = {"POST",
                           "/login?next=%2Fhome&q=1",
                           {{"Host", "a.test"},
                            {"Content-Type", "application/x-www-form-urlencoded"},
                            {"Cookie", "sid=1; theme=dark"},
                            {"User-Agent", "UA/1"}},
                           "user=zs&pass=1"};
    const Request second = {"POST",
                            "https://b.test/login?next=%2Fhome",
                            {{"Content-Type", "application/x-www-form-urlencoded"},
                             {"Cookie", "sid=2; theme=dark"},
                             {"User-Agent", "UA/1"}},
                            "user=zs&pass=2"};
    // Sections come in the order request, query, body, cookie, header; q is only in the first, so
    // its value2 is empty and its mark is different.
    const Sections expected = {
        {"request",
         {{"1", "method", "POST", "POST", equal},
          {"2", "host", "a.test", "b.test", different},
          {"3", "path", "/login", "/login", equal}}},
        {"query", {{"1", "next", "%2Fhome", "%2Fhome", equal}, {"2", "q", "1", "", different}}},
        {"body", {{"1", "user", "zs", "zs", equal}, {"2", "pass", "1", "2", different}}},
        {"cookie", {{"1", "sid", "1", "2", different}, {"2", "theme", "dark", "dark", equal}}},
        {"header",
         {{"1", "content-type", "application/x-www-form-urlencoded", "application/x-www-form-urlencoded", equal},
          {"2", "user-agent", "UA/1", "UA/1", equal}}},
    };
    EXPECT_EQ(compared(first, second), expected);
}

TEST(CompareRequests, LeavesOutASectionNeitherRequestHas)
{
    // A section appears only when either request has an item for it: an empty query after "?"
    // counts as none, a Cookie of empty pieces gives no cookies, and Host and :authority feed the
    // request section rather than the header section.
    const struct {
        const char* name;
        Request first;
        Request second;
        std::vector<Text> sections;
    } cases[] = {
        {"bare-requests", get("/"), get("/"), {"request"}},
        {"query-on-one-side", get("/"), get("/?a=1"), {"request", "query"}},
        {"empty-query-is-none", get("/?"), get("/?#f"), {"request"}},
        {"body-on-one-side", get("/"), post("", "a=1"), {"request", "body"}},
        {"cookie-header-of-empty-pieces", get("/", {{"Cookie", " ; "}}), get("/"), {"request"}},
        {"only-host-and-pseudo-headers", get("/", {{"Host", "h"}}), get("/", {{":authority", "h"}}), {"request"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Text> names;
        for (const auto& section : compared(c.first, c.second)) {
            names.push_back(section.first);
        }
        EXPECT_EQ(names, c.sections);
    }
}

TEST(CompareRequests, RequestSectionTakesTheHostFromItsHeaderAndThePathFromTheTarget)
{
    const struct {
        const char* name;
        Request request;
        Text host;
        Text path;
    } cases[] = {
        {"origin-form-with-host", get("/a/b?q=1#f", {{"Host", "h.test:8080"}}), "h.test:8080", "/a/b"},
        {"host-over-absolute-form", get("https://u.test:8443/x?q#f", {{"Host", "h.test"}}), "h.test", "/x"},
        {"authority-over-absolute-form", get("https://u.test/x", {{":authority", "a.test"}}), "a.test", "/x"},
        {"absolute-form-without-host", get("https://u.test:8443/x?q#f"), "u.test:8443", "/x"},
        {"absolute-form-without-path", get("http://u.test?q=1"), "u.test", "/"},
        {"authority-without-host", get("/x", {{":authority", "a.test"}}), "a.test", "/x"},
        {"host-before-authority", get("/x", {{":authority", "a.test"}, {"host", "h.test"}}), "h.test", "/x"},
        {"scheme-only-after-a-slash", get("/r?u=http://e.test/"), "", "/r"},
        {"empty-target", get(""), "", "/"},
        {"query-only", get("?a=1"), "", "/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Comparing a request with itself makes both values equal in every row.
        const std::vector<ResultRow> expected = {{"1", "method", "GET", "GET", equal},
                                                 {"2", "host", c.host, c.host, equal},
                                                 {"3", "path", c.path, c.path, equal}};
        EXPECT_EQ(sectionRows(compared(c.request, c.request), "request"), expected);
    }
}

// The query and two form bodies pair their items exactly by name, the n-th
// occurrence of a name with the n-th on the other side, with the first
// request's values always as value1.
TEST(CompareRequests, PairsQueryAndFormBodyItemsExactlyByName)
{
    // Rows keep the first side's order, then what only the second has. A missing item shows as an
    // empty cell yet differs from an empty value, as with x= against nothing. A value runs from
    // the first "=" to the end of the item, an item without "=" is a name with an empty value, and
    // empty items are dropped.
    const struct {
        const char* name;
        Text first;
        Text second;
        std::vector<ResultRow> rows;
    } cases[] = {
        {"same-items", "a=1&b=2", "b=2&a=3", {{"1", "a", "1", "3", different}, {"2", "b", "2", "2", equal}}},
        {"first-has-more", "a=1&b=2", "a=1", {{"1", "a", "1", "1", equal}, {"2", "b", "2", "", different}}},
        {"second-has-more", "a=1", "a=1&b=2", {{"1", "a", "1", "1", equal}, {"2", "b", "", "2", different}}},
        {"name-inside-a-longer-name-is-no-match",
         "u_his=0&u_h=1",
         "u_h=1&u_his=0",
         {{"1", "u_his", "0", "0", equal}, {"2", "u_h", "1", "1", equal}}},
        {"repeated-names-pair-in-order",
         "sn=2&sn=3&a[]=1&a[]=2",
         "a[]=1&sn=2&a[]=3&sn=3",
         {{"1", "sn", "2", "2", equal},
          {"2", "sn", "3", "3", equal},
          {"3", "a[]", "1", "1", equal},
          {"4", "a[]", "2", "3", different}}},
        {"repeated-name-left-over",
         "a=1&a=2",
         "a=3",
         {{"1", "a", "1", "3", different}, {"2", "a", "2", "", different}}},
        {"empty-values-are-equal",
         "q=&page=2",
         "q=&page=2",
         {{"1", "q", "", "", equal}, {"2", "page", "2", "2", equal}}},
        {"empty-value-against-none", "a=1&x=", "a=1", {{"1", "a", "1", "1", equal}, {"2", "x", "", "", different}}},
        {"value-holding-equals-signs",
         "x=ab==&y=1",
         "x=ab==&y=1",
         {{"1", "x", "ab==", "ab==", equal}, {"2", "y", "1", "1", equal}}},
        {"item-without-equals-and-empty-items",
         "flag&&a=1&",
         "a=1&flag",
         {{"1", "flag", "", "", equal}, {"2", "a", "1", "1", equal}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sectionRows(compared(get("/?" + c.first), get("/?" + c.second)), "query"), c.rows);
        // The first body has no Content-Type and the second is typed as a form, yet both give the
        // query's rows, so an untyped body of name=value items is read as a form.
        EXPECT_EQ(sectionRows(compared(post("", c.first), post("application/x-www-form-urlencoded", c.second)), "body"),
                  c.rows);
    }
}

TEST(CompareRequests, CutsTheQueryAtAmpersandsAndAFormBodyAtTheFilter)
{
    // With ";" as the filter text the body is cut at semicolons while the query is still cut at
    // ampersands: "x=1;y=2&3" gives x=1 and y=2&3, while "a=1;b&c=3" gives a=1;b and c=3.
    Request first = post("", "x=1;y=2&3");
    first.target = "/p?a=1;b&c=3";
    Request second = post("", "y=2&4;x=1");
    second.target = "/p?a=1;b&c=4";
    const Sections sections = compared(first, second, ";");
    const std::vector<ResultRow> query = {{"1", "a", "1;b", "1;b", equal}, {"2", "c", "3", "4", different}};
    EXPECT_EQ(sectionRows(sections, "query"), query);
    const std::vector<ResultRow> body = {{"1", "x", "1", "1", equal}, {"2", "y", "2&3", "2&4", different}};
    EXPECT_EQ(sectionRows(sections, "body"), body);
}

// Items paired by name: the n-th of a name with the n-th, in the first
// request's order, then what only the second has.
TEST(CompareRequests, PairsOtherItemsByNameAndOccurrence)
{
    // Header names are lowered and values trimmed, " v " giving "v", and the second's leftovers
    // follow in its own order, so x-new comes before the fourth X-Id. Host, Cookie and names
    // starting with ":" stay out of the header section. Cookie headers are joined in order and cut
    // at ";". Each piece loses its outer whitespace but none around "=", so "\tb = 2 " gives name
    // "b " and value " 2".
    const struct {
        const char* name;
        Request first;
        Request second;
        const char* section;
        std::vector<ResultRow> rows;
    } cases[] = {
        {"headers-in-lower-case-by-occurrence",
         get("/", {{"Accept", "a"}, {"X-Id", "1"}, {"x-id", "2"}, {"X-Only-First", " v "}}),
         get("/", {{"x-new", "n"}, {"X-ID", "1"}, {"accept", "b"}, {"X-Id", "3"}, {"X-Id", "4"}}),
         "header",
         {{"1", "accept", "a", "b", different},
          {"2", "x-id", "1", "1", equal},
          {"3", "x-id", "2", "3", different},
          {"4", "x-only-first", "v", "", different},
          {"5", "x-new", "", "n", different},
          {"6", "x-id", "", "4", different}}},
        {"headers-leave-out-host-cookie-and-pseudo-headers",
         get("/", {{":method", "GET"}, {"HOST", "h"}, {"cookie", "a=1"}, {"Dnt", "1"}}),
         get("/", {{"Dnt", "1"}}),
         "header",
         {{"1", "dnt", "1", "1", equal}}},
        // 81 41 is one character, whose second byte is no letter "A".
        {"header-names-lowered-by-character",
         get("/", {{"X-\x81\x41", "1"}}),
         get("/", {{"x-\x81\x41", "1"}}),
         "header",
         {{"1", "x-\x81\x41", "1", "1", equal}}},
        {"cookies-cut-and-trimmed",
         get("/", {{"Cookie", "a=1;\tb = 2 ;; flag; c=x=y"}, {"Cookie", "a=3"}}),
         get("/", {{"cookie", "c=x=y; a=1; flag"}}),
         "cookie",
         {{"1", "a", "1", "1", equal},
          {"2", "b ", " 2", "", different},
          {"3", "flag", "", "", equal},
          {"4", "c", "x=y", "x=y", equal},
          {"5", "a", "3", "", different}}},
        {"json-leaves",
         post("application/json", R"({"user":{"name":"zs","tags":["a","b"]},"n":1.50})"),
         post("application/json; charset=utf-8", R"({"n":1.5,"user":{"tags":["a"],"name":"zs"},"new":null})"),
         "body",
         {{"1", "user.name", "\"zs\"", "\"zs\"", equal},
          {"2", "user.tags[0]", "\"a\"", "\"a\"", equal},
          {"3", "user.tags[1]", "\"b\"", "", different},
          {"4", "n", "1.50", "1.5", different},
          {"5", "new", "", "null", different}}},
        {"json-duplicate-keys-by-occurrence",
         post("application/json", R"({"a":1,"a":2})"),
         post("Application/Vnd.Api+JSON", R"({"a":1,"a":3,"a":4})"),
         "body",
         {{"1", "a", "1", "1", equal}, {"2", "a", "2", "3", different}, {"3", "a", "", "4", different}}},
        {"invalid-json-is-one-item",
         post("application/json", "{\"a\":"),
         post("application/json", "{\"a\":1}"),
         "body",
         {{"1", "(body)", "{\"a\":", "", different}, {"2", "a", "", "1", different}}},
        {"json-against-form-by-path-and-name",
         post("application/json", R"({"a":"1","b":2})"),
         post("", "b=2&a=1"),
         "body",
         {{"1", "a", "\"1\"", "1", different}, {"2", "b", "2", "2", equal}}},
        {"form-against-multipart-by-name",
         post("application/x-www-form-urlencoded", "t=hi&u=1"),
         post("multipart/form-data; boundary=z",
              "--z\r\nContent-Disposition: form-data; name=\"t\"\r\n\r\nhi\r\n--z--"),
         "body",
         {{"1", "t", "hi", "hi", equal}, {"2", "u", "1", "", different}}},
        {"shape-of-a-body-without-a-type",
         post("", R"([{"a":1}])"),
         post("text/plain", R"([{"a":1}])"),
         "body",
         {{"1", "[0].a", "1", "1", equal}}},
        {"json-under-a-form-type",
         post("application/x-www-form-urlencoded", R"({"a":1})"),
         post("application/octet-stream", "a=1"),
         "body",
         {{"1", "a", "1", "1", equal}}},
        {"text-that-is-no-form-is-whole",
         post("", "a=1&b\nc=2"),
         post("text/plain", "a b"),
         "body",
         {{"1", "(body)", "a=1&b\nc=2", "a b", different}}},
        {"other-types-whole",
         post("text/plain", "a b"),
         post("text/plain", "a b"),
         "body",
         {{"1", "(body)", "a b", "a b", equal}}},
        {"multipart-parts",
         post("multipart/form-data; boundary=\"xy\"",
              "--xy\r\nContent-Disposition: form-data; name=\"f\"; filename=\"a.bin\"\r\n\r\n\x01\x02\r\n--xy--"),
         post("multipart/form-data; charset=utf-8; Boundary=z",
              "--z\r\nContent-Disposition: form-data; name=\"t\"\r\n\r\nhi\r\n"
              "--z\r\nContent-Disposition: form-data; name=\"f\"; filename=\"b.bin\"\r\n\r\n\x01\x03\r\n--z--"),
         "body",
         {{"1", "f", "\x01\x02", "\x01\x03", different}, {"2", "t", "", "hi", different}}},
        {"multipart-without-a-boundary",
         post("multipart/form-data", "--xy--"),
         post("multipart/form-data", "--xy--"),
         "body",
         {{"1", "(body)", "--xy--", "--xy--", equal}}},
    };
    // JSON leaves are named by dotted paths with [n] indexes and keep their JSON text, so 1.50
    // differs from 1.5 and "1" keeps its quotes against a form's 1; unparsable JSON is one
    // "(body)" item. Multipart parts pair by name, with a quoted boundary or a Boundary parameter
    // in any case accepted, and with no boundary the body stays whole. JSON under a form type is
    // still read as JSON.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sectionRows(compared(c.first, c.second), c.section), c.rows);
    }
}

// Percent-decoding, as quorrel-cli's --decode and the window's choice give it.
DecodedCell percent(std::string_view cell)
{
    // Both fields of the DecodedCell get the decoded text.
    const Text decoded = percentDecoded(cell);
    return {decoded, decoded};
}

TEST(CompareRequests, AppliesTheShownRowOptionsInEverySection)
{
    // The query's Dnt and the Dnt header share a name, so the cases show which sections each
    // option reaches.
    const Request first = {
        "GET", "/?a=%41&Dnt=1", {{"Cookie", "c=%41; gone="}, {"X-Token", "%41"}, {"Dnt", "1"}}, "{\"k\":\"%41\"}"};
    Request second = first;
    // More items than the first query: the pairing takes its items first.
    second.target = "/?a=A&Dnt=2&z=9";
    second.headers = {{"Cookie", "c=A"}, {"X-Token", "A"}, {"Dnt", "2"}, {"Content-Type", "application/json"}};
    second.body = "{\"k\":\"A\"}";
    // Options are given in order: the decoding, the ignored names, onlyDifferences.
    // Percent-decoding reaches query and cookie values but not body or header values, so x-token
    // still differs. Ignoring method, host and path empties the request section, which is then
    // left out. In the second case the ignored names drop the dnt, x-token and content-type
    // headers and the gone cookie, yet the query's Dnt row stays.
    const struct {
        const char* name;
        ShownRowOptions options;
        Sections sections;
    } cases[] = {
        {"decoded-query-and-cookies-only",
         {percent, {"method", "host", "path"}, false},
         {{"query", {{"1", "a", "A", "A", equal}, {"2", "Dnt", "1", "2", different}, {"3", "z", "", "9", different}}},
          {"body", {{"1", "k", "\"%41\"", "\"A\"", different}}},
          {"cookie", {{"1", "c", "A", "A", equal}, {"2", "gone", "", "", different}}},
          {"header",
           {{"1", "x-token", "%41", "A", different},
            {"2", "dnt", "1", "2", different},
            {"3", "content-type", "", "application/json", different}}}}},
        // A section whose rows are all left out is not begun.
        {"ignored-header-names-without-regard-to-case",
         {{}, {"DNT", "X-Token", "Content-Type", "gone"}, true},
         {{"query",
           {{"1", "a", "%41", "A", different}, {"2", "Dnt", "1", "2", different}, {"3", "z", "", "9", different}}},
          {"body", {{"1", "k", "\"%41\"", "\"A\"", different}}},
          {"cookie", {{"1", "c", "%41", "A", different}}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(compared(first, second, "&", c.options), c.sections);
    }
}

}  // namespace
}  // namespace quorrel

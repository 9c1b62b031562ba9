/*
 * Checks how pairRecordings lines up the requests of two recordings, and what comparePair and
 * pairDifferences report for one pair. Each Recording is built from a text: a HAR written by
 * harOf, a hand-made Burp Suite items file, or a fixture. Each RecordingPair is copied into a
 * KeyPair so a whole run compares against one expected list, where `none` marks a side with no
 * request. In every expected list the pairs follow the first recording's order, then the second's
 * leftovers. The last tests check what Recording refuses and how shownPath cuts a URL.
 */
#include "request/recording_comparison.h"

#include "core/key_sequence_pairs.h"
#include "core/row_store.h"
#include "request/base64.h"
#include "tests/core/stored_rows.h"
#include "tests/request/read_request_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorrel {
namespace {

// An empty index: a pair with `none` on one side has no request from that recording, as {1, none}
// for a request only the first holds.
constexpr std::optional<std::size_t> none;
// Each turns on one option; the cases' `{}` leaves RecordingOptions at its defaults.
constexpr RecordingOptions matchHost{.matchHost = true, .skipStatic = false};
constexpr RecordingOptions skipStatic{.matchHost = false, .skipStatic = true};

// A HAR file of one entry for each "METHOD URL" of `requests`; a third word
// is a JSON body naming that GraphQL operation.
std::string harOf(const std::vector<std::string>& requests)
{
    // URLs and operation names are pasted in without JSON escaping, so the inputs hold no quotes
    // or backslashes.
    std::string har = R"({"log":{"version":"1.2","entries":[)";
    for (std::size_t i = 0; i < requests.size(); ++i) {
        // Each string is "METHOD URL" or "METHOD URL OPERATION"; the first space ends the method.
        const std::size_t space = requests[i].find(' ');
        const std::size_t operation = requests[i].find(' ', space + 1);
        // A comma goes before every entry but the first.
        har += i == 0 ? "" : ",";
        har += R"({"request":{"method":")" + requests[i].substr(0, space) + R"(","url":")" +
               requests[i].substr(space + 1, operation - space - 1) + R"(","headers":[])";
        // Only a third word adds postData, whose text is a JSON object held inside a JSON string,
        // hence the escaped quotes.
        if (operation != std::string::npos) {
            har += R"(,"postData":{"mimeType":"application/json","text":"{\"operationName\":\")" +
                   requests[i].substr(operation + 1) + R"(\"}"})";
        }
        // Each request has an empty header list and each entry a response with status 200.
        har += R"(},"response":{"status":200}})";
    }
    // An empty `requests` gives a HAR with no entries, as the against-empty and empty-against
    // cases use.
    return har + "]}}";
}

// The cases show what the pairing key holds: ids in paths match any id, the host counts only with
// matchHost and then without regard to case but with its port, the method and a GraphQL operation
// name count, and repeats pair by occurrence while extra ones stay alone. With skipStatic, static
// entries of either side vanish from the list instead of showing as unpaired.
TEST(RecordingComparisonTest, PairsRequestsOfOneFlow)
{
    const struct {
        const char* name;
        std::vector<std::string> first;
        std::vector<std::string> second;
        RecordingOptions options;
        std::vector<KeyPair> expected;
    } cases[] = {
        {"same-flow",
         {"GET https://a.test/", "POST https://a.test/login"},
         {"GET https://a.test/", "POST https://a.test/login"},
         {},
         {{0, 0}, {1, 1}}},
        {"inserted",
         {"GET https://a.test/", "GET https://a.test/b"},
         {"GET https://a.test/", "GET https://a.test/x", "GET https://a.test/b"},
         {},
         {{0, 0}, {1, 2}, {none, 1}}},
        {"removed",
         {"GET https://a.test/", "GET https://a.test/x", "GET https://a.test/b"},
         {"GET https://a.test/", "GET https://a.test/b"},
         {},
         {{0, 0}, {1, none}, {2, 1}}},
        {"swapped",
         {"GET https://a.test/a", "GET https://a.test/b"},
         {"GET https://a.test/b", "GET https://a.test/a"},
         {},
         {{0, 1}, {1, 0}}},
        {"repeated",
         {"GET https://a.test/poll", "GET https://a.test/poll", "GET https://a.test/poll"},
         {"GET https://a.test/poll"},
         {},
         {{0, 0}, {1, none}, {2, none}}},
        {"method-counts", {"GET https://a.test/a"}, {"POST https://a.test/a"}, {}, {{0, none}, {none, 0}}},
        {"ids-in-paths",
         {"GET https://a.test/users/42", "GET https://a.test/orders/5f3a9c0e1b2d"},
         {"GET https://a.test/users/7", "GET https://a.test/orders/0a1b2c3d4e5f"},
         {},
         {{0, 0}, {1, 1}}},
        {"another-host", {"GET https://a.test/x"}, {"GET https://staging.a.test/x"}, {}, {{0, 0}}},
        {"another-host-matched",
         {"GET https://a.test/x"},
         {"GET https://staging.a.test/x"},
         matchHost,
         {{0, none}, {none, 0}}},
        {"host-case-matched", {"GET https://A.test/x"}, {"GET https://a.TEST/x"}, matchHost, {{0, 0}}},
        {"port-matched", {"GET https://a.test/x"}, {"GET https://a.test:8443/x"}, matchHost, {{0, none}, {none, 0}}},
        {"graphql-operations",
         {"POST https://a.test/graphql Cart", "POST https://a.test/graphql Checkout"},
         {"POST https://a.test/graphql Checkout", "POST https://a.test/graphql Cart"},
         {},
         {{0, 1}, {1, 0}}},
        {"graphql-operation-missing",
         {"POST https://a.test/graphql Cart"},
         {"POST https://a.test/graphql"},
         {},
         {{0, none}, {none, 0}}},
        {"static-skipped",
         {"GET https://a.test/", "GET https://a.test/app.js", "GET https://a.test/b"},
         {"GET https://a.test/", "GET https://a.test/b", "GET https://a.test/logo.png"},
         skipStatic,
         {{0, 0}, {2, 1}}},
        {"static-kept", {"GET https://a.test/app.js"}, {"GET https://a.test/app.js"}, {}, {{0, 0}}},
        {"against-empty", {"GET https://a.test/", "GET https://a.test/b"}, {}, {}, {{0, none}, {1, none}}},
        {"empty-against", {}, {"GET https://a.test/"}, {}, {{none, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both recordings are rebuilt for each case, so no case sees another's state.
        const Recording first(harOf(c.first));
        const Recording second(harOf(c.second));
        std::vector<KeyPair> pairs;
        // Copying first and second into a KeyPair lets one EXPECT_EQ compare the whole run.
        for (const RecordingPair& pair : pairRecordings(first, second, c.options)) {
            pairs.push_back({pair.first, pair.second});
        }
        EXPECT_EQ(pairs, c.expected);
    }
}

// Operations named in base64 bodies, each body starting at another place
// in a group of three bytes, pair with the same operations in a HAR file.
TEST(RecordingComparisonTest, OperationsNamedInBase64Bodies)
{
    // Each item's whole raw request, headers and body, is stored base64-encoded inside CDATA.
    std::string burp = "<?xml version=\"1.0\"?>\n<items>\n";
    for (const auto& [operation, pad] : {std::pair("A", 0), std::pair("B", 1), std::pair("C", 2)}) {
        const std::string body = std::string("{\"operationName\":\"") + operation + "\"}";
        const std::string request =
            "POST /graphql HTTP/1.1\r\nHost: a.test\r\nX-Pad: " + std::string(static_cast<std::size_t>(pad), 'x') +
            "\r\nContent-Type: application/json\r\n\r\n" + body;
        // The url and method also appear as XML elements, but the operation name is only in the
        // encoded body.
        burp +=
            "<item><url><![CDATA[https://a.test/graphql]]></url><method>POST</method>"
            "<request base64=\"true\"><![CDATA[" +
            base64Encoded(request) + "]]></request><status>200</status></item>\n";
    }
    burp += "</items>\n";
    const Recording first(burp);
    // The HAR holds the operations in the order C, A, B, so Burp item A (0) pairs with HAR entry
    // 1, B with 2 and C with 0.
    const Recording second(
        harOf({"POST https://a.test/graphql C", "POST https://a.test/graphql A", "POST https://a.test/graphql B"}));
    std::vector<KeyPair> pairs;
    for (const RecordingPair& pair : pairRecordings(first, second, {})) {
        pairs.push_back({pair.first, pair.second});
    }
    const std::vector<KeyPair> expected = {{0, 1}, {1, 2}, {2, 0}};
    EXPECT_EQ(pairs, expected);
}

// A flow recorded by a browser as HAR and replayed by a script against a
// staging host through a proxy, saved as Burp Suite items.
class RecordedFlowTest : public ::testing::Test {
protected:
    // Read anew for every test; a missing fixture is reported by fixture's EXPECT_TRUE.
    const Recording browser{fixture("flow_browser.har")};
    const Recording script{fixture("flow_script.xml")};
};

TEST_F(RecordedFlowTest, PairsAcrossFormatsAndHosts)
{
    std::vector<KeyPair> pairs;
    for (const RecordingPair& pair : pairRecordings(browser, script, {})) {
        pairs.push_back({pair.first, pair.second});
    }
    // Browser entry 1 has no counterpart and script entry 5 is only in the script; browser entries
    // 4 and 5 pair with script entries 4 and 3, so a pair need not keep both recordings' order.
    const std::vector<KeyPair> expected = {{0, 0}, {1, none}, {2, 1}, {3, 2}, {4, 4}, {5, 3}, {none, 5}};
    EXPECT_EQ(pairs, expected);
    // Statuses are held as text, read from each format as recorded.
    EXPECT_EQ(browser.entries()[3].status, "200");
    EXPECT_EQ(script.entries()[3].status, "500");
}

TEST_F(RecordedFlowTest, PairRowsAreTheRequestsRows)
{
    // Browser entry 2 against script entry 1, one of the pairs found above.
    const RecordingPair login{2, 1};
    ShownRowOptions onlyDifferences;
    // With onlyDifferences the table keeps only differing rows, so the type column lists the names
    // that differ, in table order.
    onlyDifferences.onlyDifferences = true;
    RowStore table;
    // "&" is the filter text, the separator a form body is cut at.
    comparePair(browser, script, login, "&", table, onlyDifferences);
    std::vector<std::string> differing;
    for (const ResultRow& row : storedRows(table)) {
        differing.push_back(row[typeColumn]);
    }
    const std::vector<std::string> expected = {"host", "remember", "user-agent", "content-length"};
    EXPECT_EQ(differing, expected);
    // pairDifferences gives the same count of four without a table and without onlyDifferences.
    EXPECT_EQ(pairDifferences(browser, script, login, "&"), expected.size());
    ShownRowOptions ignored;
    // Ignoring host and remember lowers the count from four to two.
    ignored.ignoredNames = {"host", "remember"};
    EXPECT_EQ(pairDifferences(browser, script, login, "&", ignored), expected.size() - 2);
}

TEST_F(RecordedFlowTest, UnpairedRequestFacesNothing)
{
    RowStore table;
    // The request only the script holds, with no browser side.
    comparePair(browser, script, {none, 5}, "&", table);
    const std::vector<ResultRow> rows = storedRows(table);
    ASSERT_FALSE(rows.empty());
    // The missing side shows as empty cells, so the first row is the method with an empty value1.
    EXPECT_EQ(rows[0][typeColumn], "method");
    EXPECT_EQ(rows[0][value1Column], "");
    EXPECT_EQ(rows[0][value2Column], "GET");
    // The count equals all the rows, so every row of an unpaired request counts as a difference.
    EXPECT_EQ(pairDifferences(browser, script, {none, 5}, "&"), rows.size());
}

TEST(RecordingTest, RefusesWhatIsNoRecording)
{
    expectRequestError([] { return Recording("GET / HTTP/1.1\r\n\r\n"); }, 1,
                       "expected a recording: a HAR file, a Burp Suite items file or a Charles session");
}

TEST(RecordingTest, BadEntryNamedByItsLineInTheRecording)
{
    // The second entry has no url, yet the Recording is built and lists both entries; the fault
    // appears only when that entry's request is read.
    const Recording recording(
        "{\"log\":{\"entries\":[\n{\"request\":{\"method\":\"GET\",\"url\":\"/a\"}},\n"
        "{\"request\":{\"method\":\"GET\"}}\n]}}");
    ASSERT_EQ(recording.entries().size(), 2U);
    EXPECT_EQ(shownPath(recording.entries()[0].url), "/a");
    expectRequestError([&] { return recording.request(1); }, 3,
                       "expected an entry whose request has a method and a url");
}

TEST(RecordingTest, ShownPaths)
{
    const struct {
        const char* url;
        const char* shown;
    } cases[] = {
        {"https://a.test/p?q=1#top", "/p?q=1"},
        {"https://a.test", "/"},
        {"https://a.test?x=1", "/?x=1"},
        {"/p?x", "/p?x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(shownPath(c.url), c.shown);
    }
}

}  // namespace
}  // namespace quorrel

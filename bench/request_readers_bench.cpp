// Speed of the request readers on large captures: a HAR file of about
// 100 MB (39,000 entries as a browser saves them) and a Burp Suite items
// file written from the same requests, each read for its list of entries
// and for one entry's request near its start and at its end; and a raw
// request with a 10 MB form body.
#include "request/base64.h"
#include "request/raw_request.h"
#include "request/read_request.h"

#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

namespace quorrel::bench {
namespace {

constexpr std::size_t exchangeCount = 39'000;

// One request sent over HTTP/2 and the JSON answered to it, UTF-8, every
// character in the Basic Multilingual Plane: both recordings are written
// from the same list of these.
struct Exchange {
    std::string number;
    std::string path;
    // The header lines, pseudo-headers left out.
    std::vector<std::pair<std::string, std::string>> headers;
    std::string form;
    std::string responseJson;
};

// Request `number` of the list: eight headers, a form of twelve fields with
// Chinese values, and twelve JSON objects with a Chinese string and an
// escape in answer.
Exchange exchange(std::size_t number)
{
    Exchange result{std::to_string(number), {}, {}, {}, {}};
    const std::string& n = result.number;
    result.path = "/api/items/" + n + "?lang=zh&q=%E4%B8%AD";
    for (const char* name : {"accept", "accept-language", "origin", "referer", "user-agent"}) {
        result.headers.emplace_back(name, std::string("value of ") + name + " for \xE4\xB8\xAD " + n);
    }
    result.headers.emplace_back("content-type", "application/x-www-form-urlencoded");
    result.headers.emplace_back("cookie", "sid=abc" + n);
    for (int i = 0; i < 12; ++i) {
        result.form += "field" + std::to_string(i) + "=\xE5\xBC\xA0\xE4\xB8\x89%20" + n + "&";
    }
    result.form.pop_back();
    for (int i = 0; i < 12; ++i) {
        result.responseJson += R"({"id":)" + n + R"(,"name":"\xE5\xBC\xA0\xE4\xB8\x89","note":"line\nbreak"})";
    }
    return result;
}

// `text` as a JSON string with the escapes of a browser's export: quotes,
// backslashes and line feeds, and each character beyond ASCII (three UTF-8
// bytes here) as \uXXXX.
std::string jsonString(std::string_view text)
{
    std::string json = "\"";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '"' || byte == '\\') {
            json.append(1, '\\').append(1, text[i]);
        } else if (byte == '\n') {
            json += "\\n";
        } else if (byte < 0x80) {
            json += text[i];
        } else {
            const unsigned code = (byte & 0x0FU) << 12U | (static_cast<unsigned char>(text[i + 1]) & 0x3FU) << 6U |
                                  (static_cast<unsigned char>(text[i + 2]) & 0x3FU);
            constexpr std::string_view hex = "0123456789abcdef";
            json += "\\u";
            for (unsigned shift = 16; shift > 0; shift -= 4) {
                json += hex[(code >> (shift - 4)) & 0xFU];
            }
            i += 2;
        }
    }
    return json + '"';
}

// An entry as a browser saves it, about 2.6 KB: HTTP/2 headers, the form
// given both as text and as params, and the JSON answer.
std::string harEntry(const Exchange& e)
{
    std::string entry = R"({"_initiator":{"type":"script"},"_priority":"High","_resourceType":"xhr","cache":{},)"
                        R"("connection":"443","pageref":"page_1","request":{"method":"POST",)"
                        R"("url":"https://example.test)" +
                        e.path + R"(","httpVersion":"http/2.0","headers":[)";
    const std::pair<std::string, std::string> pseudoHeaders[] = {
        {":authority", "example.test"}, {":method", "POST"}, {":path", e.path}, {":scheme", "https"}};
    for (const auto& [name, value] : pseudoHeaders) {
        entry += R"({"name":)" + jsonString(name) + R"(,"value":)" + jsonString(value) + "},";
    }
    for (const auto& [name, value] : e.headers) {
        entry += R"({"name":)" + jsonString(name) + R"(,"value":)" + jsonString(value) + "},";
    }
    entry.back() = ']';
    entry += R"(,"queryString":[{"name":"lang","value":"zh"},{"name":"q","value":"%E4%B8%AD"}],)"
             R"("cookies":[{"name":"sid","value":"abc)" +
             e.number +
             R"("}],"headersSize":-1,"bodySize":120,"postData":{"mimeType":"application/x-www-form-urlencoded",)"
             R"("text":)" +
             jsonString(e.form) + R"(,"params":[{"name":"field0","value":"\u5f20\u4e09"}]}},)";
    entry += R"("response":{"status":200,"statusText":"","httpVersion":"http/2.0","headers":[],"cookies":[],)"
             R"("content":{"size":600,"mimeType":"application/json","text":)" +
             jsonString(e.responseJson) +
             R"(},"redirectURL":"","headersSize":-1,"bodySize":-1,"_transferSize":900},)"
             R"("serverIPAddress":"192.0.2.10","startedDateTime":"2026-12-13T10:00:00.000Z","time":42.5,)"
             R"("timings":{"blocked":1.2,"dns":-1,"ssl":-1,"connect":-1,"send":0.1,"wait":40,"receive":1.2}})";
    return entry;
}

// An item as Burp Suite's "Save items" writes one, about 3.3 KB: the
// request and the answer as raw HTTP in base64.
std::string burpItem(const Exchange& e)
{
    std::string request = "POST " + e.path + " HTTP/2\r\nHost: example.test\r\n";
    for (const auto& [name, value] : e.headers) {
        request += name + ": " + value + "\r\n";
    }
    request += "\r\n" + e.form;
    const std::string response = "HTTP/2 200 OK\r\nContent-Type: application/json\r\n\r\n" + e.responseJson;
    return "  <item>\n"
           "    <time>Sat Dec 13 10:00:00 CST 2026</time>\n"
           "    <url><![CDATA[https://example.test" +
           e.path +
           "]]></url>\n"
           "    <host ip=\"192.0.2.10\">example.test</host>\n"
           "    <port>443</port>\n"
           "    <protocol>https</protocol>\n"
           "    <method><![CDATA[POST]]></method>\n"
           "    <path><![CDATA[" +
           e.path +
           "]]></path>\n"
           "    <extension>null</extension>\n"
           "    <request base64=\"true\"><![CDATA[" +
           base64Encoded(request) +
           "]]></request>\n"
           "    <status>200</status>\n"
           "    <responselength>" +
           std::to_string(response.size()) +
           "</responselength>\n"
           "    <mimetype>JSON</mimetype>\n"
           "    <response base64=\"true\"><![CDATA[" +
           base64Encoded(response) +
           "]]></response>\n"
           "    <comment></comment>\n"
           "  </item>";
}

// `opening`, then exchanges 1 to exchangeCount each written by `write`,
// `separator` between them, then `closing`.
std::string recording(std::string opening, std::string (*write)(const Exchange&), std::string_view separator,
                      std::string_view closing)
{
    std::string text = std::move(opening);
    for (std::size_t i = 1; i <= exchangeCount; ++i) {
        text.append(write(exchange(i))).append(i == exchangeCount ? closing : separator);
    }
    return text;
}

const std::string& largeHar()
{
    static const std::string har =
        recording(R"({"log":{"version":"1.2","creator":{"name":"WebInspector","version":"537.36"},)"
                  R"("pages":[],"entries":[)",
                  harEntry, ",\n", "]}}");
    return har;
}

const std::string& largeBurpItems()
{
    static const std::string items = recording(
        "<?xml version=\"1.1\"?>\n"
        "<!DOCTYPE items [\n"
        "<!ELEMENT items (item*)>\n"
        "<!ATTLIST items burpVersion CDATA \"\">\n"
        "<!ATTLIST items exportTime CDATA \"\">\n"
        "<!ELEMENT item (time, url, host, port, protocol, method, path, extension, request, status, "
        "responselength, mimetype, response, comment)>\n"
        "<!ATTLIST host ip CDATA \"\">\n"
        "<!ATTLIST request base64 (true|false) \"false\">\n"
        "<!ATTLIST response base64 (true|false) \"false\">\n"
        "]>\n"
        "<items burpVersion=\"2026.11.2\" exportTime=\"Sat Dec 13 10:05:00 CST 2026\">\n",
        burpItem, "\n", "\n</items>\n");
    return items;
}

// `recording`: the recording read, largeHar or largeBurpItems.
void entryList(benchmark::State& state, const std::string& (*recording)())
{
    const std::string& text = recording();
    for (auto _ : state) {
        benchmark::DoNotOptimize(recordedEntries(text));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK_CAPTURE(entryList, har, largeHar)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(entryList, burp, largeBurpItems)->Unit(benchmark::kMillisecond);

// `recording` as for entryList; state.range(0): the entry read, 1 or the
// last.
void entryRequest(benchmark::State& state, const std::string& (*recording)())
{
    const std::string& text = recording();
    for (auto _ : state) {
        benchmark::DoNotOptimize(readRequest(text, Charset::Utf8, static_cast<std::size_t>(state.range(0))));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK_CAPTURE(entryRequest, har, largeHar)->Arg(1)->Arg(exchangeCount)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(entryRequest, burp, largeBurpItems)->Arg(1)->Arg(exchangeCount)->Unit(benchmark::kMillisecond);

void rawRequestWithLargeBody(benchmark::State& state)
{
    std::string text =
        "POST /api/items HTTP/1.1\r\nHost: example.test\r\n"
        "Content-Type: application/x-www-form-urlencoded\r\n\r\n";
    for (std::size_t i = 0; text.size() < 10'000'000; ++i) {
        text += "key" + std::to_string(i) + "=%E5%BC%A0%E4%B8%89" + std::to_string(i) + "&";
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(readRawRequest(text, Charset::Gb18030));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(rawRequestWithLargeBody)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorrel::bench

BENCHMARK_MAIN();

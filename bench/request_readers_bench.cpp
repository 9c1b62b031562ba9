// Speed of the request readers on large captures: a HAR file of about
// 100 MB (39,000 entries as a browser saves them), read for its list of
// entries and for one entry's request near its start and at its end; and a
// raw request with a 10 MB form body.
#include "request/har_file.h"
#include "request/raw_request.h"

#include <benchmark/benchmark.h>

#include <string>

namespace quorrel::bench {
namespace {

constexpr std::size_t harEntryCount = 39'000;

// One entry as a browser saves it, about 2.6 KB: HTTP/2 headers, a form body
// given both as text and as params, and a JSON response with escapes.
std::string harEntry(std::size_t number)
{
    const std::string n = std::to_string(number);
    std::string entry = R"({"_initiator":{"type":"script"},"_priority":"High","_resourceType":"xhr","cache":{},)"
                        R"("connection":"443","pageref":"page_1","request":{"method":"POST",)"
                        R"("url":"https://example.test/api/items/)" +
                        n + R"(?lang=zh&q=%E4%B8%AD",)" + R"("httpVersion":"http/2.0","headers":[)";
    for (const char* name : {":authority", ":method", ":path", ":scheme", "accept", "accept-language", "content-type",
                             "cookie", "origin", "referer", "user-agent"}) {
        entry +=
            R"({"name":")" + std::string(name) + R"(","value":"value of )" + name + R"( for \u4e2d )" + n + R"("},)";
    }
    entry.back() = ']';
    entry += R"(,"queryString":[{"name":"lang","value":"zh"},{"name":"q","value":"%E4%B8%AD"}],)"
             R"("cookies":[{"name":"sid","value":"abc)" +
             n + R"("}],"headersSize":-1,"bodySize":120,"postData":{"mimeType":"application/x-www-form-urlencoded",)";
    std::string form;
    for (int i = 0; i < 12; ++i) {
        form += "field" + std::to_string(i) + "=\xE5\xBC\xA0\xE4\xB8\x89%20" + n + "&";
    }
    form.pop_back();
    entry += R"("text":")" + form + R"(","params":[{"name":"field0","value":"\u5f20\u4e09"}]}},)";
    entry += R"("response":{"status":200,"statusText":"","httpVersion":"http/2.0","headers":[],"cookies":[],)"
             R"("content":{"size":600,"mimeType":"application/json","text":")";
    for (int i = 0; i < 12; ++i) {
        entry += R"({\"id\":)" + n + R"(,\"name\":\"\u5f20\u4e09\",\"note\":\"line\\nbreak\"})";
    }
    entry += R"("},"redirectURL":"","headersSize":-1,"bodySize":-1,"_transferSize":900},)"
             R"("serverIPAddress":"192.0.2.10","startedDateTime":"2026-12-13T10:00:00.000Z","time":42.5,)"
             R"("timings":{"blocked":1.2,"dns":-1,"ssl":-1,"connect":-1,"send":0.1,"wait":40,"receive":1.2}})";
    return entry;
}

const std::string& largeHar()
{
    static const std::string har = [] {
        std::string text = R"({"log":{"version":"1.2","creator":{"name":"WebInspector","version":"537.36"},)"
                           R"("pages":[],"entries":[)";
        for (std::size_t i = 1; i <= harEntryCount; ++i) {
            text.append(harEntry(i)).append(i == harEntryCount ? "]}}" : ",\n");
        }
        return text;
    }();
    return har;
}

void harEntryList(benchmark::State& state)
{
    const std::string& har = largeHar();
    for (auto _ : state) {
        benchmark::DoNotOptimize(harEntries(har));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(har.size()));
}
BENCHMARK(harEntryList)->Unit(benchmark::kMillisecond);

// state.range(0): the entry read, 1 or the last.
void harRequest(benchmark::State& state)
{
    const std::string& har = largeHar();
    for (auto _ : state) {
        benchmark::DoNotOptimize(readHarRequest(har, static_cast<std::size_t>(state.range(0))));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(har.size()));
}
BENCHMARK(harRequest)->Arg(1)->Arg(harEntryCount)->Unit(benchmark::kMillisecond);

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

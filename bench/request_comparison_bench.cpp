// Speed of comparing two whole requests against comparing their bodies
// alone, at a 10 MB body, of a JSON body sent gzip'd against its plain
// twin, and of showing one pair of two recordings of 10,000 requests.
#include "bench/parameter_strings.h"
#include "core/comparison.h"
#include "core/row_store.h"
#include "request/recording_comparison.h"
#include "request/request_comparison.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <stdexcept>
#include <string>

namespace quorrel::bench {
namespace {

// About 10 MB of form items.
constexpr std::size_t formItems = 400'000;

// A captured POST of `body`, with the query, cookies and headers a browser
// sends.
Request capturedPost(std::string body, std::string contentType)
{
    return {"POST",
            "/api/save?session=abc&page=2",
            {{"Host", "example.test"},
             {"User-Agent", "Mozilla/5.0"},
             {"Content-Type", std::move(contentType)},
             {"Cookie", "sid=abc123; theme=dark"}},
            std::move(body)};
}

// The same items as a JSON object, "fieldNNNNNNN":"value".
std::string jsonObject(const std::string& form)
{
    std::string json = "{";
    std::size_t start = 0;
    while (start < form.size()) {
        const std::size_t end = std::min(form.find('&', start), form.size());
        const std::size_t equals = form.find('=', start);
        if (json.size() > 1) {
            json += ',';
        }
        json += '"' + form.substr(start, equals - start) + "\":\"" + form.substr(equals + 1, end - equals - 1) + '"';
        start = end + 1;
    }
    return json + '}';
}

// `bytes` as one gzip stream, as a client sends a body with
// Content-Encoding: gzip.
std::string gzipped(std::string_view bytes)
{
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::runtime_error("zlib refused to start a gzip stream");
    }
    std::string out(deflateBound(&stream, static_cast<uLong>(bytes.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (result != Z_STREAM_END) {
        throw std::runtime_error("zlib did not finish the gzip stream");
    }
    return out;
}

// A captured POST of the JSON `body`, gzip'd with `gzip`.
Request jsonPost(const std::string& body, bool gzip)
{
    Request request = capturedPost(gzip ? gzipped(body) : body, "application/json");
    if (gzip) {
        request.headers.push_back({"Content-Encoding", "gzip"});
        request.binaryBody = true;
    }
    return request;
}

void formBodiesAlone(benchmark::State& state)
{
    const std::string first = parameterString(formItems, 1);
    const std::string second = parameterString(formItems, 2, 100);
    for (auto _ : state) {
        RowStore table;
        compareParameters(first, second, "&", table);
        benchmark::DoNotOptimize(table.rowCount());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(first.size() + second.size()));
}
BENCHMARK(formBodiesAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

void formRequests(benchmark::State& state)
{
    const Request first = capturedPost(parameterString(formItems, 1), "application/x-www-form-urlencoded");
    const Request second = capturedPost(parameterString(formItems, 2, 100), "application/x-www-form-urlencoded");
    for (auto _ : state) {
        RowStore table;
        compareRequests(first, second, "&", table);
        benchmark::DoNotOptimize(table.rowCount());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(first.body.size() + second.body.size()));
}
BENCHMARK(formRequests)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same items as JSON leaves, paired by name; state.range(0): 1 where
// both bodies are sent gzip'd. The bytes counted are the plain JSON's
// either way.
void jsonRequests(benchmark::State& state)
{
    const bool gzip = state.range(0) == 1;
    const std::string firstJson = jsonObject(parameterString(formItems, 1));
    const std::string secondJson = jsonObject(parameterString(formItems, 2, 100));
    const Request first = jsonPost(firstJson, gzip);
    const Request second = jsonPost(secondJson, gzip);
    for (auto _ : state) {
        RowStore table;
        compareRequests(first, second, "&", table);
        benchmark::DoNotOptimize(table.rowCount());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(firstJson.size() + secondJson.size()));
}
BENCHMARK(jsonRequests)->ArgName("gzip")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// A HAR file of `count` form posts of about 10 KB to `host`, the values of
// every 97th changed with `changed`.
std::string formPostRecording(std::size_t count, const std::string& host, bool changed)
{
    std::string har = R"({"log": {"version": "1.2", "entries": [)";
    for (std::size_t index = 0; index < count; ++index) {
        har += index == 0 ? "\n" : ",\n";
        har += R"({"request": {"method": "POST", "url": "https://)" + host + "/api/orders/" + std::to_string(index) +
               R"(/items", "headers": [{"name": "Cookie", "value": "sid=abc123; theme=dark"}, )"
               R"({"name": "User-Agent", "value": "Mozilla/5.0"}], "postData": {"mimeType": )"
               R"("application/x-www-form-urlencoded", "text": ")" +
               parameterString(380, static_cast<std::uint32_t>(index % 16), changed && index % 97 == 0 ? 7 : 0) +
               R"("}}, "response": {"status": 200}})";
    }
    return har + "\n]}}";
}

// Comparing the pair a user chooses in two recordings of 10,000 requests,
// read and paired beforehand: its two requests read from their entries and
// their rows made, as the window shows them.
void comparePairOfRecordings(benchmark::State& state)
{
    const Recording first(formPostRecording(10'000, "example.test", false));
    const Recording second(formPostRecording(10'000, "staging.example.test", true));
    const std::vector<RecordingPair> pairs = pairRecordings(first, second, {});
    std::size_t chosen = 0;
    for (auto _ : state) {
        RowStore table;
        comparePair(first, second, pairs[chosen], "&", table);
        benchmark::DoNotOptimize(table.rowCount());
        chosen = (chosen + 97) % pairs.size();
    }
}
BENCHMARK(comparePairOfRecordings)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace quorrel::bench

BENCHMARK_MAIN();

// Speed of comparing two whole requests against comparing their bodies
// alone, at a 10 MB body.
#include "bench/parameter_strings.h"
#include "core/comparison.h"
#include "core/row_store.h"
#include "request/request_comparison.h"

#include <benchmark/benchmark.h>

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

// The same items as JSON leaves, paired by name.
void jsonRequests(benchmark::State& state)
{
    const Request first = capturedPost(jsonObject(parameterString(formItems, 1)), "application/json");
    const Request second = capturedPost(jsonObject(parameterString(formItems, 2, 100)), "application/json");
    for (auto _ : state) {
        RowStore table;
        compareRequests(first, second, "&", table);
        benchmark::DoNotOptimize(table.rowCount());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(first.body.size() + second.body.size()));
}
BENCHMARK(jsonRequests)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace quorrel::bench

BENCHMARK_MAIN();

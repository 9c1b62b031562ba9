// Speed of the GB18030 conversion against Qt's converter, on a pasted form
// body of 200,000 items (about 5 MB) with ASCII values, with GBK values, and
// on Chinese text alone; and of the conversion between UTF-8 and GB18030 on
// the same texts. state.range(0) picks the text: 0 ASCII, 1 GBK values, 2
// Chinese.
#include "bench/parameter_strings.h"
#include "gb18030/utf8_text.h"
#include "tests/qt_gb18030_reference/qt_gb18030_reference.h"
#include "ui/qt_gb18030.h"

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

namespace quorrel::bench {
namespace {

std::string gb18030Text(std::int64_t kind)
{
    constexpr std::size_t items = 200'000;
    if (kind < 2) {
        return parameterString(items, 1, 0, kind == 1);
    }
    // As many two-byte characters as the form body with GBK values has bytes.
    const std::size_t characters = parameterString(items, 1, 0, true).size() / 2;
    std::string text;
    for (std::size_t i = 0; i < characters; ++i) {
        text += static_cast<char>(0xB0 + i % 39);
        text += static_cast<char>(0xA1 + i % 94);
    }
    return text;
}

template <typename Encode>
void encode(benchmark::State& state, Encode encodeText)
{
    const std::string bytes = gb18030Text(state.range(0));
    const QString text = decodeGb18030ToQString(bytes);
    for (auto _ : state) {
        benchmark::DoNotOptimize(encodeText(text));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

template <typename Decode>
void decode(benchmark::State& state, Decode decodeBytes)
{
    const std::string bytes = gb18030Text(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(decodeBytes(bytes));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

// The text's bytes, as GB18030, once from UTF-8 and once to it.
void fromUtf8(benchmark::State& state)
{
    const std::string utf8 = utf8FromGb18030(gb18030Text(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(gb18030FromUtf8(utf8));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(utf8.size()));
}

void toUtf8(benchmark::State& state)
{
    const std::string bytes = gb18030Text(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(utf8FromGb18030(bytes));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

BENCHMARK_CAPTURE(encode, ours, [](const QString& text) { return encodeGb18030(text); })
    ->ArgName("text")
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(encode, qt, [](const QString& text) { return qt_reference::encodeGb18030(text); })
    ->ArgName("text")
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decode, ours, [](std::string_view bytes) { return decodeGb18030ToQString(bytes); })
    ->ArgName("text")
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decode, qt,
                  [](std::string_view bytes) {
                      return qt_reference::decodeGb18030(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
                  })
    ->ArgName("text")
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(fromUtf8)->ArgName("text")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(toUtf8)->ArgName("text")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorrel::bench

BENCHMARK_MAIN();

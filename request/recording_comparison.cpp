#include "request/recording_comparison.h"

#include "core/key_sequence_pairs.h"
#include "core/request_texts.h"
#include "core/row_states.h"
#include "core/second_thread.h"
#include "gb18030/charset.h"
#include "request/read_request.h"
#include "request/request_comparison.h"
#include "request/request_items.h"
#include "request/request_key.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <future>
#include <unordered_map>

namespace quorrel {
namespace {

// From this many entries or pairs on, half the work goes to a second thread.
constexpr std::size_t parallelEntries = 64;

// Whether the entry `text` may hold a body that names a GraphQL operation:
// it holds "operationName" as it is or in base64, as a Burp Suite item and
// an encoded HAR or Charles body do. In base64 the name reads one of three
// ways, by where its first byte falls in a group of three; of each, the
// characters that its own bytes alone make are looked for: those of
// "operationNam", "erationNa" and "perationName".
bool mayNameOperation(std::string_view text)
{
    static constexpr std::array<std::string_view, 4> names = {"operationName", "b3BlcmF0aW9uTmFt", "ZXJhdGlvbk5h",
                                                              "cGVyYXRpb25OYW1l"};
    return std::any_of(names.begin(), names.end(),
                       [text](std::string_view name) { return text.find(name) != std::string_view::npos; });
}

// The GraphQL operation the request of `recording.entries()[index]` asks
// for in its body; the request is read only where its entry may name one.
std::string operationName(const Recording& recording, std::size_t index)
{
    if (!mayNameOperation(recording.entries()[index].text)) {
        return {};
    }
    try {
        return graphQlOperationName(decodedBody(recording.request(index)).bytes);
    } catch (const RequestError&) {
        return {};
    }
}

// The keys of a recording's requests, with the index of each keyed entry;
// entries left out have no key.
struct KeyedEntries {
    std::vector<std::string> keys;
    std::vector<std::size_t> indices;
};

KeyedEntries keyedEntries(const Recording& recording, const RecordingOptions& options)
{
    KeyedEntries keyed;
    const std::vector<RecordedEntry>& entries = recording.entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (options.skipStatic && isStaticResource(entries[i].url, entries[i].resourceType)) {
            continue;
        }
        keyed.keys.push_back(
            requestKey(entries[i].method, entries[i].url, operationName(recording, i), options.matchHost));
        keyed.indices.push_back(i);
    }
    return keyed;
}

// The keys of both recordings as small numbers, the same number for the
// same key.
std::pair<std::vector<std::uint32_t>, std::vector<std::uint32_t>> keyNumbers(const KeyedEntries& first,
                                                                             const KeyedEntries& second)
{
    std::unordered_map<std::string_view, std::uint32_t> numbers;
    const auto numbered = [&numbers](const KeyedEntries& keyed) {
        std::vector<std::uint32_t> keyNumbers;
        keyNumbers.reserve(keyed.keys.size());
        for (const std::string& key : keyed.keys) {
            keyNumbers.push_back(numbers.try_emplace(key, static_cast<std::uint32_t>(numbers.size())).first->second);
        }
        return keyNumbers;
    };
    auto firstNumbers = numbered(first);
    return {std::move(firstNumbers), numbered(second)};
}

Request sideRequest(const Recording& recording, const std::optional<std::size_t>& index, bool inSecond)
{
    if (!index) {
        return {};
    }
    try {
        return recording.request(*index);
    } catch (const RequestError& error) {
        throw PairRequestError(error, inSecond, *index + 1);
    }
}

}  // namespace

Recording::Recording(std::string text) : text_(std::make_unique<const std::string>(std::move(text)))
{
    const RequestShape shape = requestShape(*text_);
    if (shape != RequestShape::Har && shape != RequestShape::BurpItems && shape != RequestShape::CharlesSession) {
        throw RequestError(1, "expected a recording: a HAR file, a Burp Suite items file or a Charles session");
    }
    entries_ = recordedEntries(*text_);
}

Request Recording::request(std::size_t index) const
{
    try {
        return readRequest(recordingOfOneEntry(*text_, entries_[index]), Charset::Utf8, 0);
    } catch (const RequestError&) {
        // Read again in the whole recording, so that the error names its line.
        return readRequest(*text_, Charset::Utf8, index + 1);
    }
}

std::vector<RecordingPair> pairRecordings(const Recording& first, const Recording& second,
                                          const RecordingOptions& options)
{
    // Where no second thread reads the second recording's keys, they are
    // read after the first's.
    std::future<KeyedEntries> secondKeyed = startOnSecondThread(
        second.entries().size(), parallelEntries, [&second, &options] { return keyedEntries(second, options); });
    const KeyedEntries firstKeys = keyedEntries(first, options);
    const KeyedEntries secondKeys = secondKeyed.valid() ? secondKeyed.get() : keyedEntries(second, options);
    const auto [firstNumbers, secondNumbers] = keyNumbers(firstKeys, secondKeys);
    std::vector<RecordingPair> pairs;
    for (const KeyPair& pair : pairKeySequences(firstNumbers, secondNumbers)) {
        RecordingPair& added = pairs.emplace_back();
        if (pair.first) {
            added.first = firstKeys.indices[*pair.first];
        }
        if (pair.second) {
            added.second = secondKeys.indices[*pair.second];
        }
    }
    return pairs;
}

void comparePair(const Recording& first, const Recording& second, const RecordingPair& pair,
                 std::string_view filterText, RowWriter& table, const ShownRowOptions& options)
{
    const Request firstRequest = sideRequest(first, pair.first, false);
    const Request secondRequest = sideRequest(second, pair.second, true);
    compareRequests(firstRequest, secondRequest, filterText, table, options);
}

std::size_t pairDifferences(const Recording& first, const Recording& second, const RecordingPair& pair,
                            std::string_view filterText, const ShownRowOptions& options)
{
    RowStates states;
    comparePair(first, second, pair, filterText, states, options);
    return states.differenceCount();
}

std::vector<std::optional<std::size_t>> pairDifferenceCounts(const Recording& first, const Recording& second,
                                                             std::span<const RecordingPair> pairs,
                                                             std::string_view filterText,
                                                             const ShownRowOptions& options)
{
    const auto count = [&](std::span<const RecordingPair> part) {
        std::vector<std::optional<std::size_t>> counts;
        counts.reserve(part.size());
        for (const RecordingPair& pair : part) {
            counts.push_back(pair.first && pair.second
                                 ? std::optional(pairDifferences(first, second, pair, filterText, options))
                                 : std::nullopt);
        }
        return counts;
    };
    // The second half of the pairs on a second thread, where there is one.
    const std::size_t half = pairs.size() / 2;
    std::future<std::vector<std::optional<std::size_t>>> secondHalf = startOnSecondThread(
        pairs.size(), parallelEntries, [&count, pairs, half] { return count(pairs.subspan(half)); });
    if (!secondHalf.valid()) {
        return count(pairs);
    }
    std::vector<std::optional<std::size_t>> counts = count(pairs.first(half));
    const std::vector<std::optional<std::size_t>> secondCounts = secondHalf.get();
    counts.insert(counts.end(), secondCounts.begin(), secondCounts.end());
    return counts;
}

std::string shownPath(std::string_view url)
{
    const std::string_view path = targetAfterAuthority(url);
    return std::string(path.empty() || path.front() == '?' ? "/" : "") + std::string(path.substr(0, path.find('#')));
}

}  // namespace quorrel

#include "request/recording_comparison.h"

#include "core/key_sequence_pairs.h"
#include "core/request_texts.h"
#include "core/row_states.h"
#include "gb18030/charset.h"
#include "request/read_request.h"
#include "request/request_comparison.h"
#include "request/request_items.h"
#include "request/request_key.h"

#include <cstdint>
#include <unordered_map>

namespace quorrel {
namespace {

// The GraphQL operation the request of `recording.entries()[index]` asks
// for in its body; a GET or HEAD request, which sends none, is not read.
std::string operationName(const Recording& recording, std::size_t index)
{
    const std::string& method = recording.entries()[index].method;
    if (method == "GET" || method == "HEAD") {
        return {};
    }
    try {
        return graphQlOperationName(decodedBody(recording.request(index)).bytes);
    } catch (const RequestError&) {
        return {};
    }
}

// Keys as small numbers, the same number for the same key in both
// recordings, and the index of each keyed entry; entries left out have no
// key.
class KeyNumbers {
public:
    KeyNumbers(const Recording& recording, const RecordingOptions& options,
               std::unordered_map<std::string, std::uint32_t>& numbers)
    {
        const std::vector<RecordedEntry>& entries = recording.entries();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (options.skipStatic && isStaticResource(entries[i].url, entries[i].resourceType)) {
                continue;
            }
            const std::string key =
                requestKey(entries[i].method, entries[i].url, operationName(recording, i), options.matchHost);
            keys.push_back(numbers.try_emplace(key, static_cast<std::uint32_t>(numbers.size())).first->second);
            indices.push_back(i);
        }
    }

    std::vector<std::uint32_t> keys;
    std::vector<std::size_t> indices;
};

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
    std::unordered_map<std::string, std::uint32_t> numbers;
    const KeyNumbers firstKeys(first, options, numbers);
    const KeyNumbers secondKeys(second, options, numbers);
    std::vector<RecordingPair> pairs;
    for (const KeyPair& pair : pairKeySequences(firstKeys.keys, secondKeys.keys)) {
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

std::string shownPath(std::string_view url)
{
    const std::string_view path = targetAfterAuthority(url);
    return std::string(path.empty() || path.front() == '?' ? "/" : "") + std::string(path.substr(0, path.find('#')));
}

}  // namespace quorrel

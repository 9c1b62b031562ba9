// Two recordings of one flow compared request by request: which requests
// pair, and how each pair differs.
#pragma once

#include "core/row_writer.h"
#include "core/shown_rows.h"
#include "request/recorded_entry.h"
#include "request/request.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quorrel {

// A recording read whole: its text and its entries, which point into it and
// stay valid while the Recording lives, moved or not. Each request is kept
// as its entry's text until it is asked for.
class Recording {
public:
    // Reads the entries of `text`, a HAR file, a Burp Suite items file or a
    // Charles session (recordedEntries). Throws RequestError as
    // recordedEntries does, and for a text of another shape.
    explicit Recording(std::string text);

    [[nodiscard]] const std::vector<RecordedEntry>& entries() const { return entries_; }

    // The request of entries()[index], as readRequest reads it with the
    // entry's number. Throws RequestError as readRequest does, its line
    // counted in the whole recording.
    [[nodiscard]] Request request(std::size_t index) const;

private:
    std::unique_ptr<const std::string> text_;
    std::vector<RecordedEntry> entries_;
};

// How two recordings are paired.
struct RecordingOptions {
    // Whether a request's host, in ASCII lower case and with its port, is
    // part of its key, so that requests to two hosts never pair.
    bool matchHost = false;
    // Whether requests for static resources (isStaticResource) are left out.
    bool skipStatic = false;
};

// A request of the first recording with its partner in the second, by
// index into entries(); an unpaired request holds only its own side.
struct RecordingPair {
    std::optional<std::size_t> first;
    std::optional<std::size_t> second;
};

// The requests of two recordings paired by their keys (requestKey, with the
// GraphQL operation a JSON body names), as pairKeySequences pairs them:
// every request of the first recording in its order, with its partner or
// alone, then the second's unpaired requests in theirs. A request whose
// body cannot be read is keyed without an operation. The second
// recording's keys are made on a second thread where there is one.
[[nodiscard]] std::vector<RecordingPair> pairRecordings(const Recording& first, const Recording& second,
                                                        const RecordingOptions& options);

// A request of a pair that could not be read: the RequestError that
// Recording::request threw, and where it stands.
class PairRequestError : public RequestError {
public:
    PairRequestError(const RequestError& error, bool inSecond, std::size_t entryNumber)
        : RequestError(error), inSecond_(inSecond), entryNumber_(entryNumber)
    {
    }

    // Whether the request is the second recording's.
    [[nodiscard]] bool inSecond() const { return inSecond_; }
    // The request's entry number in its recording, from 1.
    [[nodiscard]] std::size_t entryNumber() const { return entryNumber_; }

private:
    bool inSecond_;
    std::size_t entryNumber_;
};

// Writes the rows of `pair` to `table` as compareRequests writes them for
// its two requests, a missing side compared as a request with nothing in
// it. Throws PairRequestError where Recording::request throws.
void comparePair(const Recording& first, const Recording& second, const RecordingPair& pair,
                 std::string_view filterText, RowWriter& table, const ShownRowOptions& options = {});

// The number of rows of `pair` that do not show "√", as comparePair writes
// them.
[[nodiscard]] std::size_t pairDifferences(const Recording& first, const Recording& second, const RecordingPair& pair,
                                          std::string_view filterText, const ShownRowOptions& options = {});

// The pairDifferences of each of `pairs`, in order; none for an unpaired
// request. Half the pairs are compared on a second thread where there is
// one (core/second_thread.h). Throws PairRequestError as comparePair does
// where a request cannot be read, the first half's before the second's.
[[nodiscard]] std::vector<std::optional<std::size_t>> pairDifferenceCounts(const Recording& first,
                                                                           const Recording& second,
                                                                           std::span<const RecordingPair> pairs,
                                                                           std::string_view filterText,
                                                                           const ShownRowOptions& options = {});

// What a pair's line shows of a request's URL: the path with its query,
// without the scheme, the host and the fragment, from a "/":
//   "https://a.test/p?q=1#top" -> "/p?q=1"    "https://a.test" -> "/"
//   "https://a.test?q=1" -> "/?q=1"
[[nodiscard]] std::string shownPath(std::string_view url);

}  // namespace quorrel

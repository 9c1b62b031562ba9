/*
 * Turns a 1-based entry number into a 0-based index after checking it against the entry count,
 * with error messages built from the recording's own words.
 */
#include "request/recorded_entry.h"

#include "request/request.h"

namespace quorrel {

std::size_t entryIndex(std::size_t entryNumber, std::size_t count, const RecordingWords& words)
{
    if (count == 0) {
        throw RequestError(0, std::string(words.noEntries));
    }
    if (entryNumber == 0 && count > 1) {
        throw SeveralRequestsError(count);
    }
    if (entryNumber > count) {
        throw RequestError(0, "expected an entry number from 1 to " + std::to_string(count) + ": " +
                                  std::string(words.recording) + " holds " + std::to_string(count) + " " +
                                  std::string(count == 1 ? words.entry : words.entries));
    }
    // Entry number 0 gets here only when count is 1, so it takes index 0, as entry 1 would.
    return entryNumber == 0 ? 0 : entryNumber - 1;
}

}  // namespace quorrel

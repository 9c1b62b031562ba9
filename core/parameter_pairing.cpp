#include "core/parameter_pairing.h"

#include "core/compiler_hints.h"
#include "core/key_matcher.h"
#include "core/second_thread.h"

#include <algorithm>
#include <future>
#include <string_view>
#include <utility>
#include <vector>

namespace quorrel {
namespace {

// For each item of `first`, the index of the first item of `second` that
// contains its key at a character start, or KeyMatcher::noItem. An empty key
// is found in every item that is not empty.
std::vector<std::int32_t> findMatches(const std::vector<std::string_view>& first,
                                      const std::vector<std::string_view>& second)
{
    std::vector<std::string_view> keys;
    std::vector<bool> hasKey;
    keys.reserve(first.size());
    hasKey.reserve(first.size());
    for (std::string_view item : first) {
        // The key: the bytes before the separator, or none where there is
        // no separator or nothing before it.
        const std::size_t separatorAt = findAtCharacterStart(item, keySeparator);
        hasKey.push_back(separatorAt != std::string_view::npos && separatorAt > 0);
        if (hasKey.back()) {
            keys.push_back(item.substr(0, separatorAt));
        }
    }
    const std::vector<std::int32_t> firstItemOfKey = KeyMatcher(keys).firstContainingItems(second);

    std::int32_t firstNonEmpty = KeyMatcher::noItem;
    for (std::size_t j = 0; j < second.size() && firstNonEmpty == KeyMatcher::noItem; ++j) {
        if (!second[j].empty()) {
            firstNonEmpty = std::int32_t(j);
        }
    }

    std::vector<std::int32_t> matches;
    matches.reserve(first.size());
    std::size_t k = 0;
    for (const bool withKey : hasKey) {
        matches.push_back(withKey ? firstItemOfKey[k++] : firstNonEmpty);
    }
    return matches;
}

// The pieces forEachPiece cuts `text` into at `filterText`.
std::vector<std::string_view> itemsOf(std::string_view text, std::string_view filterText)
{
    std::vector<std::string_view> items;
    forEachPiece(text, filterText, [&items](std::string_view item) {
        items.push_back(item);
        return true;
    });
    return items;
}

}  // namespace

ParameterPairing::ParameterPairing(std::string_view firstText, std::string_view secondText, std::string_view filterText)
{
    // Where no second thread takes the second text, it is split after the
    // first.
    std::future<std::vector<std::string_view>> secondItems = startOnSecondThread(
        secondText.size(), parallelSplitBytes, [secondText, filterText] { return itemsOf(secondText, filterText); });
    firstList_ = itemsOf(firstText, filterText);
    secondList_ = secondItems.valid() ? secondItems.get() : itemsOf(secondText, filterText);
    secondTextFirst_ = firstList_.size() < secondList_.size();
    if (secondTextFirst_) {
        std::swap(firstList_, secondList_);
    }

    static_assert(unmatched == KeyMatcher::noItem);
    // An item's match does not depend on which items are taken, so all
    // matches are found first; taking them goes in the order of the items.
    matches_ = findMatches(firstList_, secondList_);
    taken_.assign(secondList_.size(), false);
    for (std::int32_t& j : matches_) {
        if (j == unmatched) {
            ++entryCount_;
        } else if (taken_[std::size_t(j)]) {
            j = dropped;
        } else {
            taken_[std::size_t(j)] = true;
            ++entryCount_;
        }
    }
    entryCount_ += std::size_t(std::count(taken_.begin(), taken_.end(), false));
}

void ParameterPairing::prefetchMatchesAfter(std::size_t i) const
{
    // A view is at hand by the time its bytes are asked for.
    if (i + 32 < matches_.size() && matches_[i + 32] >= 0) {
        prefetchForReading(&secondList_[std::size_t(matches_[i + 32])]);
    }
    if (i + 16 < matches_.size() && matches_[i + 16] >= 0) {
        prefetchForReading(secondList_[std::size_t(matches_[i + 16])].data());
    }
}

}  // namespace quorrel

// Random inputs through pairParameters and fillResultRows, and through
// compareParameters, checked against the literal reference, on one thread
// and on two.
#include "core/comparison.h"
#include "core/parameter_pairing.h"
#include "core/row_store.h"
#include "tests/core/stored_rows.h"
#include "tests/core/thread_paths.h"
#include "tests/literal_reference/literal_reference.h"
#include "tests/literal_reference/pair_list.h"

#include <gtest/gtest.h>

#include <random>

namespace quorrel {
namespace {

// Bytes that matter to the rules: the separators, a few letters, and first
// bytes followed by second bytes that look like ASCII.
constexpr std::string_view manyLetters = "&&&===**abcAB~@\\|0";
// Few letters: keys overlap and nest, as "a", "ab" and "bab" do.
constexpr std::string_view fewLetters = "&&&&==abbab";

char pick(std::mt19937& random, std::string_view bytes)
{
    return bytes[random() % bytes.size()];
}

// Two-byte characters, some with a digit as second byte, and four bytes in
// the shape of a four-byte character (or nearly, with 80 or FF), cut short
// where the text ends.
std::string randomText(std::mt19937& random, std::size_t maxLength, std::string_view ascii = manyLetters)
{
    static constexpr std::string_view firstBytes = "\x80\x81\x81\xA1\xFE\xFF";
    static constexpr std::string_view secondBytes = "&=*abAB~@\\|00\x81\xA1\xFE";
    const std::size_t n = std::uniform_int_distribution<std::size_t>(0, maxLength)(random);
    std::uniform_int_distribution<int> kind(0, 9);
    std::string text;
    while (text.size() < n) {
        const int k = kind(random);
        if (k < 2) {
            text += {pick(random, firstBytes), pick(random, secondBytes)};
        } else if (k == 2) {
            text += {pick(random, firstBytes), pick(random, "01"), pick(random, firstBytes), pick(random, "01")};
        } else {
            text += pick(random, ascii);
        }
    }
    text.resize(n);
    return text;
}

// Each test runs with every second thread taken and with none, whatever
// the sizes and the machine.
class PairingDifferential : public ::testing::TestWithParam<SecondThreadUse> {};

INSTANTIATE_TEST_SUITE_P(Threads, PairingDifferential, threadPaths,
                         [](const auto& use) { return threadPathName(use.param); });

TEST_P(PairingDifferential, MatchesLiteralReference)
{
    const ScopedSecondThreadUse threads(GetParam());
    const std::string_view filters[] = {"&",
                                        "&",
                                        "&",
                                        "",
                                        "&&",
                                        "~",
                                        "a",
                                        "\x81~",
                                        "=",
                                        "*",
                                        "\x81"
                                        "0",
                                        "\x81"
                                        "0\x81"
                                        "0"};
    std::mt19937 random(20261211);
    // Two threads start a thread for each split and scan, which costs far
    // more than the pairing of such short texts (much more under a
    // sanitizer or Wine): fewer rounds cover that path.
    const int rounds = GetParam() == SecondThreadUse::always ? 3000 : 30000;
    for (int round = 0; round < rounds; ++round) {
        const bool longInputs = round % 3 == 0;
        const std::string_view letters = round % 2 == 0 ? manyLetters : fewLetters;
        const std::string first = randomText(random, longInputs ? 300 : 40, letters);
        const std::string second = randomText(random, longInputs ? 300 : 40, letters);
        const std::string_view filter = filters[std::size_t(round) % std::size(filters)];

        const TextList pairList = pairParameters(first, second, filter);
        const std::vector<std::string> expectedEntries = literal::pairEntries(first, second, filter);
        const std::vector<std::string> entries(pairList.begin(), pairList.end());
        ASSERT_EQ(entries, expectedEntries) << "first=" << first << " second=" << second << " filter=" << filter;

        const std::vector<ResultRow> expectedRows = literal::rowsFor(expectedEntries);
        RowStore table;
        fillResultRows(pairList, table);
        ASSERT_EQ(storedRows(table), expectedRows) << "first=" << first << " second=" << second;

        RowStore compared;
        compareParameters(first, second, filter, compared);
        ASSERT_EQ(storedRows(compared), expectedRows)
            << "first=" << first << " second=" << second << " filter=" << filter;
    }
}

// Texts as long as those split on two threads where the sizes decide, with
// more items on either side.
TEST_P(PairingDifferential, LongTextsMatchLiteralReference)
{
    const ScopedSecondThreadUse threads(GetParam());
    constexpr std::string_view itemLetters = "==**abcAB~@\\|0";
    std::mt19937 random(20261213);
    const auto longText = [&random, itemLetters](std::size_t extraItems) {
        std::string text;
        for (std::size_t extra = 0; text.size() < ParameterPairing::parallelSplitBytes || extra++ < extraItems;) {
            text += randomText(random, 60000, itemLetters) + "&";
        }
        return text;
    };
    const std::pair<std::size_t, std::size_t> extras[] = {{0, 5}, {5, 0}};
    for (const auto& [firstExtra, secondExtra] : extras) {
        const std::string first = longText(firstExtra);
        const std::string second = longText(secondExtra);
        const TextList pairList = pairParameters(first, second, "&");
        const std::vector<std::string> entries(pairList.begin(), pairList.end());
        ASSERT_EQ(entries, literal::pairEntries(first, second, "&"));
    }
}

}  // namespace
}  // namespace quorrel

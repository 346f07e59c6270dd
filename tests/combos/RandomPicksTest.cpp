/*
 * Tests the random number picks with a scripted source and a seeded one. RandomPadPick draws
 * distinct numbers from 1 to the pool size and keeps them in draw order, drawing again whenever a
 * number is already taken. RandomTicketLines prints each ticket as its 1-based index in brackets,
 * followed by its numbers as ascending two-digit values. In these tests each call reseeds the
 * source once, and counts or games that cannot work come back as an error that names the problem.
 */
#include "combos/core/RandomPicks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>

namespace tesseron {
namespace {

// Hands out the given values in turn and counts the reseeds.
class ScriptedSource final : public RandomSource {
public:
    explicit ScriptedSource(std::vector<float> values) : values_(std::move(values)) {}
    void Reseed() override { ++reseeds; }
    // Values repeat in a cycle once the list is used up, so a short script never runs out.
    float Next() override { return values_[next_++ % values_.size()]; }
    int reseeds = 0;

private:
    std::vector<float> values_;
    std::size_t next_ = 0;
};

TEST(RandomPicksTest, PadPickRedrawsTakenNumbersAndKeepsDrawOrder) {
    // Pool of 10: 0.55 -> 6, 0.55 again is taken and drawn anew, 0.0 -> 1, 0.95 -> 10.
    ScriptedSource source({0.55f, 0.55f, 0.0f, 0.95f});
    auto pick = RandomPadPick(source, 10, 3);
    ASSERT_TRUE(pick);
    EXPECT_EQ(*pick, (std::vector<std::int16_t>{6, 1, 10}));
    // A single reseed for the whole call, not one for each number drawn.
    EXPECT_EQ(source.reseeds, 1);
}

TEST(RandomPicksTest, PadPickOfTheWholePoolTakesEveryNumber) {
    auto source = MakeSeededRandomSource(11);
    // Every redraw still has a free number left to find, so drawing all 49 of 49 ends, and once
    // sorted the pick is exactly 1 to 49.
    auto pick = RandomPadPick(*source, 49, 49);
    ASSERT_TRUE(pick);
    std::vector<std::int16_t> sorted = *pick;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 49; ++i) EXPECT_EQ(sorted[static_cast<std::size_t>(i)], i + 1);
}

TEST(RandomPicksTest, PadPickRefusesCountsOutsideThePool) {
    auto source = MakeSeededRandomSource(1);
    // Zero, a count above the pool and a negative count are all refused, not clamped.
    for (int count : {0, 50, -3}) {
        auto pick = RandomPadPick(*source, 49, count);
        ASSERT_FALSE(pick) << count;
        EXPECT_EQ(pick.error().problem, RandomPickProblem::kBadPadCount);
    }
}

TEST(RandomPicksTest, TicketLinesAreNumberedDistinctAscendingTwoDigitNumbers) {
    auto source = MakeSeededRandomSource(7);
    auto lines = RandomTicketLines(*source, 49, 6, 3);
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), 3u);
    // A bracketed index, then six numbers each preceded by a space; a number below 10 carries a
    // leading zero.
    const std::regex shape(R"(\((\d+)\)( \d\d){6})");
    for (std::size_t i = 0; i < lines->size(); ++i) {
        const std::string& line = (*lines)[i];
        std::smatch match;
        ASSERT_TRUE(std::regex_match(line, match, shape)) << line;
        EXPECT_EQ(match[1].str(), std::to_string(i + 1));
        std::vector<int> numbers;
        // Numbers start two characters past the closing bracket and sit three characters apart:
        // two digits plus the separating space.
        for (std::size_t at = line.find(')') + 2; at < line.size(); at += 3)
            numbers.push_back(std::stoi(line.substr(at, 2)));
        EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end())) << line;
        EXPECT_EQ(std::set<int>(numbers.begin(), numbers.end()).size(), 6u) << line;
        EXPECT_GE(numbers.front(), 1);
        EXPECT_LE(numbers.back(), 49);
    }
}

TEST(RandomPicksTest, TicketsReseedOncePerCallAndSortEachTicket) {
    ScriptedSource source({0.9f, 0.1f, 0.5f, 0.5f, 0.3f});  // pool 10: 10, 2, 6, (6 taken), 4
    auto lines = RandomTicketLines(source, 10, 4, 1);
    ASSERT_TRUE(lines);
    // Drawn as 10, 2, 6, 4 and printed in ascending order.
    EXPECT_EQ(*lines, std::vector<std::string>{"(1) 02 04 06 10"});
    EXPECT_EQ(source.reseeds, 1);
}

TEST(RandomPicksTest, TicketCountsAndGamesThatCannotWork) {
    auto source = MakeSeededRandomSource(3);
    auto none = RandomTicketLines(*source, 49, 6, 0);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());
    auto most = RandomTicketLines(*source, 49, 6, kMaxRandomTickets);
    ASSERT_TRUE(most);
    // The last line's index equals the limit, so ticket numbering runs from 1 up to
    // kMaxRandomTickets, which is 32767.
    EXPECT_EQ(most->back().substr(0, 8), "(32767) ");

    auto tooMany = RandomTicketLines(*source, 49, 6, kMaxRandomTickets + 1);
    ASSERT_FALSE(tooMany);
    EXPECT_EQ(tooMany.error().problem, RandomPickProblem::kTooManyTickets);
    // Six distinct numbers cannot come from a pool of 5, so the job is refused before any drawing.
    auto impossible = RandomTicketLines(*source, 5, 6, 2);  // match above from would never finish
    ASSERT_FALSE(impossible);
    EXPECT_EQ(impossible.error().problem, RandomPickProblem::kTicketLargerThanPool);
}

}  // namespace
}  // namespace tesseron

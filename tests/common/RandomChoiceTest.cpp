/*
 * Checks how draws map a random value r in [0, 1) onto numbers 1 to pool, and how distinct draws
 * are made. A scripted source fixes the r values exactly. Seeded sources must repeat their
 * sequence after Reseed. Time-of-day sources must seed from the clock's time within the day,
 * reading it again at each Reseed. Today must give the clock's UTC date.
 */
#include "common/RandomChoice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <set>

namespace tesseron {
namespace {

// Replays a scripted sequence of r values.
class ScriptedSource final : public RandomSource {
public:
    explicit ScriptedSource(std::deque<float> values) : values_(std::move(values)) {}
    void Reseed() override { ++reseeds; }
    // Each call takes the next scripted value; the script must hold at least as many values as the
    // test draws.
    float Next() override {
        const float value = values_.front();
        values_.pop_front();
        return value;
    }
    // Counts Reseed calls.
    int reseeds = 0;

private:
    std::deque<float> values_;
};

TEST(DrawNumberTest, MapsRToOneBasedNumbersAndStaysInsideThePool) {
    ScriptedSource source({0.0f, 0.5f, 0.99f, 0.99999994f});
    EXPECT_EQ(DrawNumber(source, 49), 1);
    // 0.5 * 49 + 1 = 25.5, cut to 25; 0.99 * 49 + 1 = 49.51, cut to 49.
    EXPECT_EQ(DrawNumber(source, 49), 25);
    EXPECT_EQ(DrawNumber(source, 49), 49);
    // r * 60 + 1 rounds up to 61 in single precision; the number must stay in the pool.
    EXPECT_EQ(DrawNumber(source, 60), 60);
}

TEST(DrawDistinctTest, RedrawsTakenNumbersInsteadOfShuffling) {
    // 0.1 * 10 + 1 = 2, then 2 again (redrawn), then 0.0 -> 1.
    ScriptedSource source({0.1f, 0.15f, 0.0f});
    // A pool of 10 and a count of 2; the numbers come back in the order drawn, not sorted.
    const auto drawn = DrawDistinct(source, 10, 2);
    ASSERT_TRUE(drawn);
    EXPECT_EQ(*drawn, (std::vector<std::int16_t>{2, 1}));
}

TEST(DrawDistinctTest, RefusesCountsThatCanNeverBeDrawn) {
    auto source = MakeSeededRandomSource(7);
    // A count above the pool or below zero is refused. A count equal to the pool yields every
    // number from 1 to 49.
    EXPECT_FALSE(DrawDistinct(*source, 5, 6));
    EXPECT_FALSE(DrawDistinct(*source, 5, -1));
    const auto whole = DrawDistinct(*source, 49, 49);
    ASSERT_TRUE(whole);
    std::set<int> numbers(whole->begin(), whole->end());
    EXPECT_EQ(numbers.size(), 49u);
    EXPECT_EQ(*numbers.begin(), 1);
    EXPECT_EQ(*numbers.rbegin(), 49);
}

TEST(SeededRandomSourceTest, SameSeedGivesTheSameSequenceAfterReseed) {
    auto source = MakeSeededRandomSource(42);
    std::vector<float> first;
    for (int i = 0; i < 5; ++i) first.push_back(source->Next());
    source->Reseed();
    // After Reseed the same five values come again, and each lies in [0, 1).
    for (int i = 0; i < 5; ++i) EXPECT_EQ(source->Next(), first[static_cast<std::size_t>(i)]);
    EXPECT_TRUE(std::all_of(first.begin(), first.end(), [](float r) { return r >= 0.0f && r < 1.0f; }));
}

// The product's source seeds from the time of day its clock gives: the same moment on any day
// gives the same sequence, another moment another one.
TEST(TimeOfDayRandomSourceTest, SeedsFromTheClocksTimeOfDay) {
    using namespace std::chrono;
    const TimePoint morning = sys_days{2026y / March / 5} + hours{9} + milliseconds{30'250};
    const auto sequence = [](TimePoint at) {
        auto source = MakeTimeOfDayRandomSource(FixedClock(at));
        std::vector<float> values;
        for (int i = 0; i < 5; ++i) values.push_back(source->Next());
        return values;
    };
    EXPECT_EQ(sequence(morning), sequence(morning + days{400}));
    EXPECT_NE(sequence(morning), sequence(morning + seconds{1}));

    // Reseed reads the clock again at every click.
    TimePoint now = morning;
    // The clock reads now by reference, so changing now before Reseed changes the seed.
    auto source = MakeTimeOfDayRandomSource([&] { return now; });
    now = morning + seconds{1};
    source->Reseed();
    std::vector<float> values;
    for (int i = 0; i < 5; ++i) values.push_back(source->Next());
    EXPECT_EQ(values, sequence(morning + seconds{1}));
}

TEST(ClockTest, TodayIsTheUtcDayOfTheClock) {
    using namespace std::chrono;
    const TimePoint beforeMidnight = sys_days{2028y / February / 29} + hours{23} + minutes{59} + seconds{59};
    // The last second of the leap day 2028-02-29 is still that day, and one second later it is
    // March 1.
    EXPECT_EQ(Today(FixedClock(beforeMidnight)), 2028y / February / 29);
    EXPECT_EQ(Today(FixedClock(beforeMidnight + seconds{1})), 2028y / March / 1);
}

}  // namespace
}  // namespace tesseron

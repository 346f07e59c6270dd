// The gaps, pairs and positions statistics against plain per-definition versions on random
// histories, and a few hand-made windows that show the edges.

#include "analysis/core/DelimitedText.h"
#include "analysis/core/NumberGaps.h"
#include "analysis/core/NumberPairs.h"
#include "analysis/core/NumberPositions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <sstream>
#include <tuple>

namespace tesseron {
namespace {

// The values are narrowed to std::int16_t. The random rounds stay between 1 and 60.
CurrentGame Game(int from, int match) {
    CurrentGame game;
    game.from = static_cast<std::int16_t>(from);
    game.match = static_cast<std::int16_t>(match);
    return game;
}

std::vector<DrawRecord> Drawings(const std::vector<std::string>& results) {
    std::vector<DrawRecord> drawings;
    for (std::size_t index = 0; index < results.size(); ++index) {
        // Labels are "1", "2", … in list order, and every drawing has the bonuses "07" and "08".
        // The numbers never drawn in the main results check that bonuses are ignored.
        drawings.push_back({1, std::to_string(index + 1), results[index], "07", "08"});
    }
    return drawings;
}

// ---- the definitions, written out as plainly as they read ----

// The items of a result text as written, smallest first; the places are the first `match`.
std::vector<int> SortedItems(const std::string& result) {
    // Reading stops at the first item that is not an integer.
    std::istringstream in(result);
    std::vector<int> items;
    for (int item; in >> item;) items.push_back(item);
    std::sort(items.begin(), items.end());
    return items;
}

std::vector<int> MainNumbers(const DrawRecord& drawing, const CurrentGame& game) {
    std::vector<int> items = SortedItems(drawing.result);
    // Only the smallest `match` items are kept. For example, "30 10 20" with a match of 2 gives 10
    // 20.
    if (items.size() > static_cast<std::size_t>(game.match)) items.resize(static_cast<std::size_t>(game.match));
    return items;
}

// Each drawing's main numbers, read once: the definitions below only look them up.
using Window = std::vector<std::vector<int>>;

Window Read(const std::vector<DrawRecord>& drawings, const CurrentGame& game) {
    Window window;
    for (const DrawRecord& drawing : drawings) window.push_back(MainNumbers(drawing, game));
    return window;
}

// A repeated number in a drawing still counts once here.
bool Holds(const std::vector<int>& numbers, int number) {
    return std::find(numbers.begin(), numbers.end(), number) != numbers.end();
}

// The window is oldest first. A miss extends the run and a hit resets it, so the run left at the
// end is the current gap. Worked example for 4 in "1 3", "3 5", "3 4", "3 5", "2 3": two misses, a
// hit, then two misses give current 2 and longest 2.
std::vector<std::tuple<int, int, int, int>> GapsByDefinition(const Window& window, const CurrentGame& game) {
    std::vector<std::tuple<int, int, int, int>> lines;
    for (int number = 1; number <= game.from; ++number) {
        int times = 0;
        int run = 0;
        int longest = 0;
        for (const std::vector<int>& drawing : window) {
            if (Holds(drawing, number)) {
                ++times;
                run = 0;
            } else {
                longest = std::max(longest, ++run);
            }
        }
        lines.emplace_back(number, times, run, longest);  // the run still open is the current gap
    }
    return lines;
}

std::vector<NumberPair> PairsByDefinition(const Window& window, const CurrentGame& game) {
    std::vector<NumberPair> pairs;
    // b starts at a + 1, so there are no self pairs. Only pairs drawn together at least once are
    // listed.
    for (int a = 1; a <= game.from; ++a) {
        for (int b = a + 1; b <= game.from; ++b) {
            int count = 0;
            for (const std::vector<int>& drawing : window) count += Holds(drawing, a) && Holds(drawing, b);
            if (count > 0) pairs.push_back({a, b, count});
        }
    }
    // Pairs are ordered by count descending. Ties are listed by first number, then second.
    std::sort(pairs.begin(), pairs.end(), [](const NumberPair& l, const NumberPair& r) {
        return std::tuple(-l.count, l.first, l.second) < std::tuple(-r.count, r.first, r.second);
    });
    return pairs;
}

std::vector<PlaceCount> PositionsByDefinition(const Window& window, const CurrentGame& game) {
    std::vector<PlaceCount> occurring;
    for (int place = 1; place <= game.match; ++place) {
        for (int number = 1; number <= game.from; ++number) {
            int count = 0;
            for (const std::vector<int>& numbers : window) {
                // A drawing shorter than the place contributes nothing there. Numbers outside
                // 1..from are not counted, even when sorting puts them in a place.
                count += numbers.size() >= static_cast<std::size_t>(place) &&
                         numbers[static_cast<std::size_t>(place - 1)] == number;
            }
            if (count > 0) occurring.push_back({place, number, count});
        }
    }
    return occurring;
}

// A drawing as stored: mostly `match` distinct numbers, sometimes short, with a number beyond
// the pool, a zero or a number twice, as hand-typed or imported histories can hold.
std::string RandomResult(std::mt19937& random, const CurrentGame& game) {
    // A shuffled pool gives `match` distinct numbers. Cases 0 to 3 each spoil one drawing in ten,
    // and the other six in ten stay as drawn.
    std::vector<int> pool(static_cast<std::size_t>(game.from));
    for (int number = 1; number <= game.from; ++number) pool[static_cast<std::size_t>(number - 1)] = number;
    std::shuffle(pool.begin(), pool.end(), random);
    std::vector<int> numbers(pool.begin(), pool.begin() + game.match);
    switch (std::uniform_int_distribution<int>(0, 9)(random)) {
        case 0: numbers.pop_back(); break;
        // This replaces the last number with one 1 to 30 past the pool.
        case 1: numbers.back() = game.from + 1 + static_cast<int>(random() % 30); break;
        case 2: numbers.front() = 0; break;
        case 3:
            if (numbers.size() > 1) numbers[1] = numbers[0];
            break;
        default: break;
    }
    std::string text;
    // Two spaces separate the numbers, so the parsers must allow runs of whitespace.
    for (const int number : numbers) text += (text.empty() ? "" : "  ") + std::to_string(number);
    return text;
}

TEST(NumberStatisticsTest, AgreeWithTheDefinitionsOnRandomHistories) {
    // The fixed seed repeats the same 300 histories on every run.
    std::mt19937 random(20261213);
    for (int round = 0; round < 300; ++round) {
        const int from = std::uniform_int_distribution<int>(5, 60)(random);
        // match is at most from - 1, so at least one number is always left out of a drawing.
        const int match = std::uniform_int_distribution<int>(1, std::min(7, from - 1))(random);
        const CurrentGame game = Game(from, match);
        // Histories of 0 to 40 drawings include the empty one.
        std::vector<std::string> results(static_cast<std::size_t>(std::uniform_int_distribution<int>(0, 40)(random)));
        for (std::string& result : results) result = RandomResult(random, game);
        // The newest `limit` drawings, all of them when the history is shorter.
        const std::size_t limit = std::uniform_int_distribution<std::size_t>(1, 60)(random);
        std::vector<DrawRecord> window = Drawings(results);
        // The newest drawings sit at the end, so the oldest are erased until `limit` remain.
        if (window.size() > limit) window.erase(window.begin(), window.end() - static_cast<long>(limit));
        SCOPED_TRACE(::testing::Message()
                     << "round " << round << ", " << match << " of " << from << ", " << window.size() << " drawings");

        std::vector<std::tuple<int, int, int, int>> gaps;
        for (const NumberGap& gap : NumberGaps(window, game)) {
            gaps.emplace_back(gap.number, gap.timesDrawn, gap.currentGap, gap.longestGap);
        }
        const Window read = Read(window, game);
        EXPECT_EQ(gaps, GapsByDefinition(read, game));
        EXPECT_EQ(StrongestPairs(NumberPairs(window, game)), PairsByDefinition(read, game));
        EXPECT_EQ(OccurringPlaces(NumberPositions(window, game)), PositionsByDefinition(read, game));
    }
}

TEST(NumberGapsTest, EdgesOfTheWindowAndNumbersNeverDrawn) {
    // Five drawings of 2 of 9: 1 only in the oldest, 2 only in the newest, 3 in all, 4 in the
    // middle, 9 never.
    const std::vector<DrawRecord> window = Drawings({"1 3", "3 5", "3 4", "3 5", "2 3"});
    // In a 2-of-9 game, number 1 appears only in the oldest drawing, so both its gaps are 4.
    // Number 9 never appears, so both of its gaps span all 5 drawings.
    const auto gaps = NumberGaps(window, Game(9, 2));
    ASSERT_EQ(gaps.size(), 9u);
    const struct {
        int number, times, current, longest;
    } expected[] = {{1, 1, 4, 4}, {2, 1, 0, 4}, {3, 5, 0, 0}, {4, 1, 2, 2}, {5, 2, 1, 1}, {9, 0, 5, 5}};
    for (const auto& e : expected) {
        const NumberGap& gap = gaps[static_cast<std::size_t>(e.number - 1)];
        EXPECT_EQ(gap.number, e.number);
        EXPECT_EQ(gap.timesDrawn, e.times) << e.number;
        EXPECT_EQ(gap.currentGap, e.current) << e.number;
        EXPECT_EQ(gap.longestGap, e.longest) << e.number;
    }
    // The second largest current gap is 5 (6 to 9 never came), so only those and not 1 (4) are
    // marked; the bonus numbers 7 and 8 of every drawing do not count.
    for (const NumberGap& gap : gaps) EXPECT_EQ(gap.longestAbsent, gap.number >= 6) << gap.number;

    for (const NumberGap& gap : NumberGaps({}, Game(9, 2))) {
        // An empty window gives all zeros, not a gap as long as the pool.
        EXPECT_EQ(std::tie(gap.timesDrawn, gap.currentGap, gap.longestGap), std::tuple(0, 0, 0));
        EXPECT_FALSE(gap.longestAbsent) << "nothing is absent from an empty window";
    }
}

TEST(NumberPairsTest, GridIsSymmetricAndTiesListInNumberOrder) {
    // "3 4 60" still counts the pair 3 and 4, which makes it 2. The 60 is ignored.
    const PairCounts counts = NumberPairs(Drawings({"1 2 3", "1 2 4", "3 4 5", "3 4 60"}), Game(5, 3));
    EXPECT_EQ(counts.Count(1, 2), 2);
    EXPECT_EQ(counts.Count(2, 1), 2);
    EXPECT_EQ(counts.Count(3, 3), 0);
    EXPECT_EQ(counts.Largest(), 2);
    EXPECT_EQ(counts.Count(4, 60), 0) << "60 lies outside the pool of 5";
    const std::vector<NumberPair> expected{{1, 2, 2}, {3, 4, 2}, {1, 3, 1}, {1, 4, 1},
                                           {2, 3, 1}, {2, 4, 1}, {3, 5, 1}, {4, 5, 1}};
    // The six pairs drawn once follow the two pairs drawn twice, in number order.
    EXPECT_EQ(StrongestPairs(counts), expected);
}

TEST(NumberPositionsTest, PlacesFollowTheSortedDrawing) {
    // Places follow sorted order. "30 10 20" counts as 10 20 30, and "10 5" fills only places 1
    // and 2.
    const PositionCounts counts = NumberPositions(Drawings({"30 10 20", "10 5", "5 10 20"}), Game(49, 3));
    const std::vector<PlaceCount> expected{{1, 5, 2}, {1, 10, 1}, {2, 10, 2}, {2, 20, 1}, {3, 20, 1}, {3, 30, 1}};
    EXPECT_EQ(OccurringPlaces(counts), expected);
    // Place 4 is past the match count of 3, so it is always 0.
    EXPECT_EQ(counts.Count(4, 30), 0);
}

TEST(DelimitedTextTest, CellsThatWouldSplitAreQuotedOrBlanked) {
    // In tab-separated text, tabs and newlines inside a cell become spaces and the line ends with
    // LF. Comma-separated text quotes cells holding a comma or quote, doubles the quotes, and ends
    // the line with CRLF.
    EXPECT_EQ(TabSeparatedLine({"07", "a\tb", "x\ny"}), "07\ta b\tx y\n");
    EXPECT_EQ(CommaSeparatedLine({"07", "1,2", "say \"hi\"", ""}), "07,\"1,2\",\"say \"\"hi\"\"\",\r\n");
}

}  // namespace
}  // namespace tesseron

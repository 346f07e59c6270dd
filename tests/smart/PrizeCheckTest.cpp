#include "SmartReference.h"
#include "smart/core/PrizeCheck.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numeric>
#include <optional>
#include <random>

namespace tesseron {
namespace {

std::string Key(std::string_view key) { return "<" + std::string(key) + ">"; }

using Numbers = std::vector<std::int16_t>;

TEST(PrizeCheckTest, HitsOfSingleLines) {
    const Numbers drawn{3, 11, 17, 25, 33, 41};
    struct Case {
        const char* line;
        int hits;
    };
    for (const Case& c : {Case{"(1) 03 11 20 25 40 41", 4}, Case{"03 11 20 25 40 41", 4}, Case{"  (7)  03  11 ", 2},
                          Case{"(1) 03 03 20 21 22 23", 2}, Case{"(1) 01 02 03 04 05 06+11 17", 1},
                          Case{"(1) 11+17", 1}, Case{"", 0}, Case{"(2)", 0}, Case{"x3 11", 1}}) {
        EXPECT_EQ(TicketHits(c.line, drawn), c.hits) << c.line;
        EXPECT_EQ(reference::PrizeHits(c.line, drawn), c.hits) << c.line;
    }
    // An empty box of the drawing (0) meets the empty ticket text, as the plain reading does.
    EXPECT_EQ(TicketHits("", Numbers{0, 5}), 1);
    EXPECT_EQ(PrizeLine("(1) 03 11 20 25 40 41", 4, "<message31>", "<message26>"),
              "(1) 03 11 20 25 40 41   <message31> 4 <message26>");
}

// The store reads the lines the save commands write into number masks while it loads; every
// line near that form, and the edges of the masks, must count as the general reading does.
TEST(PrizeCheckTest, LoadedLinesCountAsTheGeneralReading) {
    const Numbers drawn{0, 3, 11, 62, 62, 63};
    const char* lines[] = {"(1) 03 11 20 25 40 62",
                           "(12345678) 03 11 62",
                           "(123456789) 03 11 62",
                           "(1) 62 63 00",
                           "(1) 03 03 11",
                           "(1) 03 11 ",
                           "(1)  03 11",
                           "(1) 3 11",
                           "(1) 003 11",
                           "(1) 03 11+62",
                           "(1) 03+",
                           "(1)",
                           "",
                           "()",
                           "(x) 03",
                           " (1) 03 11",
                           "03 11 62",
                           "(1) 01 02 03 04 05 06 07 08 11",
                           "(1) 01 02 03 04 05 06 07 11",
                           "(1) 99 11",
                           "(1) 03\t11",
                           "(1) 03 11\r",
                           "(1) 03 1",
                           "(1) 03 11 6",
                           "(1) 03\r 11",
                           "(1) 03 :1",
                           "(1) 03 /1",
                           "(1) 11 03 11",
                           "(1) 62 03 11 00 01 02 04 05",
                           "(1)\r",
                           "(1) 03 11\r\r"};
    std::string text;
    for (const char* line : lines) text += std::string(line) + "\r\n";
    for (const bool lastLineEnd : {true, false}) {
        const TicketStore store = TicketStore::FromText(lastLineEnd ? text : text.substr(0, text.size() - 2));
        ASSERT_EQ(store.Count(), std::size(lines));
        const auto outcome = CheckTickets(store, drawn);
        ASSERT_TRUE(outcome.has_value());
        for (std::size_t l = 0; l < std::size(lines); ++l) {
            EXPECT_EQ(outcome->Hits(store, l), static_cast<std::uint32_t>(reference::PrizeHits(lines[l], drawn)))
                << lines[l];
        }
    }
}

TEST(PrizeCheckTest, SummaryLinesFollowMatch) {
    std::array<std::int64_t, 8> tallies{10, 11, 12, 13, 14, 15, 16, 17};
    EXPECT_EQ(PrizeSummary(Numbers{3, 11, 17, 25, 33, 41}, 6, tallies, Key),
              "<message5>3 11 17 25 33 41 \r\n"
              "\r\n<message6> 16 <message9>\r\n<message7> 15 <message9>\r\n<message8> 14 <message9>\r\n"
              "\r\n<message10> 13 <message9>\r\n<message11> 12 <message9>\r\n<message12> 11 <message9>\r\n"
              "<message13> 10 <message9>");
    EXPECT_EQ(PrizeSummary(Numbers{5, 0, 9, 12}, 4, tallies, Key),
              "<message5>5  9 12 \r\n"
              "\r\n<message8> 14 <message9>\r\n"
              "\r\n<message10> 13 <message9>\r\n<message11> 12 <message9>\r\n<message12> 11 <message9>\r\n"
              "<message13> 10 <message9>");
    const std::string seven = PrizeSummary(Numbers{1, 2, 3, 4, 5, 6, 7}, 7, tallies, Key);
    EXPECT_NE(seven.find("\r\n\r\n<message77> 17 <message9>\r\n<message6> 16"), std::string::npos);
    EXPECT_EQ(PrizeSummary(Numbers{1, 2, 3, 4, 5}, 5, tallies, Key).find("<message6>"), std::string::npos);
}

TEST(TicketStoreTest, KeepsTrimmedLinesInOrderWithEmptyOnes) {
    const TicketStore store = TicketStore::FromText("  (1) 01 02  \r\n\r\n(2) 03\n04 05");
    ASSERT_EQ(store.Count(), 4u);
    EXPECT_EQ(store.Line(0), "(1) 01 02");
    EXPECT_EQ(store.Line(1), "");
    EXPECT_EQ(store.Line(2), "(2) 03");
    EXPECT_EQ(store.Line(3), "04 05");
    EXPECT_EQ(TicketStore::FromText("a\r\n").Count(), 1u);
    EXPECT_EQ(TicketStore::FromText("").Count(), 0u);
    EXPECT_FALSE(TicketStore::Load("/nonexistent/tickets.txt").has_value());
}

// A ticket file of `lines` plain lines (several pages), and where each line starts.
struct TicketFile {
    std::filesystem::path path;
    std::string text;
    std::vector<std::size_t> starts;  // each line's first byte, then the text's size

    TicketFile(const std::string& name, int lines) {
        path = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()) + ".txt");
        std::mt19937 random(7);
        for (int l = 0; l < lines; ++l) {
            starts.push_back(text.size());
            text += "(" + std::to_string(l + 1) + ")";
            for (int n = 0; n < 6; ++n) text += " " + TwoDigit(1 + random() % 49);  // repeats make odd lines too
            text += l % 5 == 0 ? "\n" : "\r\n";
        }
        starts.push_back(text.size());
        std::ofstream(path, std::ios::binary) << text;
    }
    ~TicketFile() { std::filesystem::remove(path); }
};

// The store keeps no copy of the file: a line on screen is read from the file again, and a
// file shortened since the load shows what it still has; the check needs only the masks and
// the irregular lines it kept, so its hits stay those of the file as loaded.
TEST(TicketStoreTest, KeepsMasksNotTheTextAndReadsShownLinesFromTheFile) {
    const TicketFile file("prize-shortened", 120000);
    const Numbers drawn{3, 11, 17, 25, 33, 41};
    auto store = TicketStore::Load(file.path);
    ASSERT_TRUE(store.has_value());
    ASSERT_EQ(store->Count(), 120000u);
    EXPECT_LT(store->MemoryBytes(), file.text.size());
    const auto before = CheckTickets(*store, drawn);
    ASSERT_TRUE(before.has_value());
    int irregular = 0;
    for (std::size_t l = 0; l < store->Count(); ++l) {
        std::string expected = file.text.substr(file.starts[l], file.starts[l + 1] - file.starts[l]);
        expected.erase(expected.find_first_of("\r\n"));
        ASSERT_EQ(store->Line(l), expected) << "line " << l;
        ASSERT_EQ(before->Hits(*store, l), static_cast<std::uint32_t>(reference::PrizeHits(expected, drawn)))
            << "line " << l;
        irregular += store->NumberMask(l) == TicketStore::kIrregularLine ? 1 : 0;
    }
    EXPECT_GT(irregular, 0);  // lines with a repeated number are checked from their kept text

    const std::size_t newSize = file.starts[70000] + 5;
    std::filesystem::resize_file(file.path, newSize);
    EXPECT_EQ(store->Line(69999),
              TicketLineText(
                  std::string_view(file.text).substr(file.starts[69999], file.starts[70000] - file.starts[69999])));
    EXPECT_EQ(store->Line(70000), file.text.substr(file.starts[70000], 5));
    EXPECT_EQ(store->Line(70001), "");
    const auto after = CheckTickets(*store, drawn);
    ASSERT_TRUE(after.has_value());
    for (std::size_t l = 0; l < store->Count(); ++l)
        ASSERT_EQ(after->Hits(*store, l), before->Hits(*store, l)) << "line " << l;
    EXPECT_EQ(after->tallies, before->tallies);
}

// A file shortened while it is read is a failed read, whether the store loads it or the
// command line checks it: never lines of zero bytes, never a short list passed off as whole.
TEST(TicketStoreTest, FileShortenedWhileReadFailsTheRead) {
    const TicketFile file("prize-shrinking", 400000);  // several pieces of the read
    ASSERT_GT(file.text.size(), std::size_t{8} << 20);
    for (const bool streamed : {false, true}) {
        std::ofstream(file.path, std::ios::binary) << file.text;
        TicketStoreControl control;
        bool shortened = false;
        control.progress = [&](std::int64_t, std::int64_t) {
            if (!std::exchange(shortened, true)) std::filesystem::resize_file(file.path, file.starts[300000] + 7);
        };
        std::string error;
        if (streamed) {
            std::size_t lines = 0;
            const auto tallies = CheckTicketFile(
                file.path, Numbers{3, 11},
                [&](std::string_view line, std::uint32_t) {
                    ASSERT_EQ(line.find('\0'), std::string_view::npos);
                    ASSERT_EQ(line, TicketLineText(std::string_view(file.text).substr(file.starts[lines],
                                                                                      file.starts[lines + 1] -
                                                                                          file.starts[lines])));
                    ++lines;
                },
                control);
            ASSERT_FALSE(tallies.has_value());
            error = tallies.error().message;
            EXPECT_LT(lines, 300001u);
        } else {
            const auto store = TicketStore::Load(file.path, control);
            ASSERT_FALSE(store.has_value());
            EXPECT_FALSE(store.error().cancelled);
            error = store.error().message;
        }
        ASSERT_TRUE(shortened);
        EXPECT_NE(error.find("shortened"), std::string::npos) << error;
    }
}

// Only regular files are read; a FIFO is refused at once instead of waiting for a writer.
TEST(TicketStoreTest, RefusesWhatIsNotARegularFile) {
    const auto fifo = std::filesystem::temp_directory_path() / ("prize-fifo-" + std::to_string(::getpid()));
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const auto& path :
         {fifo, std::filesystem::temp_directory_path(), std::filesystem::path("/nonexistent/tickets.txt")}) {
        const auto store = TicketStore::Load(path);
        ASSERT_FALSE(store.has_value()) << path;
        EXPECT_FALSE(store.error().cancelled);
        EXPECT_FALSE(CheckTicketFile(path, Numbers{1}, [](std::string_view, std::uint32_t) {}).has_value()) << path;
    }
    std::filesystem::remove(fifo);
}

// Hits are counted past 16 bits: a line that holds a drawn number 70,000 times has 70,000.
TEST(PrizeCheckTest, HitCountsDoNotWrapAt65536) {
    std::string line = "(1)";
    for (int i = 0; i < 70000; ++i) line += " 03";
    const std::string text = "(1) 03 11\r\n" + line + "\r\n";
    const Numbers drawn{3, 11, 17, 25, 33, 41};
    EXPECT_EQ(TicketHits(line, drawn), 70000u);
    const TicketStore store = TicketStore::FromText(text);
    const auto outcome = CheckTickets(store, drawn);
    ASSERT_TRUE(outcome.has_value());
    EXPECT_EQ(outcome->Hits(store, 0), 2u);
    EXPECT_EQ(outcome->Hits(store, 1), 70000u);
    EXPECT_EQ(outcome->tallies[2], 1);
    EXPECT_EQ(std::accumulate(outcome->tallies.begin(), outcome->tallies.end(), std::int64_t{0}),
              1);  // 70,000 is not tallied
    EXPECT_EQ(PrizeLine("x", 70000, "hit", "numbers"), "x   hit 70000 numbers");
}

// Loads that stop early give no store, and a store moved onto another one takes its lines.
TEST(TicketStoreTest, CancelledLoadsAndMovesKeepTheRightText) {
    const TicketFile first("prize-first", 50000);
    const TicketFile second("prize-second", 3);
    std::atomic<bool> cancel{true};
    TicketStoreControl control;
    control.cancel = &cancel;
    const auto cancelled = TicketStore::Load(first.path, control);
    ASSERT_FALSE(cancelled.has_value());
    EXPECT_TRUE(cancelled.error().cancelled);
    auto store = TicketStore::Load(first.path);
    ASSERT_TRUE(store.has_value());
    ASSERT_EQ(store->Count(), 50000u);
    for (int load = 0; load < 100; ++load) {
        auto other = TicketStore::Load(second.path);
        ASSERT_TRUE(other.has_value());
        *store = std::move(*other);
    }
    ASSERT_EQ(store->Count(), 3u);
    EXPECT_EQ(store->Line(2), second.text.substr(second.starts[2], second.starts[3] - second.starts[2] - 2));
}

// A line's bonus hits: the drawing's bonus numbers in its bonus part when it has one (a
// separate bonus pool), else among its own numbers (a bonus ball from the main pool).
TEST(PrizeCheckTest, BonusHitsComeFromTheBonusPartOrTheTicketsNumbers) {
    const PrizeDrawing bonus(Numbers{7});
    struct Case {
        const char* line;
        std::uint32_t bonusHits;
    };
    for (const Case& c :
         {Case{"(1) 01 02 03 04 05 07", 1}, Case{"(1) 01 02 03 04 05 06", 0}, Case{"(1) 01 02 03 04 05 06+07", 1},
          Case{"(1) 01 02 03 04 05 07+08", 0}, Case{"(1) 01 02 03 04 05 07+", 0},
          Case{"(1) 01 02 03 04 05 06+08 07", 1}, Case{"07 07", 2}, Case{"(1) 99 07", 1}, Case{"", 0}}) {
        const std::uint64_t mask = TicketLineMask(c.line);
        EXPECT_EQ(TicketBonusHits(c.line, mask, bonus), c.bonusHits) << c.line;
        EXPECT_EQ(TicketBonusHits(c.line, kIrregularLine, bonus), c.bonusHits) << c.line;
    }
    EXPECT_EQ(TicketBonusHits("(1) 07", TicketLineMask("(1) 07"), PrizeDrawing()), 0u);
}

// 5 + bonus is told from 5: the bonus tallies count, per hit count, the lines that also hit
// a bonus number; the main tallies stay as the check without bonus gives them. A box read as
// 0 is no bonus number.
TEST(PrizeCheckTest, BonusTalliesBesideTheMainTallies) {
    const Numbers drawn{3, 11, 17, 25, 33, 41};
    const TicketStore store = TicketStore::FromText(
        "(1) 03 11 17 25 33 07\r\n"
        "(2) 03 11 17 25 33 40\r\n"
        "(3) 03 11 17 25 33 41\r\n"
        "(4) 01 02 04 05 06 07\r\n"
        "(5) 03 11 17 25 40 42+07\r\n");
    const auto withBonus = CheckTicketsWithBonus(store, drawn, Numbers{7, 0});
    const auto without = CheckTickets(store, drawn);
    ASSERT_TRUE(withBonus && without);
    EXPECT_EQ(withBonus->tallies, without->tallies);
    EXPECT_EQ(withBonus->tallies, (PrizeTallies{1, 0, 0, 0, 1, 2, 1, 0}));
    EXPECT_EQ(withBonus->bonusTallies, (PrizeTallies{1, 0, 0, 0, 1, 1, 0, 0}));
    EXPECT_EQ(without->bonusTallies, PrizeTallies{});
    EXPECT_EQ(withBonus->BonusHits(store, 0), 1u);
    EXPECT_EQ(withBonus->BonusHits(store, 1), 0u);
    const auto zeroOnly = CheckTicketsWithBonus(store, drawn, Numbers{0});
    ASSERT_TRUE(zeroOnly);
    EXPECT_FALSE(zeroOnly->HasBonus());
    EXPECT_EQ(zeroOnly->bonusTallies, PrizeTallies{});
}

// The views of a result (winners only, most hits first) and its save, on a loaded file across
// several read chunks, against a plain sort of the per-line figures.
TEST(PrizeCheckTest, RowsOfAViewAndTheirSave) {
    std::mt19937 random(11);
    const auto file = std::filesystem::temp_directory_path() / ("prize-rows-" + std::to_string(::getpid()) + ".txt");
    const auto saved = file.string() + ".out";
    std::string text;
    const int lineCount = 150000;
    for (int l = 0; l < lineCount; ++l) {
        text += "(" + std::to_string(l + 1) + ")";
        for (int item = 0; item < 6; ++item) text += " " + TwoDigit(1 + random() % 20);
        if (l % 5 == 0) text += "+" + TwoDigit(1 + random() % 20);
        text += "\r\n";
    }
    std::ofstream(file, std::ios::binary) << text;
    const auto store = TicketStore::Load(file);
    ASSERT_TRUE(store.has_value());
    const Numbers drawn{1, 2, 3, 4, 5, 6};
    const auto outcome = CheckTicketsWithBonus(*store, drawn, Numbers{7});
    ASSERT_TRUE(outcome.has_value());
    struct Figures {
        std::uint32_t line, hits, bonus;
    };
    std::vector<Figures> all;
    for (std::size_t l = 0; l < store->Count(); ++l) {
        all.push_back({static_cast<std::uint32_t>(l), outcome->Hits(*store, l), outcome->BonusHits(*store, l)});
    }
    for (const PrizeRowChoice choice : {PrizeRowChoice{0, false}, PrizeRowChoice{3, false}, PrizeRowChoice{0, true},
                                        PrizeRowChoice{2, true}, PrizeRowChoice{7, true}}) {
        std::vector<Figures> expected;
        for (const Figures& f : all) {
            if (f.hits >= static_cast<std::uint32_t>(choice.leastHits)) expected.push_back(f);
        }
        if (choice.mostHitsFirst) {
            std::stable_sort(expected.begin(), expected.end(), [](const Figures& a, const Figures& b) {
                return std::pair(a.hits, a.bonus > 0) > std::pair(b.hits, b.bonus > 0);
            });
        }
        const auto rows = PrizeRows(*store, *outcome, choice);
        ASSERT_TRUE(rows.has_value());
        ASSERT_EQ(rows->size(), expected.size()) << choice.leastHits;
        for (std::size_t row = 0; row < expected.size(); ++row) ASSERT_EQ((*rows)[row], expected[row].line) << row;
    }

    // The save writes the rows shown, in their order, each line as the caller words it.
    const auto rows = PrizeRows(*store, *outcome, {4, true});
    ASSERT_TRUE(rows.has_value());
    ASSERT_FALSE(rows->empty());
    const auto words = [](const PrizeLineHits& line) {
        return std::string(line.text) + " | " + std::to_string(line.hits) + (line.bonusHits > 0 ? " +b" : "");
    };
    ASSERT_TRUE(SavePrizeRows(saved, *store, *outcome, *rows, words).has_value());
    std::string expected;
    for (std::uint32_t row : *rows) {
        expected += store->Line(row) + " | " + std::to_string(outcome->Hits(*store, row)) +
                    (outcome->BonusHits(*store, row) > 0 ? " +b" : "") + "\r\n";
    }
    std::ifstream in(saved, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, expected);

    // A cancelled save leaves the file it would have replaced as it was.
    const std::atomic<bool> cancel{true};
    FilterControl control;
    control.cancel = &cancel;
    const auto allRows = PrizeRows(*store, *outcome, {});
    ASSERT_TRUE(allRows.has_value());
    const auto cancelled = SavePrizeRows(saved, *store, *outcome, *allRows, words, control);
    ASSERT_FALSE(cancelled.has_value());
    std::ifstream again(saved, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>()), expected);
    EXPECT_FALSE(PrizeRows(*store, *outcome, {}, control).has_value());
    std::filesystem::remove(file);
    std::filesystem::remove(saved);
}

// The fast check against the definition on random files with odd lines, read through the
// file loader with lines cut across its read chunks.
TEST(PrizeCheckTest, AgreesWithTheDefinitionOnRandomFiles) {
    std::mt19937 random(5);
    const auto file = std::filesystem::temp_directory_path() / ("prize-" + std::to_string(::getpid()) + ".txt");
    int withHits = 0;
    for (int run = 0; run < 20; ++run) {
        std::string text;
        std::vector<std::string> lines;
        const int lineCount = 1 + static_cast<int>(random() % (run == 0 ? 90000 : 400));
        for (int l = 0; l < lineCount; ++l) {
            std::string line = random() % 3 ? "(" + std::to_string(l + 1) + ") " : std::string(random() % 3, ' ');
            const int items = static_cast<int>(random() % 9);
            for (int item = 0; item < items; ++item) {
                const auto kind = random() % 16;
                line += kind == 0 ? std::string("7x") : TwoDigit(kind == 1 ? random() % 100 : 1 + random() % 49);
                line += random() % 9 ? " " : "  ";
            }
            if (random() % 6 == 0) line += "+" + TwoDigit(random() % 49);
            lines.push_back(line);
            text += line + (random() % 4 ? "\r\n" : "\n");
        }
        std::ofstream(file, std::ios::binary) << text;
        const auto store = TicketStore::Load(file);
        ASSERT_TRUE(store.has_value());
        ASSERT_EQ(store->Count(), lines.size());
        const int match = 4 + static_cast<int>(random() % 4);
        Numbers drawn(static_cast<std::size_t>(match));
        for (auto& number : drawn) number = static_cast<std::int16_t>(random() % 50);
        FilterControl control;
        control.threads = 1 + static_cast<int>(random() % 3);
        const auto outcome = CheckTickets(*store, drawn, control);
        ASSERT_TRUE(outcome.has_value());
        std::array<std::int64_t, 8> tallies{};
        for (std::size_t l = 0; l < lines.size(); ++l) {
            const int expected = reference::PrizeHits(lines[l], drawn);
            ASSERT_EQ(outcome->Hits(*store, l), static_cast<std::uint32_t>(expected))
                << "run " << run << " line " << lines[l];
            if (expected < 8) ++tallies[static_cast<std::size_t>(expected)];
            withHits += expected >= 2 ? 1 : 0;
        }
        EXPECT_EQ(outcome->tallies, tallies);
        std::size_t streamed = 0;
        const auto streamedTallies = CheckTicketFile(file, drawn, [&](std::string_view line, std::uint32_t hits) {
            ASSERT_LT(streamed, lines.size());
            ASSERT_EQ(line, store->Line(streamed));
            ASSERT_EQ(hits, outcome->Hits(*store, streamed)) << "run " << run << " line " << line;
            ++streamed;
        });
        ASSERT_TRUE(streamedTallies.has_value());
        EXPECT_EQ(streamed, lines.size());
        EXPECT_EQ(*streamedTallies, tallies);
    }
    std::filesystem::remove(file);
    EXPECT_GT(withHits, 1000);  // lines with several hits were among the cases
}

}  // namespace
}  // namespace tesseron

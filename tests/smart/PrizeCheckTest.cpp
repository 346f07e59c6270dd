#include "SmartReference.h"
#include "smart/core/PrizeCheck.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <sys/mman.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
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
    const char* lines[] = {"(1) 03 11 20 25 40 62", "(12345678) 03 11 62", "(123456789) 03 11 62", "(1) 62 63 00",
                           "(1) 03 03 11", "(1) 03 11 ", "(1)  03 11", "(1) 3 11", "(1) 003 11", "(1) 03 11+62",
                           "(1) 03+", "(1)", "", "()", "(x) 03", " (1) 03 11", "03 11 62", "(1) 01 02 03 04 05 06 07 08 11",
                           "(1) 01 02 03 04 05 06 07 11", "(1) 99 11", "(1) 03\t11", "(1) 03 11\r",
                           "(1) 03 1", "(1) 03 11 6", "(1) 03\r 11", "(1) 03 :1", "(1) 03 /1", "(1) 11 03 11",
                           "(1) 62 03 11 00 01 02 04 05", "(1)\r", "(1) 03 11\r\r"};
    std::string text;
    for (const char* line : lines) text += std::string(line) + "\r\n";
    for (const bool lastLineEnd : {true, false}) {
        const TicketStore store = TicketStore::FromText(lastLineEnd ? text : text.substr(0, text.size() - 2));
        ASSERT_EQ(store.Count(), std::size(lines));
        const auto outcome = CheckTickets(store, drawn);
        ASSERT_TRUE(outcome.has_value());
        for (std::size_t l = 0; l < std::size(lines); ++l) {
            EXPECT_EQ(outcome->hits[l], reference::PrizeHits(lines[l], drawn)) << lines[l];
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

// Another program shortening a mapped file: the lines past the new end read as zero bytes,
// each as long as it was, their masks stay as read (so do the hits of the lines the masks
// count; the other lines are read again, as zeros), and nothing stops the program.
TEST(TicketStoreTest, MappedFileShortenedUnderneathReadsZerosPastItsEnd) {
    const TicketFile file("prize-shortened", 120000);
    const Numbers drawn{3, 11, 17, 25, 33, 41};
    for (const std::size_t newSize : {file.starts[70000] + 5, file.starts[1], std::size_t{0}}) {
        std::optional<TicketStore> store;
        {
            auto loaded = TicketStore::Load(file.path);
            ASSERT_TRUE(loaded.has_value());
            ASSERT_TRUE(loaded->IsMapped());
            store = std::move(*loaded);  // the mapping stays guarded in its new owner
        }
        ASSERT_EQ(store->Count(), 120000u);
        std::vector<std::uint64_t> masks(store->Count());
        for (std::size_t l = 0; l < masks.size(); ++l) masks[l] = store->NumberMask(l);
        const auto before = CheckTickets(*store, drawn);
        ASSERT_TRUE(before.has_value());

        std::filesystem::resize_file(file.path, newSize);
        const auto after = CheckTickets(*store, drawn);
        ASSERT_TRUE(after.has_value());
        int irregularPastTheEnd = 0;
        for (std::size_t l = 0; l < store->Count(); ++l) {
            const std::size_t start = file.starts[l];
            const std::size_t end = file.starts[l + 1];
            std::string expected = file.text.substr(start, end - start);
            for (std::size_t at = std::max(start, newSize); at < end; ++at) expected[at - start] = '\0';
            if (end <= newSize) expected.erase(expected.find_first_of("\r\n"));
            ASSERT_EQ(store->Line(l), expected) << "line " << l << ", file cut to " << newSize;
            ASSERT_EQ(store->NumberMask(l), masks[l]) << "line " << l;
            const bool irregular = masks[l] == TicketStore::kIrregularLine;
            ASSERT_EQ(after->hits[l], irregular ? reference::PrizeHits(expected, drawn) : before->hits[l]) << "line " << l;
            irregularPastTheEnd += irregular && file.starts[l] >= newSize ? 1 : 0;
        }
        EXPECT_GT(irregularPastTheEnd, 0);
        std::ofstream(file.path, std::ios::binary) << file.text;
    }
}

// A file shortened while it loads ends where its bytes end, as if it had been read that short.
TEST(TicketStoreTest, FileShortenedWhileLoadingEndsWhereItsBytesEnd) {
    const TicketFile file("prize-shrinking", 400000);  // several pieces of the load
    const std::size_t newSize = file.starts[300000] + 7;
    ASSERT_GT(file.text.size(), std::size_t{8} << 20);
    TicketStoreControl control;
    bool shortened = false;
    control.progress = [&](std::int64_t, std::int64_t) {
        if (!std::exchange(shortened, true)) std::filesystem::resize_file(file.path, newSize);
    };
    const auto store = TicketStore::Load(file.path, control);
    ASSERT_TRUE(store.has_value());
    ASSERT_TRUE(shortened);
    const TicketStore expected = TicketStore::FromText(std::string_view(file.text).substr(0, newSize));
    ASSERT_EQ(store->Count(), expected.Count());
    for (std::size_t l = 0; l < expected.Count(); ++l) {
        ASSERT_EQ(store->Line(l), expected.Line(l)) << "line " << l;
        ASSERT_EQ(store->NumberMask(l), expected.NumberMask(l)) << "line " << l;
    }
}

// Pages that read as zeros while the file keeps its size (here: cut and put back at full size
// while it loads) are bytes the load could not read: the load fails as a failed read does.
TEST(TicketStoreTest, FileThatReadsAsZerosWithoutShrinkingFailsToLoad) {
    const TicketFile file("prize-unreadable", 600000);  // three pieces of the load and more
    const std::size_t newSize = file.starts[200000];
    ASSERT_GT(file.text.size(), std::size_t{12} << 20);
    TicketStoreControl control;
    int reports = 0;
    control.progress = [&](std::int64_t, std::int64_t) {
        ++reports;
        if (reports == 1) std::filesystem::resize_file(file.path, newSize);
        if (reports == 2) std::filesystem::resize_file(file.path, file.text.size());
    };
    const auto store = TicketStore::Load(file.path, control);
    ASSERT_GE(reports, 2);
    ASSERT_FALSE(store.has_value());
    EXPECT_FALSE(store.error().cancelled);
    EXPECT_NE(store.error().message.find("cannot be read"), std::string::npos) << store.error().message;
}

// Loads that stop early leave nothing mapped behind, and a store moved onto another one
// gives up its own mapping.
TEST(TicketStoreTest, CancelledLoadsAndMovesKeepTheRightText) {
    const TicketFile first("prize-first", 50000);
    const TicketFile second("prize-second", 3);
    std::atomic<bool> cancel{true};
    TicketStoreControl control;
    control.cancel = &cancel;
    for (int load = 0; load < 100; ++load) {
        const auto cancelled = TicketStore::Load(first.path, control);
        ASSERT_FALSE(cancelled.has_value());
        EXPECT_TRUE(cancelled.error().cancelled);
    }
    auto store = TicketStore::Load(first.path);
    ASSERT_TRUE(store.has_value());
    EXPECT_TRUE(store->IsMapped());  // the cancelled loads gave their guard back
    for (int load = 0; load < 100; ++load) {
        auto other = TicketStore::Load(second.path);
        ASSERT_TRUE(other.has_value());
        ASSERT_TRUE(other->IsMapped());
        *store = std::move(*other);
        EXPECT_FALSE(other->IsMapped());
    }
    ASSERT_EQ(store->Count(), 3u);
    EXPECT_EQ(store->Line(2), second.text.substr(second.starts[2], second.starts[3] - second.starts[2] - 2));
}

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's own handler was there first: it reports the fault and exits.
static bool EndedByTheBusError(int status) { return !(WIFEXITED(status) && WEXITSTATUS(status) == 0); }
#else
static bool EndedByTheBusError(int status) { return WIFSIGNALED(status) && WTERMSIG(status) == SIGBUS; }
#endif

// The guard answers only for the stores' own mappings: a bus error anywhere else still ends
// the program as it would have.
TEST(TicketStoreDeathTest, BusErrorsOutsideTheStoresStillStopTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const TicketFile file("prize-foreign", 2000);
    EXPECT_EXIT(
        {
            const auto store = TicketStore::Load(file.path);  // puts the guard in place
            const int descriptor = ::open(file.path.c_str(), O_RDONLY);
            const auto* mapped = static_cast<const volatile char*>(
                ::mmap(nullptr, file.text.size(), PROT_READ, MAP_PRIVATE, descriptor, 0));
            ::ftruncate(::open(file.path.c_str(), O_WRONLY), 0);
            std::filesystem::remove(file.path);
            std::fprintf(stderr, "%d", mapped[file.text.size() - 1]);
            std::_Exit(store.has_value() ? 0 : 1);
        },
        EndedByTheBusError, "");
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
            ASSERT_EQ(outcome->hits[l], expected) << "run " << run << " line " << lines[l];
            if (expected < 8) ++tallies[static_cast<std::size_t>(expected)];
            withHits += expected >= 2 ? 1 : 0;
        }
        EXPECT_EQ(outcome->tallies, tallies);
    }
    std::filesystem::remove(file);
    EXPECT_GT(withHits, 1000);  // lines with several hits were among the cases
}

}  // namespace
}  // namespace tesseron

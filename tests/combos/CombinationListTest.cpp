/*
 * Checks the combination core. FullCombination fills a CombinationList with every subset of the
 * picks of the asked size, in lexicographic order. ReplaceFiltered narrows the shown rows through
 * a SurvivorSet made of blocks and row offsets, and VisitShown and ShownTicket number the shown
 * rows from 1. Page arithmetic turns a page number, which may be fractional, into a range of up to
 * 1000 tickets and drives the page buttons. TicketLine formats one row with its bonus part, and
 * SaveShownTickets and WriteShownTickets write the shown rows as CR LF lines; a save keeps the
 * earlier file when it fails or is cancelled, and it reports progress.
 */
#include "combos/core/CombinationList.h"
#include "combos/core/FullCombination.h"
#include "combos/core/PageArithmetic.h"
#include "combos/core/TicketFile.h"
#include "combos/core/TicketLine.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace tesseron {
namespace {

// Builds the inclusive range first..last as the 16-bit picks that FullCombination takes.
std::vector<std::int16_t> Numbers(int first, int last) {
    std::vector<std::int16_t> numbers;
    for (int n = first; n <= last; ++n) numbers.push_back(static_cast<std::int16_t>(n));
    return numbers;
}

// Each visited ticket is formatted and followed by '|', so a whole range compares as one string.
// first and last are 1-based ticket numbers.
std::string Lines(const CombinationList& list, std::int64_t first, std::int64_t last, const TicketLineFormat& format) {
    std::string text;
    list.VisitShown(first, last, [&](std::int64_t ticket, const TicketNumbers& numbers) {
        text += TicketLine(ticket, numbers, format) + "|";
    });
    return text;
}

TEST(FullCombinationTest, FillsTheListInLexicographicOrder) {
    CombinationList list;
    const std::vector<std::int16_t> picks{1, 2, 3, 4, 5, 6, 7};
    // This gives C(7,6) = 7 rows. Each row leaves out one pick, the largest first, which is
    // lexicographic order.
    ASSERT_TRUE(FullCombination(list, picks, 6).has_value());
    EXPECT_EQ(list.RawCount(), 7);
    EXPECT_EQ(Lines(list, 1, 7, {6, 0, {}}),
              "(1) 01 02 03 04 05 06|(2) 01 02 03 04 05 07|(3) 01 02 03 04 06 07|(4) 01 02 03 05 06 07|"
              "(5) 01 02 04 05 06 07|(6) 01 03 04 05 06 07|(7) 02 03 04 05 06 07|");

    const std::vector<std::int16_t> eight{3, 8, 11, 20, 31, 40, 44, 49};
    // Filling again replaces the rows: C(8,6) = 28, with the six smallest picks first and the six
    // largest last.
    ASSERT_TRUE(FullCombination(list, eight, 6).has_value());
    EXPECT_EQ(list.RawCount(), 28);
    EXPECT_EQ(TicketLine(1, list.ShownTicket(1), {6, 0, {}}), "(1) 03 08 11 20 31 40");
    EXPECT_EQ(TicketLine(28, list.ShownTicket(28), {6, 0, {}}), "(28) 11 20 31 40 44 49");
}

TEST(FullCombinationTest, EdgeCounts) {
    CombinationList list;
    ASSERT_TRUE(FullCombination(list, Numbers(1, 10), 6).has_value());
    // Every raw row is shown as a filtered set, so the next fill can be seen to clear the filtered
    // state.
    list.ReplaceFiltered(SurvivorSet::Everything(list.RawCount()), true);
    ASSERT_TRUE(list.FilteredShown());

    // Fewer picks than match: only the shown store changes.
    const auto tooFew = FullCombination(list, Numbers(1, 3), 6);
    // Three picks cannot make a six-number row. The result reports filled as false and the filter
    // is dropped, yet the 210 rows of C(10,6) stay.
    ASSERT_TRUE(tooFew.has_value());
    EXPECT_FALSE(tooFew->filled);
    EXPECT_FALSE(list.FilteredShown());
    EXPECT_EQ(list.RawCount(), 210);

    // Exactly match picks: one row.
    EXPECT_EQ(FullCombination(list, Numbers(1, 6), 6)->rawCount, 1);
    // match 3 or 8 with enough picks: the list is emptied.
    EXPECT_EQ(FullCombination(list, Numbers(1, 10), 3)->rawCount, 0);
    // The rows themselves are gone, not just hidden.
    EXPECT_EQ(list.RawCount(), 0);
    EXPECT_EQ(FullCombination(list, Numbers(1, 10), 8)->rawCount, 0);
    // Beyond the 32-bit count: a failure, the list left as it was.
    ASSERT_TRUE(FullCombination(list, Numbers(1, 12), 6).has_value());
    const auto tooMany = FullCombination(list, Numbers(1, 60), 12);
    ASSERT_FALSE(tooMany.has_value());
    EXPECT_EQ(tooMany.error(), FullCombinationFailure::TooManyCombinations);
    EXPECT_EQ(list.RawCount(), 924);
}

TEST(PageArithmeticTest, PageCountsAndPages) {
    const struct {
        std::int64_t count, pages;
    } counts[] = {{0, 0}, {1, 1}, {1000, 1}, {1001, 2}, {2345, 3}, {1000000, 1000}};
    for (const auto& c : counts) EXPECT_EQ(PageCount(c.count), c.pages) << c.count;

    // first is the count of tickets before the page and last is the final ticket shown, so first
    // == last means an empty page. Page 1.5 starts (1.5 - 1) * 1000 = 500 rows in.
    const struct {
        double page;
        std::int64_t count, first, last;
    } pages[] = {
        {3, 2345, 2000, 2345},                           // page 3 shows 2001..2345
        {1, 2345, 0, 1000},      {2, 1001, 1000, 1001},  // page 2 holds ticket 1001 alone
        {1.5, 2345, 500, 1500},                          // a fractional page: 1000 tickets from the rounded first row
        {1.0005, 2345, 0, 1000},                         // 0.5 rounds to the even 0
        {0, 2345, 0, 1000},                              // below 1: page 1
        {-4, 2345, 0, 1000},     {5, 2345, 4000, 4000},  // beyond the list: nothing
    };
    for (const auto& p : pages) {
        const PageTickets tickets = TicketsOnPage(p.page, p.count);
        EXPECT_EQ(tickets.first, p.first) << p.page;
        EXPECT_EQ(tickets.last, p.last) << p.page;
    }
}

TEST(PageArithmeticTest, PageButtons) {
    // NextPage takes the current page and the page count. Neither button moves past an end or away
    // from page 0.
    EXPECT_FALSE(NextPage(3, 3).has_value()) << "Next on the last page";
    EXPECT_FALSE(PreviousPage(1).has_value()) << "Previous on page 1";
    EXPECT_FALSE(PreviousPage(0).has_value());
    EXPECT_FALSE(NextPage(0, 3).has_value());
    EXPECT_FALSE(GoToPage(0, 3).has_value()) << "0 or no number in the box";
    EXPECT_EQ(NextPage(2, 3)->page, 3);
    EXPECT_EQ(*NextPage(2, 3)->boxValue, 3);
    EXPECT_EQ(PreviousPage(3)->page, 2);
    // GoToPage clamps the page to 1..count. boxValue is set when the typed value is corrected, as
    // when 99 becomes 3.
    const auto far = GoToPage(99, 3);
    EXPECT_EQ(far->page, 3);
    EXPECT_EQ(*far->boxValue, 3) << "the box is set to the page count";
    const auto within = GoToPage(2, 3);
    EXPECT_EQ(within->page, 2);
    EXPECT_FALSE(within->boxValue.has_value()) << "the box keeps what was typed";
    const auto negative = GoToPage(-2, 3);
    EXPECT_EQ(negative->page, 1) << "below 1 shows page 1";
    EXPECT_EQ(*PreviousPage(-3)->boxValue, 1);
    // Whole pages print without a fraction, and a fractional page keeps its fraction.
    EXPECT_EQ(PageText(3), "3");
    EXPECT_EQ(PageText(2.5), "2.5");
}

TEST(TicketLineTest, FormatsNumbersAndTheBonusPart) {
    const TicketNumbers numbers{3, 15, 22, 31, 40, 45};
    // The format holds the count of main numbers, the count of bonus parts and the bonus texts. A
    // bonus count of 1 appends + and the first text.
    EXPECT_EQ(TicketLine(12, numbers, {6, 1, {"07"}}), "(12) 03 15 22 31 40 45+07");
    EXPECT_EQ(TicketLine(1, {1, 2, 3, 4, 5, 6}, {6, 0, {"07"}}), "(1) 01 02 03 04 05 06");
    // Bonus texts are joined by a blank. With a bonus count of 0, no + appears even when a text is
    // given.
    EXPECT_EQ(TicketLine(5, numbers, {6, 2, {"07", "11"}}), "(5) 03 15 22 31 40 45+07 11");
    EXPECT_EQ(TicketLine(5, numbers, {6, 2, {"07"}}), "(5) 03 15 22 31 40 45+07") << "no trailing blank";
    // A bonus count of 1 with no text still writes the + on its own.
    EXPECT_EQ(TicketLine(5, numbers, {6, 1, {}}), "(5) 03 15 22 31 40 45+");
    // The main count sets how many numbers are shown: a longer row is cut to six, a shorter one is
    // padded with 00, and a three-digit number is written in full.
    EXPECT_EQ(TicketLine(9, {3, 7, 11, 15, 22, 30, 45}, {6, 0, {}}), "(9) 03 07 11 15 22 30")
        << "a 7-number row in a 6-number game shows 6";
    EXPECT_EQ(TicketLine(9, {3, 7, 120}, {4, 0, {}}), "(9) 03 07 120 00") << "short and large numbers as they stand";
}

TEST(TicketFileTest, WritesEveryShownTicketWithCrLf) {
    CombinationList list;
    ASSERT_TRUE(FullCombination(list, Numbers(1, 11), 6).has_value());  // 462 rows
    std::vector<SurvivorBlock> blocks;
    // Offsets are rows within a 1024-row block: rows 0, 5 and 461 of C(11,6) = 462. Row 5 is the
    // last with prefix 01..05, ending in 11, and row 461 is 06..11.
    std::vector<std::uint16_t> offsets{0, 5, 461};
    blocks.push_back(SurvivorBlock::FromOffsets(offsets, 1024));
    list.ReplaceFiltered(SurvivorSet(462, 1024, std::move(blocks)), true);

    const auto folder =
        std::filesystem::temp_directory_path() / ("tesseron-ticket-file-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto file = folder / "tickets.txt";
    {
        // Existing content must be replaced, not appended to.
        std::ofstream old(file);
        old << "old content that must go\n";
    }
    ASSERT_TRUE(SaveShownTickets(file, list, {6, 1, {"09"}}).has_value());
    std::ifstream in(file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(text, "(1) 01 02 03 04 05 06+09\r\n(2) 01 02 03 04 05 11+09\r\n(3) 06 07 08 09 10 11+09\r\n");
    // A single directory entry means only tickets.txt remains.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1)
        << "no temporary file left behind";

    // The parent folder does not exist, so the save fails.
    EXPECT_FALSE(SaveShownTickets(folder / "missing" / "x.txt", list, {6, 0, {}}).has_value());
    std::filesystem::remove_all(folder);
}

// A save that runs off the window's thread: progress in blocks up to the total, and a cancel
// part-way leaves the earlier file as it was, with no temporary file beside it.
TEST(TicketFileTest, ProgressReachesTheTotalAndACancelKeepsTheOldFile) {
    CombinationList list;
    // C(25,6) = 177,100 rows.
    ASSERT_TRUE(FullCombination(list, Numbers(1, 25), 6).has_value());  // 177,100 rows: three blocks
    const auto folder =
        std::filesystem::temp_directory_path() / ("tesseron-ticket-cancel-test-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const auto file = folder / "tickets.txt";

    std::vector<std::int64_t> reports;
    TicketSaveControl watch;
    // Every report must carry the full total, and the written counts are collected to check that
    // they rise to it.
    watch.progress = [&](std::int64_t written, std::int64_t total) {
        EXPECT_EQ(total, 177100);
        reports.push_back(written);
    };
    const auto saved = SaveShownTickets(file, list, {6, 0, {}}, watch);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(*saved, 177100);
    ASSERT_GE(reports.size(), 2u);
    EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end()));
    EXPECT_EQ(reports.back(), 177100);
    const auto fullSize = std::filesystem::file_size(file);

    std::atomic<bool> cancel{false};
    TicketSaveControl stopping;
    stopping.cancel = &cancel;
    // Raising the cancel flag from the first progress report stops the save after its first block.
    stopping.progress = [&](std::int64_t, std::int64_t) { cancel = true; };  // Cancel after the first block
    // C(26,6) = 230,230 rows make a longer file than before, so an unchanged size shows the old
    // file stayed.
    ASSERT_TRUE(FullCombination(list, Numbers(1, 26), 6).has_value());
    const auto cancelled = SaveShownTickets(file, list, {6, 0, {}}, stopping);
    ASSERT_FALSE(cancelled.has_value());
    EXPECT_TRUE(cancelled.error().cancelled);
    EXPECT_EQ(std::filesystem::file_size(file), fullSize);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1)
        << "no temporary file left behind";

    // A disk that fails is not a cancel.
    const auto failed = SaveShownTickets(folder / "missing" / "x.txt", list, {6, 0, {}});
    ASSERT_FALSE(failed.has_value());
    EXPECT_FALSE(failed.error().cancelled);
    std::filesystem::remove_all(folder);
}

TEST(TicketFileTest, AFilteredListIsNumberedFromOneAcrossPages) {
    CombinationList list;
    // C(20,6) = 38,760 rows.
    ASSERT_TRUE(FullCombination(list, Numbers(1, 20), 6).has_value());  // 38,760 rows
    std::vector<SurvivorBlock> blocks;
    std::vector<std::uint16_t> everySecond;
    // Keeps rows 0, 2, ..., 2998 of the first block, giving 1500 shown tickets.
    for (int row = 0; row < 3000; row += 2) everySecond.push_back(static_cast<std::uint16_t>(row));
    blocks.push_back(SurvivorBlock::FromOffsets(everySecond, 65536));
    list.ReplaceFiltered(SurvivorSet(list.RawCount(), 65536, std::move(blocks)), true);
    ASSERT_EQ(list.ShownCount(), 1500);
    // Page 2 of 1500 tickets covers tickets 1001..1500. first counts the tickets before the page,
    // so the visit starts at first + 1.
    const PageTickets second = TicketsOnPage(2, list.ShownCount());
    EXPECT_EQ(second.first, 1000);
    EXPECT_EQ(second.last, 1500);
    std::int64_t firstOnPage = 0, lastOnPage = 0;
    list.VisitShown(second.first + 1, second.last, [&](std::int64_t ticket, const TicketNumbers&) {
        if (firstOnPage == 0) firstOnPage = ticket;
        lastOnPage = ticket;
    });
    // Ticket numbers follow the shown order, not the raw row numbers.
    EXPECT_EQ(firstOnPage, 1001);
    EXPECT_EQ(lastOnPage, 1500);
    std::ostringstream out;
    ASSERT_TRUE(WriteShownTickets(out, list, {6, 0, {}}));
    const std::string text = out.str();
    // One line per shown ticket, and ticket 1500's line follows a CR LF.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1500);
    EXPECT_NE(text.find("\r\n(1500) "), std::string::npos);
    // Shown ticket 1500 is the 1500th kept offset, which is raw row 2 * 1499 = 2998.
    EXPECT_EQ(list.ShownTicket(1500), list.Raw().Row(2998));
}

}  // namespace
}  // namespace tesseron

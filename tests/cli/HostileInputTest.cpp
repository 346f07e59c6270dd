// Arguments and files a careless script or a hostile user may hand the tool: every one ends
// in a message and status 2, in bounded time and memory, with nothing written.

#include "CliFixture.h"

#include "../support/ChildProcess.h"
#include "combos/core/WheelTable.h"
#include "smart/core/PredictionFile.h"

#include <chrono>
#include <sstream>
#include <streambuf>

#include <sys/stat.h>

namespace tesseron::cli {
namespace {

class HostileInputTest : public CliFixture {};

// Builds the space-separated list from first to last; for example, Numbers(1, 4) is "1 2 3 4". The
// result is empty when first exceeds last.
std::string Numbers(int first, int last) {
    std::string text;
    for (int number = first; number <= last; ++number) text += (text.empty() ? "" : " ") + std::to_string(number);
    return text;
}

// Each value would become a valid one if cut to a fixed width: -4294967278 is 18 minus 2^32, 65542
// is 65536 plus 6, 4294967297 and 4294967298 are 2^32 plus 1 and 2, and -4294967294 is 2 minus
// 2^32. The 23-digit values overflow every integer type.
TEST_F(HostileInputTest, NumberArgumentsOutOfRangeAreBadInput) {
    // 4294967314 is 18 cut to 32 bits: it must not reach game 18.
    const std::vector<std::vector<std::string>> requests = {
        {"draws", "--game", "4294967314"},
        {"draws", "--game", "-4294967278"},
        {"draws", "--game", "99999999999999999999999"},
        {"draws", "--game", "18", "--last", "99999999999999999999999"},
        {"combine", "--game", "4294967314", "--numbers", "1 2 3 4 5 6"},
        {"autoscheme", "--game", "4294967314", "--out", (folder_ / "x.jzy").string()},
        {"combine", "--game", "18", "--numbers", "1 2 3 4 5 65542"},
        {"wheel", "--list", "Combo2", "--item", "4294967297", "--numbers", Numbers(1, 8)},
        {"verify", "--numbers", "1 2 3", "--a", "4294967298", "--b", "2", (folder_ / "none.txt").string()},
        {"verify", "--numbers", "1 2 3", "--a", "2", "--b", "-4294967294", (folder_ / "none.txt").string()},
    };
    for (const auto& request : requests) {
        const CliRun run = Run(request);
        EXPECT_EQ(run.status, 2) << request[0] << ' ' << request[2] << ": " << run.out;
        // The refusal must come before anything is printed on standard output.
        EXPECT_TRUE(run.out.empty()) << request[0] << ' ' << request[2];
        EXPECT_FALSE(run.err.empty());
    }
    // autoscheme must not have created its output file before refusing.
    EXPECT_FALSE(std::filesystem::exists(folder_ / "x.jzy"));
    // A valid request afterwards still succeeds, so the refusals left the store usable.
    const CliRun good = Run({"draws", "--game", "18", "--last", "1"});
    EXPECT_EQ(good.status, 0) << good.err;
}

TEST_F(HostileInputTest, VerifyRefusesJobsAboveItsLimitsQuickly) {
    const auto tickets = WriteText("t.txt", "(1) 01 02 03 04 05 06\r\n");
    const struct {
        std::string numbers;
        const char* a;
        const char* b;
    } jobs[] = {
        {Numbers(1, 33), "33", "16"},  // one a-subset but 1.17e9 b-subsets of it
        {Numbers(1, 38), "12", "6"},   // 2.7e9 a-subsets of 924 b-subsets each
        {Numbers(1, 64), "32", "16"},  // beyond every count
    };
    // Each job must be refused with a message naming a limit, within 5 seconds, which rules out
    // enumerating the subsets before checking their count.
    for (const auto& job : jobs) {
        const auto started = std::chrono::steady_clock::now();
        const CliRun run = Run({"verify", "--numbers", job.numbers, "--a", job.a, "--b", job.b, tickets.string()});
        EXPECT_EQ(run.status, 2) << job.a << '/' << job.b;
        EXPECT_NE(run.err.find("limit"), std::string::npos) << run.err;
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    }
}

TEST_F(HostileInputTest, SchemesMustBeSmallRegularFiles) {
    const auto fifo = folder_ / "pipe.jzy";
    // A named pipe with no writer would block a plain read.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // 64 KiB of digits must count as too large for a scheme.
    const auto large = WriteText("large.jzy", std::string(64 * 1024, '1'));
    // The four inputs are not schemes: an endless device, the pipe, the oversized file and a
    // folder.
    for (const std::string& scheme : {std::string("/dev/zero"), fifo.string(), large.string(), folder_.string()}) {
        const auto out = folder_ / "out.txt";
        int status = -1;
        // The child's alarm ends a read that would block on the pipe.
        const int child = testing::RunInChild(
            [&] {
                const CliRun run = Run({"combine", "--game", "18", "--numbers", "1 2 3 4 5 6 7", "--scheme", scheme,
                                        "--out", out.string()});
                return run.status == 2 && run.err.find("scheme") != std::string::npos ? 0 : 1;
            },
            {.alarmSeconds = 10});
        status = child;
        EXPECT_EQ(status, 0) << scheme;
        // A refused run must not leave an output file behind.
        EXPECT_FALSE(std::filesystem::exists(out)) << scheme;
    }
}

TEST_F(HostileInputTest, WheelRefusesRepeatsAndNumbersOutsideThePool) {
    const struct {
        std::vector<std::string> extra;
        std::string numbers;
        const char* named;  // the message names the box
    } cases[] = {
        {{}, "5 5 3 4 5 6 7 8", "box 2"},
        {{}, "1 2 3 4 5 6 7 99", "box 8"},
        {{}, "1 2 3 4 5 6 7 61", "box 8"},
        {{"--game", "18"}, "1 2 3 4 5 6 7 50", "box 8"},
    };
    // A two-row wheel table is written into the folder's inc directory; ASSERT is used because
    // every case runs against it.
    ASSERT_TRUE(WriteWheelTable(folder_ / "inc" / "s-8-5-4.dat",
                                std::vector<std::vector<int>>{{1, 2, 3, 4, 5, 6}, {3, 4, 5, 6, 7, 8}}));
    // The message must name the offending box. In "5 5 3 ..." that is box 2, the first repeat; in
    // the other cases it is box 8, holding 99, then 61, then 50, which --game 18 puts outside the
    // pool.
    for (const auto& c : cases) {
        std::vector<std::string> request = {"wheel", "--list", "Combo2", "--item", "1", "--numbers", c.numbers};
        request.insert(request.end(), c.extra.begin(), c.extra.end());
        const CliRun run = Run(request);
        EXPECT_EQ(run.status, 2) << c.numbers;
        EXPECT_TRUE(run.out.empty()) << c.numbers << ": " << run.out;
        EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
    }
}

TEST_F(HostileInputTest, MediaTakesItsBoundsAndPredictionsWithinStatedLimits) {
    const auto predictions = WriteText("p.txt", "01 02 03 04 05 06\r\n");
    std::string many;
    // The file has exactly kMaxMediaPredictions lines, the most accepted; the over-limit file adds
    // one more.
    for (std::size_t i = 0; i < kMaxMediaPredictions; ++i) many += "01 02 03 04 05 06\r\n";
    const auto atLimit = WriteText("at-limit.txt", many);
    const auto overLimit = WriteText("over-limit.txt", many + "07 08 09 10 11 12\r\n");
    const auto hugeNumber = WriteText("huge.txt", "01 02 03\r\n04 99999999999 06\r\n");
    // One byte over the largest accepted prediction file.
    const auto large = WriteText("large.txt", std::string(kLargestPredictionFile + 1, '1'));
    // A negative bound is named in quotes, as the argument was given.
    const struct {
        std::string predictions;
        const char* low;
        const char* high;
        const char* named;  // the refusal names this; nullptr when accepted
    } cases[] = {
        {predictions.string(), "4294967297", "6", "4294967297"},  // 1 when cut to 32 bits
        {predictions.string(), "0", "-1", "\"-1\""},
        {predictions.string(), "0", "61", "61"},
        {hugeNumber.string(), "0", "6", "line 2 holds the number 99999999999"},
        {overLimit.string(), "0", "6", "more than 100000 predictions"},
        {large.string(), "0", "6", "larger than"},
        {atLimit.string(), "6", "6", nullptr},
    };
    for (const auto& c : cases) {
        const CliRun run = Run({"media", "--game", "18", "--predictions", c.predictions, "--numbers", "1,2,3,4,5,6",
                                "--low", c.low, "--high", c.high});
        // Only the at-limit case is accepted, and its output is a single numbered ticket.
        if (c.named == nullptr) {
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(run.out, "(1) 01 02 03 04 05 06\r\n");
            continue;
        }
        // Each refusal prints nothing on standard output and names the faulty value or line.
        EXPECT_EQ(run.status, 2) << c.named;
        EXPECT_TRUE(run.out.empty()) << c.named;
        EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
    }
}

// Standard error as the tool has it: every output operation is written at once.
class CountingBuffer : public std::stringbuf {
public:
    // Counts flushes; with std::unitbuf set on the stream, each output operation flushes, so this
    // counts writes.
    int syncs = 0;

protected:
    int sync() override {
        ++syncs;
        return std::stringbuf::sync();
    }
};

// 20000 identical bad lines; the sync count measures how many output operations the rejection
// report takes.
TEST_F(HostileInputTest, ImportTellsItsRejectedLinesInAFewWrites) {
    std::string garbage;
    for (int i = 0; i < 20000; ++i) garbage += "not a drawing\r\n";
    const auto file = WriteText("garbage.txt", garbage);
    std::ostringstream out;
    CountingBuffer buffer;
    std::ostream err(&buffer);
    err << std::unitbuf;
    // RunCli is called directly to hand it the counting stream; the import still exits 0 with
    // every line rejected.
    ASSERT_EQ(RunCli({"import", "--game", "18", file.string()}, folder_, out, err), 0);
    EXPECT_EQ(out.str(), "added 0, skipped 0, rejected 20000\n");
    // The report must reach the last line.
    EXPECT_NE(buffer.str().find("line 20000: "), std::string::npos);
    // One write a piece of the report, not one for each of its 100,000 fields.
    EXPECT_LT(buffer.syncs, 100);
}

}  // namespace
}  // namespace tesseron::cli

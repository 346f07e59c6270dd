// The media-prediction filter and the prize check at full size.
//
//   BM_MediaFilter/42/6          all C(42, 6) = 5,245,786 combinations against 1,000 random
//                                six-number predictions, bounds 1 to 5, on every core;
//                                items are the combination-prediction pairs the stage-by-stage
//                                definition evaluates over the whole list. Each iteration also
//                                runs the reference below, outside the timing, so that
//                                vs_reference compares the two under the same load
//   BM_MediaFilterReference/42/6 the per-definition filter of the tests on an even sample of
//                                the same list (every 64th combination); items as above
//   BM_PrizeCheck                the 13,983,816-line file of every 6-of-49 ticket loaded as the
//                                prize tab loads it and checked against one drawing; items are
//                                lines; peak_rss_mb and file_mb. Each iteration also reads the
//                                lines as below, outside the timing: vs_read_lines. The first
//                                iteration on its own: first_vs_read_lines. And what a user
//                                sees, one load and check in a fresh process (the benchmark
//                                started again for just that, and for just the reading):
//                                fresh_vs_read_lines and fresh_peak_rss_mb, that process's peak;
//                                the least CPU time of three such runs each, interleaved
//   BM_ReadTicketLines           the same file read and cut into lines, nothing else: the limit

#include "SmartReference.h"
#include "combos/core/TicketLine.h"
#include "smart/core/MediaStatistics.h"
#include "smart/core/PrizeCheck.h"

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace tesseron::bench {
namespace {

// CPU seconds of every thread of the process: on a shared machine the wall-clock rates of a
// threaded run and a single-threaded one are not comparable, their CPU work is.
double ProcessCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

std::vector<MediaPrediction> RandomPredictions(int pool, int count) {
    std::mt19937 random(2024);
    std::vector<MediaPrediction> predictions;
    for (int p = 0; p < count; ++p) {
        std::vector<std::int16_t> numbers(static_cast<std::size_t>(pool));
        for (int i = 0; i < pool; ++i) numbers[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(i + 1);
        std::shuffle(numbers.begin(), numbers.end(), random);
        numbers.resize(6);
        std::sort(numbers.begin(), numbers.end());
        predictions.push_back(numbers);
    }
    return predictions;
}

RawCombinations AllOf(int pool, int match) {
    std::vector<std::int16_t> numbers;
    for (int i = 1; i <= pool; ++i) numbers.push_back(static_cast<std::int16_t>(i));
    return *CombineMediaNumbers(numbers, match);
}

// The pairs the stage-by-stage definition evaluates: a combination enters every stage up to
// the first prediction it fails.
std::int64_t DefinitionPairs(const std::vector<TicketNumbers>& rows, int match,
                             const std::vector<MediaPrediction>& predictions, int lo, int hi) {
    std::int64_t pairs = 0;
    reference::MediaFilter(rows, match, predictions, lo, hi, &pairs);
    return pairs;
}

// Every 64th row: the reference takes about as long on it as the fast filter on all rows.
std::vector<TicketNumbers> ReferenceSample(const RawCombinations& raw) {
    std::vector<TicketNumbers> sample;
    raw.VisitRange(0, raw.Count(), [&](std::int64_t index, const TicketNumbers& row) {
        if (index % 64 == 0) sample.push_back(row);
    });
    return sample;
}

void BM_MediaFilter(benchmark::State& state) {
    const int pool = static_cast<int>(state.range(0));
    const int match = static_cast<int>(state.range(1));
    const RawCombinations raw = AllOf(pool, match);
    const auto predictions = RandomPredictions(pool, 1000);
    std::vector<TicketNumbers> rows;
    raw.VisitRange(0, raw.Count(), [&](std::int64_t, const TicketNumbers& row) { rows.push_back(row); });
    const std::int64_t pairs = DefinitionPairs(rows, match, predictions, 1, 5);
    rows = {};
    const std::vector<TicketNumbers> sample = ReferenceSample(raw);
    std::int64_t kept = 0;
    double cpu = 0;
    double referenceCpu = 0;
    std::int64_t referencePairs = 0;
    for (auto _ : state) {
        const double start = ProcessCpuSeconds();
        const auto outcome = RunMediaFilter(raw, match, predictions, 1, 5);
        cpu += ProcessCpuSeconds() - start;
        kept = outcome->remaining;
        state.PauseTiming();
        const double referenceStart = ProcessCpuSeconds();
        benchmark::DoNotOptimize(reference::MediaFilter(sample, match, predictions, 1, 5, &referencePairs));
        referenceCpu += ProcessCpuSeconds() - referenceStart;
        state.ResumeTiming();
    }
    const double rate = static_cast<double>(state.iterations() * pairs) / cpu;
    const double referenceRate = static_cast<double>(referencePairs) / referenceCpu;
    state.counters["items_per_cpu_second"] = rate;
    state.counters["reference_items_per_cpu_second"] = referenceRate;
    state.counters["vs_reference"] = rate / referenceRate;
    state.SetItemsProcessed(state.iterations() * pairs);
    state.counters["combinations"] = static_cast<double>(raw.Count());
    state.counters["pairs"] = static_cast<double>(pairs);
    state.counters["kept"] = static_cast<double>(kept);
}

void BM_MediaFilterReference(benchmark::State& state) {
    const int pool = static_cast<int>(state.range(0));
    const int match = static_cast<int>(state.range(1));
    const RawCombinations raw = AllOf(pool, match);
    const auto predictions = RandomPredictions(pool, 1000);
    const std::vector<TicketNumbers> sample = ReferenceSample(raw);
    std::int64_t pairs = 0;
    std::size_t kept = 0;
    const double cpuStart = ProcessCpuSeconds();
    for (auto _ : state) {
        pairs = 0;
        kept = reference::MediaFilter(sample, match, predictions, 1, 5, &pairs).size();
    }
    state.counters["items_per_cpu_second"] =
        static_cast<double>(state.iterations() * pairs) / (ProcessCpuSeconds() - cpuStart);
    state.SetItemsProcessed(state.iterations() * pairs);
    state.counters["sample"] = static_cast<double>(sample.size());
    state.counters["pairs"] = static_cast<double>(pairs);
    state.counters["kept"] = static_cast<double>(kept);
}

// Every 6-of-49 ticket as the combination tab saves it, written once per run of the benchmark.
// Never destroyed: the removal at exit runs after the statics made before it are gone.
const std::string* ticketFileToRemove = nullptr;

const std::filesystem::path& AllTicketsFile() {
    static const std::filesystem::path file = [] {
        const auto path =
            std::filesystem::temp_directory_path() / ("tesseron-bench-tickets-" + std::to_string(::getpid()) + ".txt");
        std::FILE* out = std::fopen(path.c_str(), "wb");
        const RawCombinations raw = AllOf(49, 6);
        const TicketLineFormat format{6, 0, {}};
        std::string line;
        raw.VisitRange(0, raw.Count(), [&](std::int64_t index, const TicketNumbers& numbers) {
            line.clear();
            AppendTicketLine(line, index + 1, numbers, format);
            line += "\r\n";
            std::fwrite(line.data(), 1, line.size(), out);
        });
        std::fclose(out);
        ticketFileToRemove = new std::string(path.string());
        std::atexit([] { std::remove(ticketFileToRemove->c_str()); });
        return path;
    }();
    return file;
}

double PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The limit of any loader: the file read in pieces into one buffer and its line ends found.
constexpr std::size_t kReadBufferSize = std::size_t{1} << 20;

std::int64_t CountLines(const std::filesystem::path& file, std::vector<char>& buffer) {
    std::FILE* in = std::fopen(file.c_str(), "rb");
    std::int64_t lines = 0;
    std::size_t read = 0;
    while ((read = std::fread(buffer.data(), 1, buffer.size(), in)) > 0) {
        const char* at = buffer.data();
        const char* end = at + read;
        while ((at = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)))) != nullptr) {
            ++lines;
            ++at;
        }
    }
    std::fclose(in);
    return lines;
}

// A run in a fresh process: the benchmark started again with TESSERON_BENCH_ONCE (check or
// read) and TESSERON_BENCH_FILE runs that one thing before main and exits. Its CPU time comes
// from wait4; its peak memory it writes itself to TESSERON_BENCH_REPORT (the VmHWM of
// /proc/self/status), since wait4's ru_maxrss keeps the peak of the process it was spawned
// from.
struct FreshRun {
    double cpuSeconds = 0;
    double peakMegabytes = 0;
    bool ok = false;
};

extern "C" char** environ;

FreshRun RunFresh(const char* what, const std::filesystem::path& file) {
    const std::filesystem::path report = file.string() + ".peak";
    std::filesystem::remove(report);
    std::vector<std::string> variables{std::string("TESSERON_BENCH_ONCE=") + what,
                                       "TESSERON_BENCH_FILE=" + file.string(),
                                       "TESSERON_BENCH_REPORT=" + report.string()};
    std::vector<char*> environment;
    for (auto& variable : variables) environment.push_back(variable.data());
    for (char** at = environ; *at != nullptr; ++at) environment.push_back(*at);
    environment.push_back(nullptr);
    char self[] = "/proc/self/exe";
    char* arguments[] = {self, nullptr};
    pid_t child = 0;
    FreshRun run;
    if (posix_spawn(&child, self, nullptr, nullptr, arguments, environment.data()) != 0) return run;
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) return run;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    double peakKilobytes = 0;
    std::ifstream(report) >> peakKilobytes;
    std::filesystem::remove(report);
    run.ok = run.ok && peakKilobytes > 0;
    run.peakMegabytes = peakKilobytes / 1024.0;
    return run;
}

// The child's peak memory into the report file, then its exit.
[[noreturn]] void ExitFresh(bool ok) {
    std::ifstream status("/proc/self/status");
    std::string line;
    std::string peak;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) peak = line.substr(6);
    }
    if (const char* report = std::getenv("TESSERON_BENCH_REPORT")) std::ofstream(report) << peak;
    std::_Exit(ok ? 0 : 1);
}

// The child's side of RunFresh, before anything else of the benchmark runs.
[[maybe_unused]] const bool freshRunDone = [] {
    const char* what = std::getenv("TESSERON_BENCH_ONCE");
    const char* file = std::getenv("TESSERON_BENCH_FILE");
    if (what == nullptr || file == nullptr) return false;
    if (std::strcmp(what, "check") == 0) {
        const std::vector<std::int16_t> drawn{3, 11, 17, 25, 33, 41};
        const auto store = TicketStore::Load(file);
        if (!store) ExitFresh(false);
        const auto outcome = CheckTickets(*store, drawn);
        ExitFresh(outcome && outcome->tallies[6] == 1);
    }
    std::vector<char> buffer(std::size_t{1} << 20);
    std::FILE* in = std::fopen(file, "rb");
    if (in == nullptr) ExitFresh(false);
    std::int64_t lines = 0;
    std::size_t read = 0;
    while ((read = std::fread(buffer.data(), 1, buffer.size(), in)) > 0) {
        for (const char *at = buffer.data(), *end = at + read;
             (at = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)))) != nullptr;
             ++at) {
            ++lines;
        }
    }
    ExitFresh(lines > 0);
}();

void BM_PrizeCheck(benchmark::State& state) {
    const auto& file = AllTicketsFile();
    const std::vector<std::int16_t> drawn{3, 11, 17, 25, 33, 41};
    std::int64_t lines = 0;
    std::int64_t sixes = 0;
    double cpu = 0;
    double readCpu = 0;
    std::int64_t readLines = 0;
    double firstCpu = 0;
    std::vector<char> buffer(kReadBufferSize);
    for (auto _ : state) {
        const double start = ProcessCpuSeconds();
        {
            const auto store = TicketStore::Load(file);
            const auto outcome = CheckTickets(*store, drawn);
            lines = static_cast<std::int64_t>(store->Count());
            sixes = outcome->tallies[6];
        }
        const double iterationCpu = ProcessCpuSeconds() - start;
        if (firstCpu == 0) firstCpu = iterationCpu;
        cpu += iterationCpu;
        state.PauseTiming();
        const double readStart = ProcessCpuSeconds();
        readLines += CountLines(file, buffer);
        readCpu += ProcessCpuSeconds() - readStart;
        state.ResumeTiming();
    }
    const double rate = static_cast<double>(state.iterations() * lines) / cpu;
    const double readRate = static_cast<double>(readLines) / readCpu;
    state.counters["items_per_cpu_second"] = rate;
    state.counters["read_lines_per_cpu_second"] = readRate;
    state.counters["vs_read_lines"] = rate / readRate;
    state.SetItemsProcessed(state.iterations() * lines);
    state.counters["first_items_per_cpu_second"] = static_cast<double>(lines) / firstCpu;
    state.counters["first_vs_read_lines"] = static_cast<double>(lines) / firstCpu / readRate;
    state.counters["six_hits"] = static_cast<double>(sixes);
    state.counters["file_mb"] = static_cast<double>(std::filesystem::file_size(file)) / (1024.0 * 1024.0);
    state.counters["peak_rss_mb"] = PeakResidentMegabytes();
    FreshRun check;
    FreshRun read;
    for (int round = 0; round < 3; ++round) {
        const FreshRun nextCheck = RunFresh("check", file);
        const FreshRun nextRead = RunFresh("read", file);
        if (!nextCheck.ok || !nextRead.ok) {
            check.ok = false;
            break;
        }
        if (round == 0 || nextCheck.cpuSeconds < check.cpuSeconds) check = nextCheck;
        if (round == 0 || nextRead.cpuSeconds < read.cpuSeconds) read = nextRead;
    }
    if (!check.ok || !read.ok) {
        state.SkipWithError("the run in a fresh process failed");
        return;
    }
    state.counters["fresh_items_per_cpu_second"] = static_cast<double>(lines) / check.cpuSeconds;
    state.counters["fresh_read_lines_per_cpu_second"] = static_cast<double>(lines) / read.cpuSeconds;
    state.counters["fresh_vs_read_lines"] = read.cpuSeconds / check.cpuSeconds;
    state.counters["fresh_peak_rss_mb"] = check.peakMegabytes;
    state.counters["fresh_read_peak_rss_mb"] = read.peakMegabytes;
}

void BM_ReadTicketLines(benchmark::State& state) {
    const auto& file = AllTicketsFile();
    std::int64_t lines = 0;
    std::vector<char> buffer(kReadBufferSize);
    const double cpuStart = ProcessCpuSeconds();
    for (auto _ : state) {
        lines = CountLines(file, buffer);
        benchmark::DoNotOptimize(lines);
    }
    state.counters["items_per_cpu_second"] =
        static_cast<double>(state.iterations() * lines) / (ProcessCpuSeconds() - cpuStart);
    state.SetItemsProcessed(state.iterations() * lines);
    state.counters["file_mb"] = static_cast<double>(std::filesystem::file_size(file)) / (1024.0 * 1024.0);
}

BENCHMARK(BM_MediaFilter)->Args({42, 6})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MediaFilterReference)->Args({42, 6})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadTicketLines)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PrizeCheck)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tesseron::bench

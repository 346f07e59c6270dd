// The driver of every fuzzing harness.
//
//   fuzz_X FILE...                          runs each file once (AFL++ calls it with @@)
//   fuzz_X --corpus DIR [--seconds S] [--cases N] [--seed K] [--crashes DIR]
//                                           every seed once, then mutated cases until the budget
//
// The mutator is deliberately small and deterministic for a given seed: bit flips, bytes set
// to values parsers care about, inserted and deleted runs, numbers at the edges of the
// integer types, and splices of two seeds. Before each case the input is written to
// `--crashes`/current-input so that a case that kills the process can be reproduced.

#include "FuzzTarget.h"

#include <fcntl.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace tesseron::fuzz {

namespace {

using Bytes = std::vector<std::uint8_t>;
// Upper bound on the size of a mutated case in bytes (64 × 1024 = 65536). Mutate cuts every result
// to it, and the chunk duplication stops growing an input once it reaches it.
constexpr std::size_t kLargestCase = 64 * 1024;

// Path of the file that holds the case being run. It stays empty without `--crashes`, and then
// FuzzFailure names no file.
std::filesystem::path g_currentInput;
int g_currentInputFile = -1;  // kept open: a case costs two system calls, not an open and a close

// Reads the whole file as raw bytes. A file that cannot be opened reads as no bytes, so it runs as
// the empty case.
Bytes ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncates first, so a shorter case leaves no tail of the previous one, then writes at explicit
// offsets, so the file position never matters. Any failure gives up quietly and the case still
// runs.
void KeepInput(const Bytes& input) {
    if (g_currentInputFile < 0) return;
    if (::ftruncate(g_currentInputFile, 0) != 0) return;
    std::size_t written = 0;
    // pwrite may write fewer bytes than asked, so the loop continues from where it stopped. A zero
    // or negative step ends the loop so it cannot spin forever.
    while (written < input.size()) {
        const ssize_t step =
            ::pwrite(g_currentInputFile, input.data() + written, input.size() - written, static_cast<off_t>(written));
        if (step <= 0) return;
        written += static_cast<std::size_t>(step);
    }
}

// Texts inserted whole by mutation 4: numbers on both sides of the signed and unsigned 16-, 32-
// and 64-bit limits (32767/32768, 2147483647/2147483648), float edge words and separator runs.
const char* const kInterestingTexts[] = {
    "0",
    "-1",
    "1",
    "00",
    "32767",
    "32768",
    "-32768",
    "-32769",
    "65535",
    "65536",
    "2147483647",
    "2147483648",
    "4294967295",
    "4294967296",
    "4294967314",
    "9223372036854775807",
    "99999999999999999999",
    "1e308",
    "-1e308",
    "nan",
    "inf",
    "0x10",
    " ",
    "  ",
    ",",
    ",,",
    "\r\n",
    "\n",
    "\r",
    ")",
    "(",
    "+",
    "-",
    "=",
    "[",
    "]",
    ";",
    "\t",
};
// Single bytes written over one input byte by mutation 1: zero, the 0x7f/0x80 sign edge, 0xff,
// line ends, digits and punctuation.
const std::uint8_t kInterestingBytes[] = {0,   1,   0x7f, 0x80, 0xff, '\r', '\n', ',', ' ',  '0', '9',
                                          ')', '+', '-',  '[',  ']',  '=',  ';',  '@', 0xc3, 0xe4};

// Copies one random seed and applies one to four mutation steps to it. Every choice comes from one
// mt19937_64, so a given seed and corpus always produce the same sequence of cases.
class Mutator {
public:
    explicit Mutator(std::uint64_t seed) : random_(seed) {}

    // The corpus must not be empty: Below(0) gives 0 and corpus[0] would not exist, which is why
    // main adds an empty seed to an empty folder. The final resize cuts anything the insertions
    // grew past the cap.
    Bytes Mutate(const std::vector<Bytes>& corpus) {
        Bytes input = corpus[Below(corpus.size())];
        const std::size_t steps = 1 + Below(4);
        for (std::size_t step = 0; step < steps; ++step) MutateOnce(input, corpus);
        if (input.size() > kLargestCase) input.resize(kLargestCase);
        return input;
    }

private:
    // Gives a value in [0, bound). A bound of 0 gives 0 instead of dividing by zero. Example:
    // Below(input.size() + 1) with 3 bytes picks 0 to 3, where 3 is the position after the end.
    std::size_t Below(std::size_t bound) { return bound == 0 ? 0 : random_() % bound; }

    // Eight equally likely choices; 7 falls to the default, which truncates.
    void MutateOnce(Bytes& input, const std::vector<Bytes>& corpus) {
        switch (Below(8)) {
            case 0:  // flip one bit
                // An empty input has no byte to change, so this step then does nothing.
                if (!input.empty()) input[Below(input.size())] ^= static_cast<std::uint8_t>(1U << Below(8));
                break;
            case 1:  // a byte parsers treat specially
                if (!input.empty()) input[Below(input.size())] = kInterestingBytes[Below(std::size(kInterestingBytes))];
                break;
            case 2: {  // insert random bytes
                const std::size_t at = Below(input.size() + 1);
                const std::size_t count = 1 + Below(8);
                for (std::size_t i = 0; i < count; ++i) {
                    input.insert(input.begin() + static_cast<long>(at), static_cast<std::uint8_t>(random_()));
                }
                break;
            }
            case 3: {  // delete a run
                if (input.empty()) break;
                const std::size_t at = Below(input.size());
                // The count is held to at most 16 and to the bytes left, so the erase never passes
                // the end. Example: with 10 bytes and at = 7, the count is 1 to 3.
                const std::size_t count = 1 + Below(std::min<std::size_t>(16, input.size() - at));
                input.erase(input.begin() + static_cast<long>(at), input.begin() + static_cast<long>(at + count));
                break;
            }
            case 4: {  // a number at the edge of a type, or a separator
                const std::string text = kInterestingTexts[Below(std::size(kInterestingTexts))];
                const std::size_t at = Below(input.size() + 1);
                input.insert(input.begin() + static_cast<long>(at), text.begin(), text.end());
                break;
            }
            case 5: {  // duplicate a chunk (long lines, many fields)
                if (input.empty()) break;
                const std::size_t at = Below(input.size());
                // The chunk is copied out before inserting, because insert can move input's
                // storage and would invalidate iterators into it. The size check runs before each
                // insert, so the last insert may overshoot the cap; Mutate then cuts it.
                const std::size_t count = 1 + Below(std::min<std::size_t>(256, input.size() - at));
                const Bytes chunk(input.begin() + static_cast<long>(at), input.begin() + static_cast<long>(at + count));
                const std::size_t times = 1 + Below(16);
                for (std::size_t i = 0; i < times && input.size() < kLargestCase; ++i) {
                    input.insert(input.begin() + static_cast<long>(at), chunk.begin(), chunk.end());
                }
                break;
            }
            case 6: {  // splice: the head of this input and the tail of another seed
                // The other seed may be the one this input was copied from. Both keep and from may
                // be zero or the full length, so the result can be empty.
                const Bytes& other = corpus[Below(corpus.size())];
                const std::size_t keep = Below(input.size() + 1);
                const std::size_t from = Below(other.size() + 1);
                input.resize(keep);
                input.insert(input.end(), other.begin() + static_cast<long>(from), other.end());
                break;
            }
            default:  // truncate
                input.resize(Below(input.size() + 1));
                break;
        }
    }

    std::mt19937_64 random_;
};

// An empty corpus path selects file mode. A seconds or cases value of 0 sets no limit, and with
// both 0 only the seeds run.
struct Options {
    std::filesystem::path corpus;
    std::filesystem::path crashes;
    double seconds = 0;
    std::uint64_t cases = 0;
    std::uint64_t seed = 1;
    std::vector<std::filesystem::path> files;
};

// Returns 2, which main passes on as the exit status.
int Usage() {
    std::cerr << "usage: fuzz_X FILE...\n"
                 "       fuzz_X --corpus DIR [--seconds S] [--cases N] [--seed K] [--crashes DIR]\n";
    return 2;
}

// The input is kept before the harness runs, so a case that crashes the process is already on
// disk.
void Run(const Bytes& input) {
    KeepInput(input);
    FuzzOneInput(std::span<const std::uint8_t>(input.data(), input.size()));
}

}  // namespace

// abort ends the process by signal, as a sanitizer crash does, and skips main's cleanup. The kept
// current-input therefore survives.
void FuzzFailure(std::string_view reason) {
    std::cerr << "fuzz: " << reason << '\n';
    if (!g_currentInput.empty()) std::cerr << "fuzz: the input is kept in " << g_currentInput.string() << '\n';
    std::abort();
}

}  // namespace tesseron::fuzz

int main(int argc, char** argv) {
    using namespace tesseron::fuzz;
    Options options;
    // The value lambda consumes the next argument by advancing i. A value that is not a number
    // reads as 0 through strtod/strtoull; for `--seconds` and `--cases` that means no limit.
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (argument == "--corpus" || argument == "--crashes" || argument == "--seconds" || argument == "--cases" ||
            argument == "--seed") {
            const char* text = value();
            if (text == nullptr) return Usage();
            if (argument == "--corpus") options.corpus = text;
            if (argument == "--crashes") options.crashes = text;
            if (argument == "--seconds") options.seconds = std::strtod(text, nullptr);
            if (argument == "--cases") options.cases = std::strtoull(text, nullptr, 10);
            if (argument == "--seed") options.seed = std::strtoull(text, nullptr, 10);
        } else if (argument.rfind("--", 0) == 0) {
            return Usage();
        } else {
            options.files.emplace_back(argument);
        }
    }
    // File mode runs each named file once, in the order given. No input is kept.
    if (options.corpus.empty()) {
        if (options.files.empty()) return Usage();
        for (const auto& file : options.files) Run(ReadFile(file));
        return 0;
    }

    std::vector<Bytes> corpus;
    std::vector<std::filesystem::path> seeds;
    for (const auto& entry : std::filesystem::directory_iterator(options.corpus)) {
        if (entry.is_regular_file()) seeds.push_back(entry.path());
    }
    std::sort(seeds.begin(), seeds.end());  // the same order on every machine, for the seed's sake
    for (const auto& file : seeds) corpus.push_back(ReadFile(file));
    // An empty or seedless folder still yields one empty seed, so Mutate always has something to
    // pick.
    if (corpus.empty()) corpus.emplace_back();
    if (!options.crashes.empty()) {
        std::filesystem::create_directories(options.crashes);
        g_currentInput = options.crashes / "current-input";
        g_currentInputFile = ::open(g_currentInput.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    }

    const auto started = std::chrono::steady_clock::now();
    std::uint64_t cases = 0;
    // Seeds run unmutated before any budget check and count toward `--cases`. Example: with 10
    // seeds and `--cases 25`, 15 mutated cases follow; with `--cases 5`, none follow.
    for (const Bytes& seed : corpus) {
        Run(seed);
        ++cases;
    }
    Mutator mutator(options.seed);
    // Stops at whichever limit is reached first. With neither limit set it returns false at once.
    auto withinBudget = [&] {
        if (options.cases > 0 && cases >= options.cases) return false;
        if (options.seconds > 0) {
            const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
            if (elapsed.count() >= options.seconds) return false;
        }
        return options.cases > 0 || options.seconds > 0;
    };
    while (withinBudget()) {
        Run(mutator.Mutate(corpus));
        ++cases;
    }
    // Only reached after a run without failure, so the kept input is removed only then.
    if (g_currentInputFile >= 0) {
        ::close(g_currentInputFile);
        std::filesystem::remove(g_currentInput);
    }
    // The elapsed time includes the seed runs.
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
    std::cout << "fuzz: " << cases << " cases (" << corpus.size() << " seeds, seed " << options.seed << ") in "
              << elapsed.count() << " s, no failure\n";
    return 0;
}

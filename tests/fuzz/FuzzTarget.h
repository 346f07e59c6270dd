#pragma once
// The one entry point every fuzzing harness defines. The driver (FuzzDriver.cpp) feeds it
// mutated inputs from the seed corpus for a time or case budget, or single files as AFL++
// hands them over; a harness checks what must hold of the parser's output and calls
// FuzzFailure when it does not, so the sanitizers are not the only judge.

#include <sys/mman.h>
#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace tesseron::fuzz {

void FuzzOneInput(std::span<const std::uint8_t> input);

// Ends the process with the reason on standard error; the driver keeps the input first.
[[noreturn]] void FuzzFailure(std::string_view reason);

inline std::string_view AsText(std::span<const std::uint8_t> input) {
    return {reinterpret_cast<const char*>(input.data()), input.size()};
}

// For parsers that read a file: the input as a file held in memory (a memfd), so a case
// costs no disk work. The same name serves every case of the process.
inline std::filesystem::path InputAsFile(std::string_view text) {
    static const int descriptor = ::memfd_create("tesseron-fuzz-input", MFD_CLOEXEC);
    if (descriptor < 0 || ::ftruncate(descriptor, 0) != 0) FuzzFailure("cannot make the input file");
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t step =
            ::pwrite(descriptor, text.data() + written, text.size() - written, static_cast<off_t>(written));
        if (step <= 0) FuzzFailure("cannot write the input file");
        written += static_cast<std::size_t>(step);
    }
    return "/proc/self/fd/" + std::to_string(descriptor);
}

}  // namespace tesseron::fuzz

#pragma once
// The one entry point every fuzzing harness defines. The driver (FuzzDriver.cpp) feeds it
// mutated inputs from the seed corpus for a time or case budget, or single files as AFL++
// hands them over; a harness checks what must hold of the parser's output and calls
// FuzzFailure when it does not, so the sanitizers are not the only judge.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace tesseron::fuzz {

void FuzzOneInput(std::span<const std::uint8_t> input);

// Ends the process with the reason on standard error; the driver keeps the input first.
[[noreturn]] void FuzzFailure(std::string_view reason);

inline std::string_view AsText(std::span<const std::uint8_t> input) {
    return {reinterpret_cast<const char*>(input.data()), input.size()};
}

}  // namespace tesseron::fuzz

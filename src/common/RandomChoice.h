#pragma once
// Random choice of lottery numbers: a uniform value r in [0, 1) picks the number
// int(r * size + 1); distinct numbers come from drawing again when a number is taken,
// not from shuffling. The source is injectable so that tests can fix the sequence.

#include "common/Clock.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace tesseron {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Called once per click: the product seeds from the time of day here.
    virtual void Reseed() = 0;
    // Uniform in [0, 1).
    virtual float Next() = 0;
};

// The product's source: a Mersenne twister seeded from the seconds since midnight
// (with their fraction) of `clock` at every Reseed.
std::unique_ptr<RandomSource> MakeTimeOfDayRandomSource(Clock clock = SystemTime);

// A source with a fixed seed for tests and benchmarks.
std::unique_ptr<RandomSource> MakeSeededRandomSource(std::uint32_t seed);

// One number in 1..size, computed in single precision as the platform did. A value of r
// so close to 1 that the product rounds up to size + 1 is kept inside the pool.
int DrawNumber(RandomSource& source, int size);

// count distinct numbers of 1..poolSize in draw order, by drawing again when a number is
// already taken. Empty when count is negative or exceeds the pool (the redrawing would
// never end).
std::optional<std::vector<std::int16_t>> DrawDistinct(RandomSource& source, int poolSize, int count);

}  // namespace tesseron

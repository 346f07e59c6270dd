/*
 * Supplies the lottery's random numbers. MersenneSource wraps a 32-bit Mersenne twister, seeded
 * either from a fixed value or, at every Reseed, from the clock. DrawNumber maps one Next value
 * onto 1..size, and DrawDistinct repeats it until it has enough numbers not yet seen.
 */
#include "common/RandomChoice.h"

#include <chrono>
#include <cstring>
#include <random>
#include <utility>

namespace tesseron {

namespace {

class MersenneSource final : public RandomSource {
public:
    MersenneSource(std::optional<std::uint32_t> fixedSeed, Clock clock)
        : fixedSeed_(fixedSeed), clock_(std::move(clock)) {
        Reseed();
    }

    void Reseed() override {
        if (fixedSeed_) {
            engine_.seed(*fixedSeed_);
            return;
        }
        const TimePoint now = clock_();
        const auto sinceEpoch = now.time_since_epoch();
        const auto day = std::chrono::duration_cast<std::chrono::days>(sinceEpoch);
        // The remainder after whole days becomes float seconds, and near the end of a day a float
        // resolves only about 1/128 s. Reseeds closer together than that repeat the same sequence.
        const std::chrono::duration<float> sinceMidnight = sinceEpoch - day;
        const float seconds = sinceMidnight.count();
        std::uint32_t bits = 0;
        // The float's bit pattern becomes the seed, not its rounded value, so fractions of a
        // second still change it.
        std::memcpy(&bits, &seconds, sizeof bits);
        engine_.seed(bits);
    }

    float Next() override {
        float value = std::generate_canonical<float, 24>(engine_);
        // generate_canonical may round up to exactly 1 on some libraries; keep [0, 1).
        return value >= 1.0f ? std::nextafter(1.0f, 0.0f) : value;
    }

private:
    std::optional<std::uint32_t> fixedSeed_;
    Clock clock_;
    std::mt19937 engine_;
};

}  // namespace

std::unique_ptr<RandomSource> MakeTimeOfDayRandomSource(Clock clock) {
    return std::make_unique<MersenneSource>(std::nullopt, std::move(clock));
}

std::unique_ptr<RandomSource> MakeSeededRandomSource(std::uint32_t seed) {
    return std::make_unique<MersenneSource>(seed, Clock{});
}

int DrawNumber(RandomSource& source, int size) {
    const float r = source.Next();
    // The float product truncates toward zero: r = 0.37 with size 49 gives 19.13, so 19.
    const int number = static_cast<int>(r * static_cast<float>(size) + 1.0f);
    if (number > size) return size;
    if (number < 1) return 1;
    return number;
}

std::optional<std::vector<std::int16_t>> DrawDistinct(RandomSource& source, int poolSize, int count) {
    if (count < 0 || count > poolSize) return std::nullopt;
    // Index 0 is unused so that each number indexes its own flag; count 0 returns an empty list
    // rather than nothing.
    std::vector<bool> taken(static_cast<std::size_t>(poolSize) + 1, false);
    std::vector<std::int16_t> drawn;
    drawn.reserve(static_cast<std::size_t>(count));
    while (static_cast<int>(drawn.size()) < count) {
        const int number = DrawNumber(source, poolSize);
        if (taken[static_cast<std::size_t>(number)]) continue;
        taken[static_cast<std::size_t>(number)] = true;
        drawn.push_back(static_cast<std::int16_t>(number));
    }
    return drawn;
}

}  // namespace tesseron

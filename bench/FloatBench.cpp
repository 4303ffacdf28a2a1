// The float engine's costs: one double addition with its shortest text, reading a 17-digit
// decimal, and the slower texts (exact decimal, the shortest digits of a half by the slow search).
#include "core/FloatOperations.h"
#include "core/FloatReader.h"
#include "core/FloatText.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace {

using namespace bexaro::core;

void AddWithShortestText(benchmark::State& state) {
    uint64_t a = 0x3FB999999999999A;        // 0.1
    const uint64_t b = 0x3FC999999999999A;  // 0.2
    for (auto _ : state) {
        // Makes the compiler treat the operand as changed on each pass, so the sum can't be folded
        // or moved out of the loop.
        benchmark::DoNotOptimize(a);
        // Rounds to 0x3FD3333333333334, whose shortest decimal, 0.30000000000000004, needs all 17
        // digits.
        const FloatResult sum = Add(Double, RoundingMode::NearestEven, a, b);
        std::string text = ValueText(Double, sum.bits);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(AddWithShortestText);

void ReadSeventeenDigits(benchmark::State& state) {
    std::string text = "3.1415926535897931";
    for (auto _ : state) {
        benchmark::DoNotOptimize(text);
        benchmark::DoNotOptimize(ReadFloat(text, Double, RoundingMode::NearestEven));
    }
}
BENCHMARK(ReadSeventeenDigits);

void ReadSeventeenDigitsSmall(benchmark::State& state) {
    // As many digits as above, but with an exponent far from zero; the value is still a normal
    // double, as those reach down to about 2.2e-308.
    std::string text = "1.2345678901234567e-300";
    for (auto _ : state) {
        benchmark::DoNotOptimize(text);
        benchmark::DoNotOptimize(ReadFloat(text, Double, RoundingMode::NearestEven));
    }
}
BENCHMARK(ReadSeventeenDigitsSmall);

void FusedMultiplyAddDouble(benchmark::State& state) {
    uint64_t a = 0x3FB999999999999A;
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        // 0.1 times pi plus -1, about -0.686, with a single rounding at the end.
        benchmark::DoNotOptimize(
            FusedMultiplyAdd(Double, RoundingMode::NearestEven, a, 0x400921FB54442D18, 0xBFF0000000000000));
    }
}
BENCHMARK(FusedMultiplyAddDouble);

void ExactTextOfTheLongestDouble(benchmark::State& state) {
    // The largest subnormal: (2^52 - 1) * 2^-1074, which written out exactly has 1074 decimal
    // places, 767 of them significant digits.
    uint64_t bits = 0x000FFFFFFFFFFFFF;
    for (auto _ : state) {
        benchmark::DoNotOptimize(bits);
        benchmark::DoNotOptimize(ExactText(Double, bits));
    }
}
BENCHMARK(ExactTextOfTheLongestDouble);

void ShortestTextOfAHalf(benchmark::State& state) {
    // The half nearest to 1/3, 0.333251953125; four digits, 0.3333, are enough to single it out.
    uint64_t bits = 0x3555;
    for (auto _ : state) {
        benchmark::DoNotOptimize(bits);
        benchmark::DoNotOptimize(ValueText(Half, bits));
    }
}
BENCHMARK(ShortestTextOfAHalf);

}  // namespace

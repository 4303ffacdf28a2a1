// Measures formatting and parsing in each base against std::to_chars / std::from_chars,
// which set the floor we aim to stay within twice of.
//
// Fairness: the floor writes narrow chars into a stack buffer without allocating, so we set it
// against our buffer writers (FormatDecimalTo and friends) writing into a stack buffer, and
// parse the same digits from a view in both cases. The string-returning forms are measured
// separately to show what the allocation adds. Both sides get the same spread of values,
// visited in the same shuffled order so branch prediction cannot learn the lengths.
#include "core/Radix.h"

#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace bexaro::core {
namespace {

constexpr std::size_t kValueCount = 1024;  // A power of two, so a mask wraps the index.
constexpr std::size_t kIndexMask = kValueCount - 1;

// Every length from one digit up: widths 0..31 bits, half of them negated.
const std::vector<int32_t>& Values() {
    static const std::vector<int32_t> values = [] {
        std::mt19937 random(20240601);
        std::vector<int32_t> result;
        result.reserve(kValueCount);
        for (std::size_t i = 0; i < kValueCount; ++i) {
            const uint32_t width = random() % 32;
            const uint32_t bits = width == 0 ? 0u : static_cast<uint32_t>(random()) >> (32 - width);
            const bool negate = random() % 2 == 0;
            result.push_back(static_cast<int32_t>(negate ? 0u - bits : bits));
        }
        return result;
    }();
    return values;
}

template <NumberBase Base>
std::u16string WideText(int32_t value) {
    return Format(value, Base);
}

template <NumberBase Base>
std::string NarrowText(int32_t value) {
    const std::u16string wide = Format(value, Base);
    return {wide.begin(), wide.end()};  // Digits and '-' are ASCII, so narrowing is exact.
}

// The floor: standard conversions, hex and binary on the unsigned bits as we show them.
char* ToCharsDecimal(int32_t value, char* out) { return std::to_chars(out, out + kMaxFormattedLength, value).ptr; }
char* ToCharsHexadecimal(int32_t value, char* out) {
    return std::to_chars(out, out + kMaxFormattedLength, static_cast<uint32_t>(value), 16).ptr;
}
char* ToCharsBinary(int32_t value, char* out) {
    return std::to_chars(out, out + kMaxFormattedLength, static_cast<uint32_t>(value), 2).ptr;
}

int32_t FromCharsDecimal(std::string_view text) {
    int32_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}
int32_t FromCharsHexadecimal(std::string_view text) {
    uint32_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value, 16);
    return static_cast<int32_t>(value);
}
int32_t FromCharsBinary(std::string_view text) {
    uint32_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value, 2);
    return static_cast<int32_t>(value);
}

template <typename Char, auto Write>
void BenchFormatToBuffer(benchmark::State& state) {
    const std::vector<int32_t>& values = Values();
    std::array<Char, kMaxFormattedLength> buffer{};
    std::size_t index = 0;
    for (auto _ : state) {
        Char* end = Write(values[index++ & kIndexMask], buffer.data());
        benchmark::DoNotOptimize(end);
        benchmark::ClobberMemory();
    }
}

template <auto Write>
void BenchFormatToString(benchmark::State& state) {
    const std::vector<int32_t>& values = Values();
    std::size_t index = 0;
    for (auto _ : state) {
        std::u16string text = Write(values[index++ & kIndexMask]);
        benchmark::DoNotOptimize(text.data());
    }
}

template <typename Text, auto MakeText, auto Read>
void BenchParse(benchmark::State& state) {
    std::vector<Text> texts;
    for (const int32_t value : Values()) texts.push_back(MakeText(value));
    std::size_t index = 0;
    for (auto _ : state) {
        const Text& text = texts[index++ & kIndexMask];
        benchmark::DoNotOptimize(Read(text));
    }
}

void BenchParseMillionDigitDecimal(benchmark::State& state) {
    std::mt19937 random(7);
    std::u16string text(1'000'000, u'0');
    for (char16_t& c : text) c = static_cast<char16_t>(u'0' + random() % 10);
    for (auto _ : state) {
        benchmark::DoNotOptimize(ParseDecimal(text));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(text.size() * sizeof(char16_t)));
}

constexpr NumberBase kDec = NumberBase::Decimal;
constexpr NumberBase kHex = NumberBase::Hexadecimal;
constexpr NumberBase kBin = NumberBase::Binary;

BENCHMARK_TEMPLATE(BenchFormatToBuffer, char16_t, FormatDecimalTo)->Name("Format/decimal/bexaro");
BENCHMARK_TEMPLATE(BenchFormatToBuffer, char, ToCharsDecimal)->Name("Format/decimal/to_chars");
BENCHMARK_TEMPLATE(BenchFormatToBuffer, char16_t, FormatHexadecimalTo)->Name("Format/hex/bexaro");
BENCHMARK_TEMPLATE(BenchFormatToBuffer, char, ToCharsHexadecimal)->Name("Format/hex/to_chars");
BENCHMARK_TEMPLATE(BenchFormatToBuffer, char16_t, FormatBinaryTo)->Name("Format/binary/bexaro");
BENCHMARK_TEMPLATE(BenchFormatToBuffer, char, ToCharsBinary)->Name("Format/binary/to_chars");

BENCHMARK_TEMPLATE(BenchFormatToString, FormatDecimal)->Name("FormatString/decimal/bexaro");
BENCHMARK_TEMPLATE(BenchFormatToString, FormatHexadecimal)->Name("FormatString/hex/bexaro");
BENCHMARK_TEMPLATE(BenchFormatToString, ToBinaryString)->Name("FormatString/binary/bexaro");

BENCHMARK_TEMPLATE(BenchParse, std::u16string, WideText<kDec>, ParseDecimal)->Name("Parse/decimal/bexaro");
BENCHMARK_TEMPLATE(BenchParse, std::string, NarrowText<kDec>, FromCharsDecimal)->Name("Parse/decimal/from_chars");
BENCHMARK_TEMPLATE(BenchParse, std::u16string, WideText<kHex>, ParseHexadecimal)->Name("Parse/hex/bexaro");
BENCHMARK_TEMPLATE(BenchParse, std::string, NarrowText<kHex>, FromCharsHexadecimal)->Name("Parse/hex/from_chars");
BENCHMARK_TEMPLATE(BenchParse, std::u16string, WideText<kBin>, ParseBinary)->Name("Parse/binary/bexaro");
BENCHMARK_TEMPLATE(BenchParse, std::string, NarrowText<kBin>, FromCharsBinary)->Name("Parse/binary/from_chars");

BENCHMARK(BenchParseMillionDigitDecimal)->Name("Parse/decimal/million_digits")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bexaro::core

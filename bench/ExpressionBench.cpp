// Measures typed expressions from text to result: a typical line of 20 tokens (goal: under a
// microsecond with a reused evaluator, which allocates nothing once its buffers have grown), the
// longest text allowed as one flat chain (goal: well under 10 ms), and nesting at its limit.
//
// Fairness: every case reads and evaluates the whole text each time, as a host does for each line;
// nothing is parsed once and run many times. The one-off form shows what a fresh evaluator's
// allocations add; the UTF-16 form what the page's conversion adds.
#include "core/Expression.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace bexaro::core {
namespace {

// 20 tokens: numbers in two notations, `ans`, a function, parentheses, five precedence levels.
constexpr std::string_view kTypical = "(0x1F << 3) | 7 + ans * 2 - popcount(0xF0F0) / 3 & 255";
constexpr std::u16string_view kTypicalWide = u"(0x1F << 3) | 7 + ans * 2 - popcount(0xF0F0) / 3 & 255";

const ExpressionContext kContext{WordSize::Bits32, Signedness::Signed, Radix::Decimal, 41};

void Check(benchmark::State& state, const ExpressionOutcome& outcome) {
    if (!outcome.result) state.SkipWithError(outcome.error.message.c_str());
}

std::string Repeat(std::string_view text, std::size_t count, std::string_view first = {}) {
    std::string out(first);
    for (std::size_t i = 0; i < count; ++i) out += text;
    return out;
}

template <typename Text>
void Run(benchmark::State& state, const Text& text) {
    ExpressionEvaluator evaluator;
    Check(state, evaluator.Evaluate(text, kContext));
    for (auto _ : state) {
        const ExpressionOutcome& outcome = evaluator.Evaluate(text, kContext);
        benchmark::DoNotOptimize(outcome.result);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(text.size() * sizeof(typename Text::value_type)));
}

void BenchTypical(benchmark::State& state) { Run(state, kTypical); }

void BenchTypicalUtf16(benchmark::State& state) { Run(state, kTypicalWide); }

void BenchTypicalOneOff(benchmark::State& state) {
    for (auto _ : state) {
        const ExpressionOutcome outcome = EvaluateExpression(kTypical, kContext);
        benchmark::DoNotOptimize(outcome.result);
    }
}

// 1+1+…+1 padded to exactly the limit: 32,768 numbers and 32,767 additions.
void BenchLongestFlatChain(benchmark::State& state) {
    const std::string chain = Repeat("+1", 32767, "1 ");
    Run(state, chain.substr(0, kMaxExpressionBytes));
}

void BenchNestedParentheses(benchmark::State& state) {
    Run(state, Repeat("(", kMaxExpressionNesting) + "1" + Repeat(")", kMaxExpressionNesting));
}

void BenchNestedPrefixes(benchmark::State& state) { Run(state, Repeat("-~", kMaxExpressionNesting / 2) + "1"); }

}  // namespace
}  // namespace bexaro::core

BENCHMARK(bexaro::core::BenchTypical)->Name("Expression/typical_20_tokens");
BENCHMARK(bexaro::core::BenchTypicalUtf16)->Name("Expression/typical_20_tokens/utf16");
BENCHMARK(bexaro::core::BenchTypicalOneOff)->Name("Expression/typical_20_tokens/fresh_evaluator");
BENCHMARK(bexaro::core::BenchLongestFlatChain)
    ->Name("Expression/flat_chain_65536_bytes")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(bexaro::core::BenchNestedParentheses)->Name("Expression/nested_parentheses_256");
BENCHMARK(bexaro::core::BenchNestedPrefixes)->Name("Expression/nested_prefixes_256");

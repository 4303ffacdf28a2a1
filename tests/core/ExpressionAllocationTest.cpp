// Checks that an evaluator that has seen its lines once evaluates them again without allocating,
// so that a host reading line after line runs in flat memory. Counts every allocation of the
// program by replacing the global operator new, which is why this test is an executable of its own.
#include "core/Expression.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <string>
#include <string_view>

namespace {

std::atomic<std::size_t> allocations{0};

}  // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace bexaro::core {
namespace {

TEST(ExpressionAllocation, AnEvaluatorThatHasGrownAllocatesNothingMore) {
    const std::string chain = [] {
        std::string text = "1";
        for (int i = 0; i < 1000; ++i) text += "+1";
        return text;
    }();
    const std::string_view lines[] = {
        "(0x1F << 3) | 7 + ans * 2 - popcount(0xF0F0) / 3 & 255",
        chain,
        "((((((((1))))))))",
        "foo + 1",
        "1 +",
        "7 / (3 - 3)",
        "0x1G",
        "1 \xC3\xA9",
        "12 \xE2\x88\x92 4 \xC3\xB7 2",  // The history's symbols.
        "1 \xE2\x80\xAE",                // Quoted by its number.
        "4294967296",
        "",
    };
    const ExpressionContext context{WordSize::Bits32, Signedness::Signed, Radix::Decimal, 5};
    ExpressionEvaluator evaluator;
    const std::size_t start = allocations.load();
    for (const std::string_view line : lines) evaluator.Evaluate(line, context);
    // The buffers grow on first use, which also shows that the count sees the evaluator's allocations.
    EXPECT_GT(allocations.load() - start, 0u);
    for (const std::u16string_view line : {std::u16string_view(u"1 + 2"), std::u16string_view(u"2 \u00E9")}) {
        evaluator.Evaluate(line, context);
    }

    const std::size_t before = allocations.load();
    for (int round = 0; round < 3; ++round) {
        for (const std::string_view line : lines) evaluator.Evaluate(line, context);
        evaluator.Evaluate(std::u16string_view(u"1 + 2"), context);
        evaluator.Evaluate(std::u16string_view(u"2 \u00E9"), context);
    }
    EXPECT_EQ(allocations.load() - before, 0u);
}

}  // namespace
}  // namespace bexaro::core

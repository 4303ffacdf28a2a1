// Reads back the shortest text of single-precision patterns and reports any that does not give
// the same pattern: all 2^32 by default, or a slice. tools/check-single-round-trip.sh runs it.
// Usage: bexaro_float_single_round_trip [FIRST COUNT] [THREADS]
#include "core/FloatReader.h"
#include "core/FloatText.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

using namespace bexaro::core;

int main(int argc, char** argv) {
    // Both FIRST and COUNT must be given, or all patterns are read; base 0 accepts 0x-prefixed hex
    // as well as decimal.
    const uint64_t first = argc > 2 ? std::strtoull(argv[1], nullptr, 0) : 0;
    const uint64_t count = argc > 2 ? std::strtoull(argv[2], nullptr, 0) : uint64_t{1} << 32;
    const unsigned threads = argc > 3 ? static_cast<unsigned>(std::atoi(argv[3])) : std::thread::hardware_concurrency();
    std::atomic<uint64_t> failures{0};
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t) {
        // t is captured by value because the loop goes on changing it.
        workers.emplace_back([&, t] {
            // Threads interleave without sharing a counter: of four, thread 1 takes 1, 5, 9 and so
            // on.
            for (uint64_t i = t; i < count; i += threads) {
                // A slice running past the last pattern wraps round to 0.
                const uint64_t bits = (first + i) & 0xFFFFFFFF;
                if (IsNaN(Single, bits)) {
                    continue;
                }
                const std::string text = ValueText(Single, bits);
                // Comparing bits, not values, also catches a zero that loses its sign.
                if (ReadFloat(text, Single, RoundingMode::NearestEven, true).result.bits != bits) {
                    // The atomic increment gives each failure its own number, so at most 20 are
                    // printed across all threads while the count goes on.
                    if (failures++ < 20) {
                        std::printf("%08llX reads back differently from %s\n", static_cast<unsigned long long>(bits),
                                    text.c_str());
                    }
                }
            }
        });
    }
    // The workers use main's locals by reference, and the failure count is final only once all
    // have ended.
    for (std::thread& worker : workers) {
        worker.join();
    }
    std::printf("%llu patterns from %08llX, %llu failures\n", static_cast<unsigned long long>(count),
                static_cast<unsigned long long>(first), static_cast<unsigned long long>(failures.load()));
    return failures == 0 ? 0 : 1;
}

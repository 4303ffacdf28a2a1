// Feeds arbitrary text to the readers in every base, and checks that whatever
// value comes out is written back as text that reads as the same value.

#include "core/Radix.h"
#include "fuzz/InputCap.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

// 128 characters, four times the longest number (32 binary digits); the readers are one pass.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    bexaro::fuzz::CapInputLength(argc, argv, 256);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::u16string text;
    for (std::size_t i = 0; i + 1 < size; i += 2) text += static_cast<char16_t>(data[i] | (data[i + 1] << 8));
    for (const auto base :
         {bexaro::core::NumberBase::Decimal, bexaro::core::NumberBase::Hexadecimal, bexaro::core::NumberBase::Binary}) {
        const int32_t value = bexaro::core::Parse(text, base);
        if (bexaro::core::Parse(bexaro::core::Format(value, base), base) != value) std::abort();
    }
    return 0;
}

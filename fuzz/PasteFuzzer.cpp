// Feeds arbitrary text to the paste reader in every word mode, and checks that an accepted value
// fits the word and reads back the same when written in the current base, with a 0x prefix or in
// all four bases one a line, and that every refusal says why.
//
// Input: the first byte picks the base, word size and signedness; the rest is the text, one
// character per byte (so Latin-1 spaces such as U+00A0 are close at hand), except that a byte
// from 0xF0 up takes the next two bytes as one UTF-16 unit, to reach the rest of Unicode.

#include "core/PasteReader.h"
#include "core/WordText.h"
#include "fuzz/InputCap.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

constexpr bexaro::core::Radix kRadixes[] = {bexaro::core::Radix::Hexadecimal, bexaro::core::Radix::Decimal,
                                            bexaro::core::Radix::Octal, bexaro::core::Radix::Binary};
constexpr bexaro::core::WordSize kSizes[] = {bexaro::core::WordSize::Bits8, bexaro::core::WordSize::Bits16,
                                             bexaro::core::WordSize::Bits32, bexaro::core::WordSize::Bits64};

std::u16string Decode(const uint8_t* data, std::size_t size) {
    std::u16string text;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] < 0xF0 || i + 2 >= size) {
            text += static_cast<char16_t>(data[i]);
        } else {
            text += static_cast<char16_t>(data[i + 1] | (data[i + 2] << 8));
            i += 2;
        }
    }
    return text;
}

}  // namespace

// The longest accepted text, 64 binary digits with a separator between each and a prefix, is about
// 130 characters; 512 bytes hold it with white space on both sides, and the reader is one pass.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    bexaro::fuzz::CapInputLength(argc, argv, 512);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const bexaro::core::Radix radix = kRadixes[data[0] & 3];
    const bexaro::core::WordSize wordSize = kSizes[(data[0] >> 2) & 3];
    const bexaro::core::Signedness signedness =
        (data[0] & 0x10) != 0 ? bexaro::core::Signedness::Unsigned : bexaro::core::Signedness::Signed;
    const std::u16string text = Decode(data + 1, size - 1);

    const bexaro::core::PasteResult result = bexaro::core::ReadPaste(text, radix, wordSize, signedness);
    if (!result.value) {
        if (result.reason.empty()) std::abort();
        return 0;
    }
    const uint64_t value = *result.value;
    if (!result.reason.empty() || value > bexaro::core::WordMask(wordSize)) std::abort();

    const std::u16string shown = bexaro::core::FormatWord(value, wordSize, signedness, radix);
    if (bexaro::core::ReadPaste(shown, radix, wordSize, signedness).value != value) std::abort();
    const std::u16string prefixed =
        u"0x" + bexaro::core::FormatWord(value, wordSize, signedness, bexaro::core::Radix::Hexadecimal);
    // So does the copy in all four bases, one a line.
    const std::u16string allBases = bexaro::core::FormatAllBases(value, wordSize, signedness);
    for (const bexaro::core::Radix any : kRadixes) {
        if (bexaro::core::ReadPaste(prefixed, any, wordSize, signedness).value != value) std::abort();
        if (bexaro::core::ReadPaste(allBases, any, wordSize, signedness).value != value) std::abort();
    }
    return 0;
}

// Feeds arbitrary text to the paste reader in every word mode, and checks that an accepted value
// fits the word and reads back the same when written in the current base or with a 0x prefix,
// and that every refusal says why.
//
// Input: the first byte picks the base, word size and signedness; the rest is the text, one
// character per byte (so Latin-1 spaces such as U+00A0 are close at hand), except that a byte
// from 0xF0 up takes the next two bytes as one UTF-16 unit, to reach the rest of Unicode.

#include "core/PasteReader.h"
#include "core/WordText.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

constexpr bexaro::Radix kRadixes[] = {bexaro::Radix::Hexadecimal, bexaro::Radix::Decimal, bexaro::Radix::Octal,
                                      bexaro::Radix::Binary};
constexpr bexaro::WordSize kSizes[] = {bexaro::WordSize::Bits8, bexaro::WordSize::Bits16, bexaro::WordSize::Bits32,
                                       bexaro::WordSize::Bits64};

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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const bexaro::Radix radix = kRadixes[data[0] & 3];
    const bexaro::WordSize wordSize = kSizes[(data[0] >> 2) & 3];
    const bexaro::Signedness signedness =
        (data[0] & 0x10) != 0 ? bexaro::Signedness::Unsigned : bexaro::Signedness::Signed;
    const std::u16string text = Decode(data + 1, size - 1);

    const bexaro::PasteResult result = bexaro::ReadPaste(text, radix, wordSize, signedness);
    if (!result.value) {
        if (result.reason.empty()) std::abort();
        return 0;
    }
    const uint64_t value = *result.value;
    if (!result.reason.empty() || value > bexaro::WordMask(wordSize)) std::abort();

    const std::u16string shown = bexaro::FormatWord(value, wordSize, signedness, radix);
    if (bexaro::ReadPaste(shown, radix, wordSize, signedness).value != value) std::abort();
    const std::u16string prefixed = u"0x" + bexaro::FormatWord(value, wordSize, signedness, bexaro::Radix::Hexadecimal);
    for (const bexaro::Radix any : kRadixes) {
        if (bexaro::ReadPaste(prefixed, any, wordSize, signedness).value != value) std::abort();
    }
    return 0;
}

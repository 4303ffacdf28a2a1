// Checks the text of W-bit words in every base at every size, limits included, and the limits
// of typing digits into an entry.
#include "core/WordText.h"

#include "support/WordNames.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bexaro::core {
namespace {

using namespace bexaro::core::word_names;

// Dereferencing the optional inside a constexpr means a bit count with no word size stops the
// build instead of failing at run time.
constexpr WordSize kW1 = *WordSizeOfBits(1);
// Three bits are exactly one octal digit but less than one hex digit, so at this size 7 is the
// largest digit that fits in either base.
constexpr WordSize kW3 = *WordSizeOfBits(3);
// Twelve bits split evenly into three hex digits or four octal digits, so the full word reads FFF
// and 7777.
constexpr WordSize kW12 = *WordSizeOfBits(12);

// Brings UTF-16 text down to char, one unit at a time, so the char16_t and char results can be
// checked against the same expected text. A character outside ASCII would not survive this.
std::string Narrow(std::u16string_view text) {
    return {text.begin(), text.end()};  // The texts under test are ASCII.
}

// The parentheses matter: with braces, the count would be taken as a character in a list. Ones(n)
// is the binary text of 2^n - 1, so Ones(7) is 127, the largest signed 8-bit word.
std::u16string Ones(std::size_t count) { return std::u16string(count, u'1'); }
// Binary text of 2^zeros, which is zeros + 1 characters long. OneThenZeros(7) is 10000000, the
// 8-bit word with only its sign bit set.
std::u16string OneThenZeros(std::size_t zeros) {
    std::u16string text(zeros + 1, u'0');
    text.front() = u'1';
    return text;
}

// One bit pattern with its text in each base. Decimal alone has two texts, because hex, octal and
// binary spell out the bits and so ignore the signedness: 0xFF at 8 bits is FF both ways, but -1
// or 255 in decimal.
struct FormatCase {
    WordSize size;
    uint64_t pattern;
    std::u16string hex;
    // The pattern less 2^W when the sign bit is set: 0xAB at 8 bits is 171 - 256 = -85.
    std::u16string signedDecimal;
    std::u16string unsignedDecimal;
    std::u16string octal;
    std::u16string binary;
};

TEST(WordText, FormatsEveryBaseAtEverySizeUpToTheLimits) {
    // No text carries leading zeros, and zero is still one digit. The rows sit on both sides of
    // the sign bit; at 64 bits the lowest value has a magnitude of 2^63, one more than int64_t can
    // hold.
    const FormatCase cases[] = {
        {kW1, 0, u"0", u"0", u"0", u"0", u"0"},
        {kW1, 1, u"1", u"-1", u"1", u"1", u"1"},
        {kW3, 4, u"4", u"-4", u"4", u"4", u"100"},
        {kW12, 0x7FF, u"7FF", u"2047", u"2047", u"3777", Ones(11)},
        {kW12, 0x800, u"800", u"-2048", u"2048", u"4000", OneThenZeros(11)},
        {kW12, 0xFFF, u"FFF", u"-1", u"4095", u"7777", Ones(12)},
        {kW8, 0, u"0", u"0", u"0", u"0", u"0"},
        {kW8, 1, u"1", u"1", u"1", u"1", u"1"},
        {kW8, 0x7F, u"7F", u"127", u"127", u"177", Ones(7)},
        {kW8, 0x80, u"80", u"-128", u"128", u"200", OneThenZeros(7)},
        {kW8, 0xFF, u"FF", u"-1", u"255", u"377", Ones(8)},
        {kW8, 0xAB, u"AB", u"-85", u"171", u"253", u"10101011"},
        {kW16, 0, u"0", u"0", u"0", u"0", u"0"},
        {kW16, 0x7FFF, u"7FFF", u"32767", u"32767", u"77777", Ones(15)},
        {kW16, 0x8000, u"8000", u"-32768", u"32768", u"100000", OneThenZeros(15)},
        {kW16, 0xFFFF, u"FFFF", u"-1", u"65535", u"177777", Ones(16)},
        {kW16, 0x00FF, u"FF", u"255", u"255", u"377", Ones(8)},
        {kW32, 0, u"0", u"0", u"0", u"0", u"0"},
        {kW32, 0x7FFF'FFFF, u"7FFFFFFF", u"2147483647", u"2147483647", u"17777777777", Ones(31)},
        {kW32, 0x8000'0000, u"80000000", u"-2147483648", u"2147483648", u"20000000000", OneThenZeros(31)},
        {kW32, 0xFFFF'FFFF, u"FFFFFFFF", u"-1", u"4294967295", u"37777777777", Ones(32)},
        {kW32, 0xDEAD'BEEF, u"DEADBEEF", u"-559038737", u"3735928559", u"33653337357",
         u"11011110101011011011111011101111"},
        {kW64, 0, u"0", u"0", u"0", u"0", u"0"},
        {kW64, 0x7FFF'FFFF'FFFF'FFFF, u"7FFFFFFFFFFFFFFF", u"9223372036854775807", u"9223372036854775807",
         u"777777777777777777777", Ones(63)},
        {kW64, 0x8000'0000'0000'0000, u"8000000000000000", u"-9223372036854775808", u"9223372036854775808",
         u"1000000000000000000000", OneThenZeros(63)},
        {kW64, 0xFFFF'FFFF'FFFF'FFFF, u"FFFFFFFFFFFFFFFF", u"-1", u"18446744073709551615", u"1777777777777777777777",
         Ones(64)},
        {kW64, 0x1234'ABCD'5678'EF90, u"1234ABCD5678EF90", u"1311862289879068560", u"1311862289879068560",
         u"110645274652636167620", u"1001000110100101010111100110101010110011110001110111110010000"},
    };
    for (const FormatCase& c : cases) {
        for (const Signedness signedness : {kS, kU}) {
            // std::hex comes after the bit count, so the size prints in decimal and only the
            // pattern in hex.
            SCOPED_TRACE(testing::Message() << Bits(c.size) << "-bit " << std::hex << c.pattern
                                            << (signedness == kS ? " signed" : " unsigned"));
            // The references point into c, which outlives this array. Both branches of the
            // conditional are strings of the same type, so it yields the member itself and no
            // temporary is left dangling.
            const std::pair<Radix, const std::u16string&> expected[] = {
                {kHex, c.hex},
                {kDec, signedness == kS ? c.signedDecimal : c.unsignedDecimal},
                {kOct, c.octal},
                {kBin, c.binary},
            };
            for (const auto& [radix, text] : expected) {
                // Each text is checked through three routes: the returned string, a char16_t
                // buffer and a char buffer. All of them must agree.
                EXPECT_EQ(Narrow(FormatWord(c.pattern, c.size, signedness, radix)), Narrow(text));
                // The longest text here is the 64 binary digits of a full 64-bit word, so
                // kMaxWordTextLength has to be at least 64.
                std::array<char16_t, kMaxWordTextLength> buffer{};
                const char16_t* end = FormatWordTo(c.pattern, c.size, signedness, radix, buffer.data());
                // The length comes from the returned end pointer, not from a terminator, since a
                // text may fill the buffer to its last element.
                EXPECT_EQ(Narrow({buffer.data(), static_cast<std::size_t>(end - buffer.data())}), Narrow(text));
                std::array<char, kMaxWordTextLength> bytes{};
                char* bytesEnd = FormatWordTo(c.pattern, c.size, signedness, radix, bytes.data());
                EXPECT_EQ(std::string(bytes.data(), bytesEnd), Narrow(text));
            }
        }
    }
}

// Bits above the word are dropped before formatting, including before the sign is read:
// 0xFFFF'FF80 at 8 bits leaves 0x80, which is -128. When nothing is left, as with 2^32 at 32 bits,
// the text is a single 0.
TEST(WordText, FormatsOnlyTheBitsOfTheWord) {
    EXPECT_EQ(FormatWord(0x1FF, kW8, kU, kHex), u"FF");
    EXPECT_EQ(FormatWord(0xFFFF'FF80, kW8, kS, kDec), u"-128");
    EXPECT_EQ(FormatWord(0x1'0000'0000, kW32, kS, kBin), u"0");
}

// One keystroke: an accepted digit gives entry * base + digit, so 12 then 7 in decimal gives 127.
struct DigitCase {
    uint64_t entry;
    unsigned digit;
    Radix radix;
    WordSize size;
    Signedness signedness;
    // Empty means the digit is refused. That has to stay distinct from 0, which is a valid result
    // when 0 is typed into an empty entry.
    std::optional<uint64_t> expected;
};

// The rows come mostly in pairs, the last digit accepted and the first one refused. At 64 bits the
// limit cannot be judged from the finished sum: 1844674407370955161 * 10 still fits, but adding 6
// reaches 2^64 and wraps to 0.
TEST(WordText, AppendDigitStopsAtTheEntryLimitOfEachBaseSizeAndSignedness) {
    constexpr std::optional<uint64_t> kRefused = std::nullopt;
    const DigitCase cases[] = {
        // Leading zeros vanish.
        {0, 0, kDec, kW32, kS, 0},
        {0, 7, kDec, kW32, kS, 7},
        // Hex, oct and bin stay below 2^W whatever the signedness.
        {0xF, 0xF, kHex, kW8, kS, 0xFF},
        {0x10, 0, kHex, kW8, kS, kRefused},
        {037, 7, kOct, kW8, kU, 0377},
        {040, 0, kOct, kW8, kS, kRefused},
        {0x7F, 1, kBin, kW8, kS, 0xFF},
        {0x80, 0, kBin, kW8, kU, kRefused},
        {0xFFF, 0xF, kHex, kW16, kS, 0xFFFF},
        {0x1000, 0, kHex, kW16, kU, kRefused},
        {0xFFF'FFFF, 0xF, kHex, kW32, kS, 0xFFFF'FFFF},
        {0x1000'0000, 0, kHex, kW32, kS, kRefused},
        {0x0FFF'FFFF'FFFF'FFFF, 0xF, kHex, kW64, kS, 0xFFFF'FFFF'FFFF'FFFF},
        {0x1000'0000'0000'0000, 0, kHex, kW64, kS, kRefused},  // Would wrap to 0.
        {0177777777777777777777, 7, kOct, kW64, kU, 0xFFFF'FFFF'FFFF'FFFF},
        {0200000000000000000000, 0, kOct, kW64, kU, kRefused},
        {0x7FFF'FFFF'FFFF'FFFF, 1, kBin, kW64, kS, 0xFFFF'FFFF'FFFF'FFFF},
        {0x8000'0000'0000'0000, 0, kBin, kW64, kS, kRefused},
        // Dec stops at 2^(W-1) - 1 in signed mode and at 2^W - 1 in unsigned mode.
        {12, 7, kDec, kW8, kS, 127},
        {12, 8, kDec, kW8, kS, kRefused},
        {25, 5, kDec, kW8, kU, 255},
        {25, 6, kDec, kW8, kU, kRefused},
        {26, 0, kDec, kW8, kU, kRefused},
        {3276, 7, kDec, kW16, kS, 32767},
        {3276, 8, kDec, kW16, kS, kRefused},
        {6553, 5, kDec, kW16, kU, 65535},
        {6553, 6, kDec, kW16, kU, kRefused},
        {214748364, 7, kDec, kW32, kS, 2147483647},
        {214748364, 8, kDec, kW32, kS, kRefused},
        {429496729, 5, kDec, kW32, kU, 4294967295},
        {429496729, 6, kDec, kW32, kU, kRefused},
        {922337203685477580, 7, kDec, kW64, kS, 9223372036854775807},
        {922337203685477580, 8, kDec, kW64, kS, kRefused},
        {1844674407370955161, 5, kDec, kW64, kU, 18446744073709551615u},
        {1844674407370955161, 6, kDec, kW64, kU, kRefused},
        {1844674407370955162, 0, kDec, kW64, kU, kRefused},  // Would wrap to 4.
        // Words narrower than one digit of the base: the digit alone can pass the limit.
        {0, 0, kDec, kW1, kS, 0},
        {0, 1, kDec, kW1, kS, kRefused},
        {0, 1, kDec, kW1, kU, 1},
        {0, 2, kDec, kW1, kU, kRefused},
        {0, 9, kDec, kW1, kU, kRefused},
        {0, 1, kBin, kW1, kS, 1},
        {1, 0, kBin, kW1, kS, kRefused},
        {0, 1, kHex, kW1, kU, 1},
        {0, 0xF, kHex, kW1, kU, kRefused},
        {0, 3, kDec, kW3, kS, 3},
        {0, 4, kDec, kW3, kS, kRefused},
        {0, 7, kHex, kW3, kS, 7},
        {0, 8, kHex, kW3, kS, kRefused},
        {0, 7, kOct, kW3, kU, 7},
        {1, 0, kOct, kW3, kU, kRefused},
        {0xFF, 0xF, kHex, kW12, kS, 0xFFF},
        {0xFFF, 0, kHex, kW12, kU, kRefused},
        {204, 7, kDec, kW12, kS, 2047},
        {204, 8, kDec, kW12, kS, kRefused},
        {409, 5, kDec, kW12, kU, 4095},
        {409, 6, kDec, kW12, kU, kRefused},
        // A digit the base does not have is refused.
        {1, 2, kBin, kW32, kS, kRefused},
        {1, 8, kOct, kW32, kS, kRefused},
        {1, 10, kDec, kW32, kS, kRefused},
        {1, 16, kHex, kW32, kS, kRefused},
    };
    for (const DigitCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.entry << " then " << c.digit << " in base " << RadixValue(c.radix)
                                        << " at " << Bits(c.size) << (c.signedness == kS ? " signed" : " unsigned"));
        // Comparing optionals checks both acceptance and value, so a digit wrongly accepted fails
        // even when its sum wrapped to 0.
        EXPECT_EQ(AppendDigit(c.entry, c.digit, c.radix, c.size, c.signedness), c.expected);
    }
}

TEST(WordText, TooBigNamesTheWordSizeInTheSingularAtOneBit) {
    EXPECT_EQ(TooBigForWord(kW1), "too big for 1 bit");
    EXPECT_EQ(TooBigForWord(kW12), "too big for 12 bits");
    EXPECT_EQ(TooBigForWord(kW64), "too big for 64 bits");
}

TEST(WordText, TypingPastTheLargestSignedWordRefusesTheLastDigit) {
    // 2 1 4 7 4 8 3 6 4 7 8 at 32 bits, signed, dec: the 8 is refused.
    uint64_t entry = 0;
    // Each result becomes the next entry, as in real typing, so the limit is reached through ten
    // accepted digits rather than from a prepared value.
    for (const char digit : std::string_view("2147483647")) {
        const std::optional<uint64_t> next = AppendDigit(entry, static_cast<unsigned>(digit - '0'), kDec, kW32, kS);
        // ASSERT rather than EXPECT, because the next line dereferences the optional and must not
        // run when a digit was refused.
        ASSERT_TRUE(next.has_value());
        entry = *next;
    }
    EXPECT_EQ(entry, 2147483647u);
    // The sum would be 21474836478, far above 2^31 - 1. The refusal leaves entry as it was, which
    // the next check relies on.
    EXPECT_EQ(AppendDigit(entry, 8, kDec, kW32, kS), std::nullopt);
    // Removing a digit is a whole division by the base: 2147483647 / 10 drops the 7, and 0xABC /
    // 16 drops the C. It needs no word size, since the entry can only shrink.
    EXPECT_EQ(RemoveDigit(entry, kDec), 214748364u);
    EXPECT_EQ(RemoveDigit(0xABC, kHex), 0xABu);
    // Removing the only digit gives 0, the same value typing starts from.
    EXPECT_EQ(RemoveDigit(1, kBin), 0u);
}

}  // namespace
}  // namespace bexaro::core

// Checks which pasted texts become which words, and the exact reason each refused text is given.
#include "core/PasteReader.h"
#include "core/WordText.h"

#include "support/WordNames.h"

#include "support/Printable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bexaro::core {
namespace {

using testing::Printable;

using namespace bexaro::core::word_names;

// One and twelve bits show that the limits follow from the width W and not from whole bytes:
// twelve bits reach 4095 unsigned and −2048 signed.
constexpr WordSize kW1 = *WordSizeOfBits(1);
constexpr WordSize kW12 = *WordSizeOfBits(12);

// One text that must be read, with the settings it is read under. The radix is the current base,
// which a prefix in the text overrides.
struct AcceptedCase {
    std::u16string_view text;
    Radix radix;
    WordSize size;
    Signedness signedness;
    // The expected bit pattern, not the signed number, with the bits above the word clear: −1 at 8
    // bits is 0xFF and −42 at 32 bits is 2^32 − 42 = 0xFFFF'FFD6.
    uint64_t value;
};

TEST(PasteReader, AcceptsNumbersOfTheWordWithSignPrefixAndSeparators) {
    // Decimal is checked as a number and the other bases as a pattern, so the same digits can fare
    // differently. At one signed bit a hex 1 is accepted while a decimal 1 is out of range.
    // Unsigned decimal −0 is accepted as zero, but the refused cases below turn down −0 in
    // unsigned hex. Keep these rows in step with that table when either rule changes.
    const AcceptedCase cases[] = {
        {u"42", kDec, kW32, kS, 42},
        {u"+42", kDec, kW32, kS, 42},
        {u"-42", kDec, kW32, kS, 0xFFFF'FFD6},
        {u"007", kDec, kW32, kS, 7},
        // White space around the number, including Unicode spaces and line breaks.
        {u"  42\n", kDec, kW32, kS, 42},
        {u"\t\r\n42 \t", kDec, kW32, kS, 42},
        {u"\u3000\u00A042\u2028", kDec, kW32, kS, 42},
        // Group separators anywhere after the first digit.
        {u"1,234,567", kDec, kW32, kS, 1234567},
        {u"1_000", kDec, kW32, kS, 1000},
        {u"1'000", kDec, kW32, kS, 1000},
        {u"1 000 000", kDec, kW32, kS, 1000000},
        {u"1\u00A0000", kDec, kW32, kS, 1000},
        {u"1\u202F000", kDec, kW32, kS, 1000},
        {u"1\u2009000", kDec, kW32, kS, 1000},
        {u"1__,,2", kDec, kW32, kS, 12},
        {u"12,", kDec, kW32, kS, 12},
        {u"-1_000", kDec, kW32, kS, 0xFFFF'FC18},
        {u"FF_FF", kHex, kW16, kU, 0xFFFF},
        {u"1010 1010", kBin, kW8, kU, 0xAA},
        // Decimal fills the word's range for the signedness.
        {u"127", kDec, kW8, kS, 0x7F},
        {u"-128", kDec, kW8, kS, 0x80},
        {u"255", kDec, kW8, kU, 0xFF},
        {u"-0", kDec, kW8, kU, 0},
        {u"32767", kDec, kW16, kS, 0x7FFF},
        {u"-32768", kDec, kW16, kS, 0x8000},
        {u"65535", kDec, kW16, kU, 0xFFFF},
        {u"4294967295", kDec, kW32, kU, 0xFFFF'FFFF},
        {u"-2147483648", kDec, kW32, kS, 0x8000'0000},
        {u"9223372036854775807", kDec, kW64, kS, 0x7FFF'FFFF'FFFF'FFFF},
        {u"-9223372036854775808", kDec, kW64, kS, 0x8000'0000'0000'0000},
        {u"18446744073709551615", kDec, kW64, kU, 0xFFFF'FFFF'FFFF'FFFF},
        {u"18,446,744,073,709,551,615", kDec, kW64, kU, 0xFFFF'FFFF'FFFF'FFFF},
        // The other bases take any pattern below 2^W, in either case, in either signedness.
        {u"FF", kHex, kW8, kS, 0xFF},
        {u"ff", kHex, kW8, kU, 0xFF},
        {u"377", kOct, kW8, kS, 0xFF},
        {u"11111111", kBin, kW8, kS, 0xFF},
        {u"DeadBeef", kHex, kW32, kS, 0xDEAD'BEEF},
        {u"FFFFFFFFFFFFFFFF", kHex, kW64, kS, 0xFFFF'FFFF'FFFF'FFFF},
        {u"1777777777777777777777", kOct, kW64, kU, 0xFFFF'FFFF'FFFF'FFFF},
        // A minus in signed mode gives the two's complement, down to -2^(W-1).
        {u"-1", kHex, kW8, kS, 0xFF},
        {u"-80", kHex, kW8, kS, 0x80},
        {u"-0", kHex, kW8, kS, 0},
        {u"-1000000000000000000000", kOct, kW64, kS, 0x8000'0000'0000'0000},
        // A prefix wins over the current base.
        {u"0xff", kDec, kW8, kS, 0xFF},
        {u"0XFF", kBin, kW8, kS, 0xFF},
        {u"0o17", kHex, kW16, kS, 15},
        {u"0O17", kDec, kW16, kS, 15},
        {u"0b1010", kHex, kW16, kS, 10},
        {u"0B1010", kOct, kW16, kS, 10},
        {u"+0x10", kDec, kW32, kS, 16},
        {u"-0x80", kDec, kW8, kS, 0x80},
        {u"-0b1", kDec, kW64, kS, 0xFFFF'FFFF'FFFF'FFFF},
        {u"0x8000000000000000", kDec, kW64, kS, 0x8000'0000'0000'0000},
        {u"0", kHex, kW8, kS, 0},
        {u"00", kHex, kW8, kS, 0},
        // One bit holds 0 and -1 signed, 0 and 1 unsigned; twelve bits end mid-byte.
        {u"-1", kDec, kW1, kS, 1},
        {u"0", kDec, kW1, kS, 0},
        {u"1", kDec, kW1, kU, 1},
        {u"1", kHex, kW1, kS, 1},
        {u"0b1", kDec, kW1, kS, 1},
        {u"-2048", kDec, kW12, kS, 0x800},
        {u"4095", kDec, kW12, kU, 0xFFF},
        {u"FFF", kHex, kW12, kS, 0xFFF},
        {u"-800", kHex, kW12, kS, 0x800},
    };
    for (const AcceptedCase& c : cases) {
        // All rows share the same two checks, so the trace is what tells which row failed. The
        // leading :: selects GoogleTest's own namespace whatever nearer namespace is also called
        // testing.
        SCOPED_TRACE(::testing::Message() << Printable(c.text) << " in base " << RadixValue(c.radix) << " at "
                                          << Bits(c.size) << (c.signedness == kS ? " signed" : " unsigned"));
        const PasteResult result = ReadPaste(c.text, c.radix, c.size, c.signedness);
        // The value is optional, and an empty one equals no number, so a text refused by mistake
        // fails here without being dereferenced.
        EXPECT_EQ(result.value, c.value);
        // Success also means an empty reason, so a caller may tell the outcomes apart by either
        // member.
        EXPECT_EQ(result.reason, "");
    }
}

// One text that must be refused. It has no expected value, since a refusal gives none; the reason
// is the whole message.
struct RefusedCase {
    std::u16string_view text;
    Radix radix;
    WordSize size;
    Signedness signedness;
    std::string_view reason;
};

TEST(PasteReader, RefusesWhatIsNotANumberOfTheWordAndSaysWhy) {
    // The rows also fix which reason wins when several apply. A bad character is reported before a
    // magnitude that is too big, and a minus in unsigned mode before the size of the number. The
    // range messages have two forms: "8-bit signed" for signed decimal and for a minus in another
    // base, "8 bits" for the rest. So 0x100 in signed decimal mode is too big for "8 bits",
    // because its prefix makes it hexadecimal. White space that is trimmed at the ends may still
    // be refused inside, as the tab in 1\t2 is.
    const RefusedCase cases[] = {
        {u"", kDec, kW32, kS, "nothing to paste"},
        {u" \t\n\u3000", kDec, kW32, kS, "nothing to paste"},
        {u"-", kDec, kW32, kS, "no digits"},
        {u"+", kHex, kW32, kS, "no digits"},
        {u"0x", kDec, kW32, kS, "no digits"},
        {u"-0b", kDec, kW32, kS, "no digits"},
        // A character that is neither a digit of the base nor a separator after one.
        {u"abc", kDec, kW32, kS, "not a decimal number"},
        {u"12a", kDec, kW32, kS, "not a decimal number"},
        {u"1.5", kDec, kW32, kS, "not a decimal number"},
        {u"1e5", kDec, kW32, kS, "not a decimal number"},
        {u"12 apples", kDec, kW32, kS, "not a decimal number"},
        {u"1\t2", kDec, kW32, kS, "not a decimal number"},
        {u"_12", kDec, kW32, kS, "not a decimal number"},
        {u",12", kDec, kW32, kS, "not a decimal number"},
        {u"- 12", kDec, kW32, kS, "not a decimal number"},
        {u"--1", kDec, kW32, kS, "not a decimal number"},
        {u"+-1", kDec, kW32, kS, "not a decimal number"},
        {u"1-", kDec, kW32, kS, "not a decimal number"},
        {u"\uFF11\uFF12", kDec, kW32, kS, "not a decimal number"},  // Full-width digits.
        {u"0d12", kDec, kW32, kS, "not a decimal number"},
        {u"x12", kHex, kW32, kS, "not a hexadecimal number"},
        {u"G", kHex, kW32, kS, "not a hexadecimal number"},
        {u"0x_12", kDec, kW32, kS, "not a hexadecimal number"},
        {u"0x0x1", kHex, kW32, kS, "not a hexadecimal number"},
        {u"8", kOct, kW32, kS, "not an octal number"},
        {u"0o9", kHex, kW32, kS, "not an octal number"},
        {u"2", kBin, kW32, kS, "not a binary number"},
        {u"0b102", kHex, kW32, kS, "not a binary number"},
        // A prefix wins even where the rest would be digits of the current base.
        {u"0B12", kHex, kW32, kS, "not a binary number"},
        // A bad character is reported even after a magnitude too big for any word.
        {u"99999999999999999999999x", kDec, kW64, kU, "not a decimal number"},
        // Unsigned range, and the other bases in either signedness: below 2^W.
        {u"256", kDec, kW8, kU, "too big for 8 bits"},
        {u"0x100", kDec, kW8, kS, "too big for 8 bits"},
        {u"100", kHex, kW8, kS, "too big for 8 bits"},
        {u"400", kOct, kW8, kU, "too big for 8 bits"},
        {u"100000000", kBin, kW8, kS, "too big for 8 bits"},
        {u"65536", kDec, kW16, kU, "too big for 16 bits"},
        {u"4294967296", kDec, kW32, kU, "too big for 32 bits"},
        {u"18446744073709551616", kDec, kW64, kU, "too big for 64 bits"},
        {u"10000000000000000", kHex, kW64, kS, "too big for 64 bits"},
        {u"2000000000000000000000", kOct, kW64, kS, "too big for 64 bits"},
        {u"123456789012345678901234567890", kDec, kW64, kU, "too big for 64 bits"},
        {u"2", kDec, kW1, kU, "too big for 1 bit"},
        {u"0x2", kDec, kW1, kS, "too big for 1 bit"},
        {u"1000", kHex, kW12, kS, "too big for 12 bits"},
        {u"4096", kDec, kW12, kU, "too big for 12 bits"},
        // Signed decimal range.
        {u"128", kDec, kW8, kS, "too big for 8-bit signed"},
        {u"255", kDec, kW8, kS, "too big for 8-bit signed"},
        {u"-129", kDec, kW8, kS, "too small for 8-bit signed"},
        {u"32768", kDec, kW16, kS, "too big for 16-bit signed"},
        {u"2147483648", kDec, kW32, kS, "too big for 32-bit signed"},
        {u"-2147483649", kDec, kW32, kS, "too small for 32-bit signed"},
        {u"9223372036854775808", kDec, kW64, kS, "too big for 64-bit signed"},
        {u"-9223372036854775809", kDec, kW64, kS, "too small for 64-bit signed"},
        {u"-123456789012345678901234567890", kDec, kW64, kS, "too small for 64-bit signed"},
        {u"1", kDec, kW1, kS, "too big for 1-bit signed"},
        {u"-2", kDec, kW1, kS, "too small for 1-bit signed"},
        {u"2048", kDec, kW12, kS, "too big for 12-bit signed"},
        {u"-2049", kDec, kW12, kS, "too small for 12-bit signed"},
        // A minus in the other bases stops at -2^(W-1).
        {u"-81", kHex, kW8, kS, "too small for 8-bit signed"},
        {u"-0x100", kDec, kW8, kS, "too small for 8-bit signed"},
        {u"-0x8000000000000001", kDec, kW64, kS, "too small for 64-bit signed"},
        // Negative numbers need signed mode.
        {u"-1", kDec, kW8, kU, "negative numbers need signed mode"},
        {u"-1", kHex, kW8, kU, "negative numbers need signed mode"},
        {u"-0", kHex, kW8, kU, "negative numbers need signed mode"},
        {u"-0x1", kDec, kW64, kU, "negative numbers need signed mode"},
        {u"-99999999999999999999999", kDec, kW64, kU, "negative numbers need signed mode"},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << Printable(c.text) << " in base " << RadixValue(c.radix) << " at "
                                          << Bits(c.size) << (c.signedness == kS ? " signed" : " unsigned"));
        const PasteResult result = ReadPaste(c.text, c.radix, c.size, c.signedness);
        // Nothing partial may come back: even a text that starts with good digits, such as 12a,
        // leaves the value empty.
        EXPECT_EQ(result.value, std::nullopt);
        // The full wording is compared, so changing a message in the reader means changing it here
        // too.
        EXPECT_EQ(result.reason, c.reason);
    }
}

TEST(PasteReader, ReadsVeryLongTextInOnePass) {
    // Leading zeros must not count towards the size: a reader that judged by the number of digits
    // would refuse this 1 at 8 bits.
    const std::u16string zeros = std::u16string(1'000'000, u'0') + u"1";
    EXPECT_EQ(ReadPaste(zeros, kDec, kW8, kS).value, 1u);
    // The same length in separators after the digit must leave the value at 1.
    const std::u16string separators = u"1" + std::u16string(1'000'000, u'_');
    EXPECT_EQ(ReadPaste(separators, kBin, kW8, kS).value, 1u);
    // This number is 10^1000000 − 1, far beyond 64 bits. The reader has to remember that the limit
    // was passed, because a magnitude left to wrap around could end up looking small enough.
    const std::u16string nines(1'000'000, u'9');
    EXPECT_EQ(ReadPaste(nines, kDec, kW64, kU).reason, "too big for 64 bits");
}

TEST(PasteReader, WorkedExamplesOfTheProgrammerPage) {
    // −128 is the least signed 8-bit number and has the pattern 0x80, whereas 0x100 is 256 and
    // needs nine bits.
    EXPECT_EQ(ReadPaste(u"-128", kDec, kW8, kS).value, 0x80u);
    EXPECT_EQ(ReadPaste(u"0x100", kDec, kW8, kS).reason, "too big for 8 bits");
}

// What the copy in all four bases gives pastes back as the value, whatever the current base.
TEST(PasteReader, TheCopyInAllFourBasesPastesBack) {
    // Zero, one, all ones and both sides of a sign bit are where signed and unsigned decimal part
    // ways: 0x80 at 8 bits is 128 unsigned and −128 signed.
    const uint64_t patterns[] = {
        0, 1, 0x5A, 0x7F, 0x80, 0xFFF, 0x8000'0000, 0xFFFF'FFFF, 0x8000'0000'0000'0000, ~uint64_t{0}};
    for (const WordSize size : {kW1, kW8, kW12, kW32, kW64}) {
        for (const Signedness signedness : {kS, kU}) {
            for (const uint64_t wide : patterns) {
                // FormatAllBases is given a pattern that fits the word, and the same masked
                // pattern is what must come back. Narrow words repeat some inputs: at one bit both
                // 0x5A and 0x80 become 0.
                const uint64_t pattern = wide & WordMask(size);
                const std::u16string copied = FormatAllBases(pattern, size, signedness);
                // The text stays the same while the current base changes, so a reader that let
                // this base decide how the decimal line is read would fail for the other three.
                for (const Radix radix : {kHex, kDec, kOct, kBin}) {
                    SCOPED_TRACE(::testing::Message() << Printable(copied) << " in base " << RadixValue(radix) << " at "
                                                      << Bits(size) << (signedness == kS ? " signed" : " unsigned"));
                    const PasteResult result = ReadPaste(copied, radix, size, signedness);
                    // The pattern is compared, not a number, so a copy whose decimal line is
                    // negative must still come back as the same bits.
                    EXPECT_EQ(result.value, pattern);
                    EXPECT_EQ(result.reason, "");
                }
            }
        }
    }
}

// A text of several lines with one outcome for the whole. It names no word size because the test
// reads each case at 8 bits.
struct LinesCase {
    std::u16string_view text;
    Radix radix;
    Signedness signedness;
    // Accepted and refused texts share this table: a value goes with an empty reason, and no value
    // goes with the message.
    std::optional<uint64_t> value;
    std::string_view reason;
};

TEST(PasteReader, LinesThatNameOneValueAreThatValue) {
    // Lines agree when they give the same pattern, so 0xFF and −1 match in signed mode at 8 bits.
    // Blank lines are skipped, and U+2028 and U+2029 divide lines as a line feed does. Each line
    // must also be valid by itself: 0x1FF and 511 are equal, but are refused as too big. In 0xFF
    // followed by FF, the prefix on the first line makes the second decimal, so FF is refused
    // although the current base is hexadecimal.
    const LinesCase cases[] = {
        // With a prefix on some line, a line without one is decimal, as the copy writes it.
        {u"0xFF\n255\n0o377\n0b11111111", kHex, kU, 0xFF, ""},
        {u"0xFF\r\n-1\r\n0o377\r\n0b1111_1111\r\n", kBin, kS, 0xFF, ""},
        {u"\n\n 0x10 \n\n16\n", kOct, kS, 0x10, ""},
        {u"0x10\u202816\u20290o20", kDec, kS, 0x10, ""},
        {u"-0x1\n-1", kDec, kS, 0xFF, ""},
        // Without any prefix, every line is in the current base.
        {u"12\n12", kHex, kS, 0x12, ""},
        {u"1 000\n1000", kDec, kS, std::nullopt, "too big for 8-bit signed"},
        {u"1 0000\n10000", kBin, kU, 0x10, ""},
        // Lines that do not agree, and lines that are no number of the word.
        {u"0xFF\n254", kDec, kU, std::nullopt, "the lines name different values"},
        {u"12\n13", kDec, kS, std::nullopt, "the lines name different values"},
        {u"0xFF\nFF", kHex, kU, std::nullopt, "not a decimal number"},
        {u"0xFF\n-1\n0o377\n0b11111111", kDec, kU, std::nullopt, "negative numbers need signed mode"},
        {u"0x1FF\n511", kDec, kU, std::nullopt, "too big for 8 bits"},
        {u"7\nseven", kDec, kS, std::nullopt, "not a decimal number"},
    };
    for (const LinesCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << Printable(c.text) << " in base " << RadixValue(c.radix)
                                          << (c.signedness == kS ? " signed" : " unsigned"));
        // The width is fixed at 8 bits, where 1000 read as decimal is out of range but 10000 read
        // as binary is only 0x10.
        const PasteResult result = ReadPaste(c.text, c.radix, kW8, c.signedness);
        // Comparing two optionals covers both kinds of row: two empty ones are equal, and an empty
        // one differs from any value.
        EXPECT_EQ(result.value, c.value);
        EXPECT_EQ(result.reason, c.reason);
    }
}

}  // namespace
}  // namespace bexaro::core

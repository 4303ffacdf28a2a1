// Checks formatting and parsing of 32-bit values in each number base, including limits,
// malformed input and very long text.
#include "core/Radix.h"

#include "support/Printable.h"

#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace bexaro::core {
namespace {

using testing::Printable;

// Holds the conversion between 32-bit integers and UTF-16 text to hand-written tables and to an
// independent reference, std::to_chars. Format rows go through both Format and FormatTo, parse
// rows go through Parse, and the round trip calls the functions named for a single base, so the
// general and the per-base entry points meet the same expectations. The tests share helpers and
// constants but no mutable state, so their order does not matter. Many table rows hold views,
// which need the strings behind them to stay alive while the loop runs.
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

constexpr NumberBase kDec = NumberBase::Decimal;
constexpr NumberBase kHex = NumberBase::Hexadecimal;
constexpr NumberBase kBin = NumberBase::Binary;

// The switch has no default, so a compiler that checks enum switches can point out a new base; a
// value outside the enumeration falls through to the last return.
const char* BaseName(NumberBase base) {
    switch (base) {
    case NumberBase::Decimal: return "decimal";
    case NumberBase::Hexadecimal: return "hexadecimal";
    case NumberBase::Binary: return "binary";
    case NumberBase::Octal: return "octal";
    }
    return "unknown";
}

// Parentheses select the fill constructor. With braces the two arguments would be taken as a list
// of characters instead.
std::u16string Repeat(char16_t c, std::size_t count) { return std::u16string(count, c); }

// The text is a view and owns nothing, so strings built at run time must be named variables that
// outlive the table.
struct FormatCase {
    int32_t value;
    NumberBase base;
    std::u16string_view text;
};

TEST(RadixFormat, WritesEachBaseAsSignedDecimalOrUnsignedBits) {
    // These are named locals because a view of the temporary that Repeat returns would dangle as
    // soon as the table was built.
    const std::u16string ones31 = Repeat(u'1', 31);
    const std::u16string ones32 = Repeat(u'1', 32);
    const std::u16string minBits = u"1" + Repeat(u'0', 31);
    // -2 is 0xfffffffe, which is 31 ones followed by a zero.
    const std::u16string minusTwoBits = ones31 + u"0";
    // Decimal writes the signed value, while the other bases write the 32-bit pattern without a
    // minus sign: -1 gives "-1", "ffffffff" and 32 ones. Digits are lower case and leading zeros
    // are dropped, except that zero itself is written as one "0".
    const FormatCase cases[] = {
        {0, kDec, u"0"},           {0, kHex, u"0"},          {0, kBin, u"0"},
        {1, kDec, u"1"},           {1, kHex, u"1"},          {1, kBin, u"1"},
        {2, kDec, u"2"},           {2, kHex, u"2"},          {2, kBin, u"10"},
        {5, kBin, u"101"},         {10, kHex, u"a"},         {255, kDec, u"255"},
        {255, kHex, u"ff"},        {255, kBin, u"11111111"}, {-1, kDec, u"-1"},
        {-1, kHex, u"ffffffff"},   {-1, kBin, ones32},       {-2, kDec, u"-2"},
        {-2, kHex, u"fffffffe"},   {-2, kBin, minusTwoBits}, {kMin, kDec, u"-2147483648"},
        {kMin, kHex, u"80000000"}, {kMin, kBin, minBits},    {kMax, kDec, u"2147483647"},
        {kMax, kHex, u"7fffffff"}, {kMax, kBin, ones31},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.value << " in " << BaseName(c.base));
        EXPECT_EQ(Format(c.value, c.base), c.text);
        // kMaxFormattedLength has to cover the longest text in the table, the 32 binary digits of
        // a negative value.
        std::array<char16_t, kMaxFormattedLength> buffer{};
        const char16_t* end = FormatTo(c.value, c.base, buffer.data());
        // FormatTo returns the position after the last character, and that pointer alone sets the
        // length; no terminator is relied on. For 255 in hexadecimal the view is two characters
        // long.
        EXPECT_EQ(std::u16string_view(buffer.data(), end), c.text);
    }
}

struct ParseCase {
    std::u16string_view text;
    NumberBase base;
    int32_t expected;
};

TEST(RadixParse, ReadsTheLeadingNumberAndWrapsToThirtyTwoBits) {
    const std::u16string ones31 = Repeat(u'1', 31);
    const std::u16string ones32 = Repeat(u'1', 32);
    const std::u16string ones33 = Repeat(u'1', 33);
    // 33 characters but 32 significant digits: the leading zero must not count toward the binary
    // limit, so the result is -1 and not the saturated kMax.
    const std::u16string zeroThenOnes32 = u"0" + ones32;
    const std::u16string minBits = u"1" + Repeat(u'0', 31);
    // 33 significant digits, so binary saturates to kMax, whereas the same number in decimal,
    // 4294967296, wraps to 0.
    const std::u16string twoToThe32 = u"1" + Repeat(u'0', 32);
    const std::u16string minusMinBits = u"-" + minBits;
    const std::u16string minusZerosThenOne = u"-" + Repeat(u'0', 40) + u"1";
    // 32 digits with magnitude 2^31 + 1. Negated it lies one below kMin, and binary stops at kMin,
    // where decimal "-2147483649" wraps round to kMax.
    const std::u16string minusPastMin = u"-1" + Repeat(u'0', 30) + u"1";
    const std::u16string minusOnes33 = u"-" + ones33;
    // The wrap is on the signed number: -2147483649 plus 2^32 is 2147483647, hence kMax.
    // 18446744073709551617 is 2^64 + 1, so the answer must still be 1 after passing the range of a
    // 64-bit accumulator.
    const ParseCase cases[] = {
        // Nothing to read.
        {u"", kDec, 0},
        {u"", kHex, 0},
        {u"", kBin, 0},
        {u"Divide by zero", kDec, 0},
        {u"-", kDec, 0},
        {u"+", kHex, 0},
        // Digits of the base, stopping at the first other character.
        {u"007", kDec, 7},
        {u"12abc", kDec, 12},
        {u"FF", kHex, 255},
        {u"ff", kHex, 255},
        {u"fFg1", kHex, 255},
        {u"0101", kBin, 5},
        {u"12", kBin, 1},
        {u"2", kBin, 0},
        {u"101", kDec, 101},
        {u"101", kHex, 257},
        {u"101", kBin, 5},
        {u"100000000", kDec, 100000000},
        {u"100000000", kHex, 0},
        {u"100000000", kBin, 256},
        // Decimal keeps the value modulo 2^32.
        {u"2147483647", kDec, kMax},
        {u"-2147483648", kDec, kMin},
        {u"2147483648", kDec, kMin},
        {u"-2147483649", kDec, kMax},
        {u"4294967295", kDec, -1},
        {u"4294967296", kDec, 0},
        {u"-4294967297", kDec, -1},
        {u"18446744073709551617", kDec, 1},
        // Hexadecimal keeps the last eight digits.
        {u"7fffffff", kHex, kMax},
        {u"80000000", kHex, kMin},
        {u"ffffffff", kHex, -1},
        {u"100000000", kHex, 0},
        {u"123456789", kHex, 0x23456789},
        {u"-80000000", kHex, kMin},
        {u"-1", kHex, -1},
        // Binary keeps up to 32 significant digits and saturates beyond.
        {ones31, kBin, kMax},
        {ones32, kBin, -1},
        {zeroThenOnes32, kBin, -1},
        {minBits, kBin, kMin},
        {twoToThe32, kBin, kMax},
        {ones33, kBin, kMax},
        {u"-101", kBin, -5},
        {minusMinBits, kBin, kMin},
        {minusZerosThenOne, kBin, -1},
        {minusPastMin, kBin, kMin},
        {minusOnes33, kBin, kMin},
        // Signs and white space.
        {u"+42", kDec, 42},
        {u"-42", kDec, -42},
        {u"-0", kDec, 0},
        {u" \t\n\v\f\r42", kDec, 42},
        {u"  -17 apples", kDec, -17},
        {u"\t-ff", kHex, -255},
        {u" +11", kBin, 3},
        {u"- 5", kDec, 0},
        {u"--5", kDec, 0},
        {u"+-5", kDec, 0},
        {u"5 6", kDec, 5},
        // The 0x prefix belongs to hexadecimal only, once, after the sign.
        {u"0x1F", kHex, 31},
        {u"0X1f", kHex, 31},
        {u"-0x10", kHex, -16},
        {u"  +0xff", kHex, 255},
        {u"0x", kHex, 0},
        {u"0xg", kHex, 0},
        {u"0x0x5", kHex, 0},
        {u"x10", kHex, 0},
        {u"0x10", kDec, 0},
        {u"0x10", kBin, 0},
        // Characters outside ASCII are never digits or spaces, even when their low byte is.
        {u"\u00a05", kDec, 0},
        {u"\u2003"
         u"5",
         kDec, 0},
        {u"\uff15", kDec, 0},
        {u"\u0131", kDec, 0},
        {u"1\u0661", kDec, 1},
        {u"\u0166", kHex, 0},
        {u"a\u0141", kHex, 10},
        {u"\u0131", kBin, 0},
    };
    for (const ParseCase& c : cases) {
        // A char16_t view has no output operator for a narrow stream, so the text goes through
        // Printable first.
        SCOPED_TRACE(::testing::Message() << Printable(c.text) << " in " << BaseName(c.base));
        EXPECT_EQ(Parse(c.text, c.base), c.expected);
    }
}

TEST(RadixParse, LongTextKeepsOnlyWhatFitsInThirtyTwoBits) {
    constexpr std::size_t kLength = 1'000'000;
    // Unlike ParseCase this struct owns its text, so rows can be built from temporaries. The
    // description stands in for the text in the trace, which would otherwise run to a million
    // characters.
    struct LongCase {
        const char* description;
        std::u16string text;
        NumberBase base;
        int32_t expected;
    };
    // 10^n is a multiple of 2^32 once n >= 32, so only the last 32 decimal digits matter.
    const LongCase cases[] = {
        {"a million nines", Repeat(u'9', kLength), kDec, -1},
        {"a seven, many zeros, 42", u"7" + Repeat(u'0', kLength) + u"42", kDec, 42},
        {"minus many zeros then 5", u"-" + Repeat(u'0', kLength) + u"5", kDec, -5},
        {"many digits ending deadbeef", Repeat(u'f', kLength) + u"deadbeef", kHex, static_cast<int32_t>(0xdeadbeefu)},
        {"many zeros then 101", Repeat(u'0', kLength) + u"101", kBin, 5},
        {"a million ones", Repeat(u'1', kLength), kBin, kMax},
        {"minus a million ones", u"-" + Repeat(u'1', kLength), kBin, kMin},
    };
    // A million nines is 10^1000000 - 1, which leaves -1 modulo 2^32. In the second row the seven
    // is multiplied by a multiple of 2^32 and vanishes, leaving 42. Binary does not wrap, so its
    // long runs of ones end at kMax or kMin.
    for (const LongCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.description << " in " << BaseName(c.base));
        EXPECT_EQ(Parse(c.text, c.base), c.expected);
    }
}

// If the parser looked past the end, "0" cut from "0x5" would be taken for a prefix and give 5,
// and "ff" cut from "fff" would give 4095 instead of 255.
TEST(RadixParse, ReadsNoFurtherThanTheEndOfTheView) {
    // Views cut from a longer buffer: the characters just past the end must not count.
    const ParseCase cases[] = {
        {std::u16string_view(u"0x5").substr(0, 1), kHex, 0},   {std::u16string_view(u"-0x5").substr(0, 2), kHex, 0},
        {std::u16string_view(u"1234").substr(0, 2), kDec, 12}, {std::u16string_view(u"fff").substr(0, 2), kHex, 255},
        {std::u16string_view(u"0111").substr(0, 2), kBin, 1},  {std::u16string_view(u" 7").substr(0, 1), kDec, 0},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << Printable(c.text) << " in " << BaseName(c.base));
        EXPECT_EQ(Parse(c.text, c.base), c.expected);
    }
}

// Spread of values: the limits, each power of two and its neighbours, and their negations.
std::vector<int32_t> SpreadOfValues() {
    // The pairs 9 and 10, 99 and 100, and 999'999'999 and 1'000'000'000 sit where the decimal text
    // grows by a digit.
    std::vector<int32_t> values = {0, 1, -1, 9, 10, 99, 100, 999'999'999, 1'000'000'000, kMin, kMax};
    for (int shift = 0; shift < 32; ++shift) {
        // Unsigned arithmetic keeps this defined at both ends: a shift by 31 is valid, and 0u -
        // bits wraps. For 0x80000000 the negation is the same pattern, so kMin appears more than
        // once, which does no harm.
        const uint32_t power = 1u << shift;
        for (const uint32_t bits : {power - 1, power, power + 1}) {
            values.push_back(static_cast<int32_t>(bits));
            values.push_back(static_cast<int32_t>(0u - bits));
        }
    }
    return values;
}

// std::to_chars gives the same text as printf "%d" and "%x", and binary digits likewise.
std::u16string StandardText(int32_t value, NumberBase base) {
    // The longest text is 32 binary digits, so 40 characters leave to_chars room in each base.
    std::array<char, 40> buffer{};
    std::to_chars_result result{};
    switch (base) {
    case NumberBase::Decimal: result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value); break;
    case NumberBase::Hexadecimal:
        // Given a negative int, to_chars would write a minus sign and the magnitude. The cast
        // makes it write the bit pattern, "ffffffff" for -1.
        result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), static_cast<uint32_t>(value), 16);
        break;
    case NumberBase::Binary:
        result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), static_cast<uint32_t>(value), 2);
        break;
    case NumberBase::Octal:
        result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), static_cast<uint32_t>(value), 8);
        break;
    }
    // The iterator pair widens each char to char16_t, which keeps the value because digits and the
    // minus sign are ASCII.
    return {buffer.data(), result.ptr};
}

// Pairs the two directions of one base so that the loop can feed the output of one straight into
// the other.
struct Codec {
    NumberBase base;
    std::u16string (*format)(int32_t);
    int32_t (*parse)(std::u16string_view);
};

// The programmer page's fourth base shares the enumeration, so the 32-bit text forms take it too.
TEST(RadixOctal, WritesTheBitsAndReadsModuloTwoToTheThirtyTwo) {
    EXPECT_EQ(Format(0, NumberBase::Octal), u"0");
    EXPECT_EQ(Format(8, NumberBase::Octal), u"10");
    // Eleven octal digits cover 33 bits, so the top digit holds just the two highest bits of the
    // word and is 3, not 7.
    EXPECT_EQ(Format(-1, NumberBase::Octal), u"37777777777");
    EXPECT_EQ(Parse(u" 17", NumberBase::Octal), 15);
    EXPECT_EQ(Parse(u"-10", NumberBase::Octal), -8);
    // 8 is not an octal digit, so reading stops after "77", which is 7 * 8 + 7 = 63.
    EXPECT_EQ(Parse(u"778", NumberBase::Octal), 63);
    // 4 * 8^10 is exactly 2^32, so nothing is left after the wrap.
    EXPECT_EQ(Parse(u"40000000000", NumberBase::Octal), 0);
}

TEST(RadixRoundTrip, FormatMatchesStandardTextAndParsesBack) {
    const Codec codecs[] = {
        {kDec, FormatDecimal, ParseDecimal},
        {kHex, FormatHexadecimal, ParseHexadecimal},
        {kBin, ToBinaryString, ParseBinary},
    };
    for (const int32_t value : SpreadOfValues()) {
        for (const Codec& codec : codecs) {
            SCOPED_TRACE(::testing::Message() << value << " in " << BaseName(codec.base));
            const std::u16string text = codec.format(value);
            EXPECT_EQ(text, StandardText(value, codec.base));
            // Negative values come back from hexadecimal and binary because parsing lets a full
            // 32-bit pattern land in the sign bit: "ffffffff" reads as -1.
            EXPECT_EQ(codec.parse(text), value);
        }
    }
}

}  // namespace
}  // namespace bexaro::core

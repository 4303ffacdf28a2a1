// Checks every error an expression can end in, with its exact message and column: errors of
// reading, of grammar, of nesting and length, division by zero in evaluation order, and how text
// is quoted in a message. Also that the limits hold exactly at their edges.
#include "core/Expression.h"

#include "ExpressionTestSupport.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace bexaro::core {
namespace {

using namespace expression_tests;

// One row of a table: what is typed and the whole shown outcome it must give. Both are views, so
// the characters behind them must outlive the table; string literals do.
struct Case {
    // A text that holds a null character needs its length given, as in std::string_view("\0", 1):
    // built from the pointer alone, the view would stop at the null and the row would try the
    // empty text instead.
    std::string_view text;
    // For an error, the column counted from 1, a colon and the message. For a value, upper-case
    // hex digits, then two places for the flags C and V, with '-' for a flag that is clear:
    // "80000000 -V" is a result with V alone.
    std::string_view want;
};

// Runs each row in the one context. The checks are EXPECT, not ASSERT, so a row that fails does
// not hide the rows after it.
void CheckAll(const ExpressionContext& context, std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        // A failed EXPECT_EQ prints the two outcomes but not the value of the text that led to
        // them, so the trace adds it. The trace ends with its scope, so each row carries only its
        // own.
        SCOPED_TRACE(testing::Message() << "'" << c.text << "'");
        EXPECT_EQ(Evaluate(c.text, context), c.want);
    }
}

// first, then text count times.
std::string Repeat(std::string_view text, std::size_t count, std::string_view first = {}) {
    // With a count of zero the result is first alone, and with an empty text the count makes no
    // difference; the nesting test relies on that for openers that have no closer.
    std::string out(first);
    // The final length is known beforehand, so one reservation serves even the texts of 65,536
    // bytes.
    out.reserve(first.size() + text.size() * count);
    for (std::size_t i = 0; i < count; ++i) out += text;
    return out;
}

// The examples every implementation of typed expressions must give, at 32 bits, signed, dec.
TEST(ExpressionError, TheExamplesOfTheErrorTable) {
    // An error at the end of the text is placed one past its last character: "1 +" has three
    // characters and fails at column 4. "1 / 0 + (" has nine and fails at 10, which also shows
    // that unfinished grammar is reported rather than the division by zero to its left.
    CheckAll(Context(), {
                            {"", "1: empty expression"},
                            {" \t ", "1: empty expression"},
                            {"1 +", "4: expected a number or '('"},
                            {"(1 + 2", "7: expected ')'"},
                            {"1 2", "3: expected an operator"},
                            {"7 / (3 - 3)", "3: Divide by zero"},
                            {"4294967296", "1: too big for 32 bits"},
                            {"foo + 1", "1: unknown name 'foo'"},
                            {"1 $ 2", "3: unexpected character '$'"},
                            {"0b102", "1: not a binary number: '0b102'"},
                            {"1 2 $", "3: expected an operator"},
                            {"1 )", "3: expected an operator"},
                            {"(1 2)", "4: expected ')'"},
                            {"1 / 0 + (", "10: expected a number or '('"},
                            {"popcount 5", "10: expected '('"},
                        });
}

// The first character decides what a bad word is called: a digit makes it a number of some base,
// anything else a name. The separators _ and ' must stand singly between two digits, so "1_",
// "1__0" and "0x_1" all fail. The column is that of the word's start, not of the character that
// spoils it.
TEST(ExpressionError, WordsThatAreNeitherNamesNorNumbers) {
    CheckAll(Context(), {
                            {"foo", "1: unknown name 'foo'"},
                            {"1 + x", "5: unknown name 'x'"},
                            {"_1", "1: unknown name '_1'"},
                            {"'1'", "1: unknown name ''1''"},
                            // In dec, hex digits without a prefix are a name.
                            {"ff", "1: unknown name 'ff'"},
                            {"ansx", "1: unknown name 'ansx'"},
                            // A word that begins with a digit is a number of some base.
                            {"12abc", "1: not a decimal number: '12abc'"},
                            {"1_", "1: not a decimal number: '1_'"},
                            {"1__0", "1: not a decimal number: '1__0'"},
                            {"1'_0", "1: not a decimal number: '1'_0'"},
                            {"0x", "1: not a hexadecimal number: '0x'"},
                            {"0x_1", "1: not a hexadecimal number: '0x_1'"},
                            {"0x1G", "1: not a hexadecimal number: '0x1G'"},
                            {"0b", "1: not a binary number: '0b'"},
                            {"0b1F", "1: not a binary number: '0b1F'"},
                            {"0o8", "1: not an octal number: '0o8'"},
                            {"0o", "1: not an octal number: '0o'"},
                            {"0d12", "1: not a decimal number: '0d12'"},
                            // A bad character after a magnitude too big for the word still makes no number.
                            {"99999999999999999999999x", "1: not a decimal number: '99999999999999999999999x'"},
                        });
    // In hex both 0 and b are digits, so "0b" could be read as the value 0B; the binary prefix
    // wins, and then lacks its digits. "0B1F" shows the same with a capital. "fg" and "f_" begin
    // with a letter and fall back to being names, while "1g" begins with a digit and stays a
    // number.
    CheckAll(Context(32, Signedness::Signed, Radix::Hexadecimal), {
                                                                      {"0b", "1: not a binary number: '0b'"},
                                                                      {"0B1F", "1: not a binary number: '0B1F'"},
                                                                      {"fg", "1: unknown name 'fg'"},
                                                                      {"f_", "1: unknown name 'f_'"},
                                                                      {"1g", "1: not a hexadecimal number: '1g'"},
                                                                  });
    // A digit the radix lacks still makes the word a number, so the message names the base and not
    // an unknown name.
    CheckAll(Context(32, Signedness::Signed, Radix::Octal), {{"8", "1: not an octal number: '8'"}});
    // The same at the smallest radix: 1 is a binary digit and 2 is not, and the whole word is
    // quoted.
    CheckAll(Context(32, Signedness::Signed, Radix::Binary), {{"12", "1: not a binary number: '12'"}});
}

// The limit is on the magnitude as a bit pattern, also when the context is signed: at 8 bits 255
// is the last that fits. In "-256" the minus is an operator of its own, so the number is judged
// without it and the error stands at column 2.
TEST(ExpressionError, ANumberTooBigForTheWordIsAnErrorAtItsColumn) {
    CheckAll(Context(8), {
                             {"256", "1: too big for 8 bits"},
                             {"1 + 0x100", "5: too big for 8 bits"},
                             {"0b111111111", "1: too big for 8 bits"},
                             {"0o400", "1: too big for 8 bits"},
                             {"-256", "2: too big for 8 bits"},
                         });
    // Without a prefix the digits follow the context's radix: 100 in hex is 256, one past the
    // largest 8-bit value.
    CheckAll(Context(8, Signedness::Unsigned, Radix::Hexadecimal), {{"100", "1: too big for 8 bits"}});
    // A width of one takes the singular "bit" in the message. The value 2 is the first that does
    // not fit, in either spelling.
    CheckAll(Context(1), {{"2", "1: too big for 1 bit"}, {"0b10", "1: too big for 1 bit"}});
    // Both sides of the edge at a width that is not a power of two: 4096 is 2^12 and is refused,
    // while 4095 fills all twelve bits and is accepted, though it is above the signed maximum of
    // 2047.
    CheckAll(Context(12), {{"4096", "1: too big for 12 bits"}, {"4095", "FFF --"}});
    // Here the word is as wide as uint64_t, so a magnitude that wrapped round while being read
    // would look small: 2^64 would become 0. The refusal must therefore come from noticing the
    // overflow, not from comparing the finished value with a limit.
    CheckAll(Context(64, Signedness::Unsigned), {
                                                    {"18446744073709551616", "1: too big for 64 bits"},
                                                    {"0x10000000000000000", "1: too big for 64 bits"},
                                                    {"123456789012345678901234567890", "1: too big for 64 bits"},
                                                });
}

// The reader takes the longest operator it can: in "1 >>>> 2" the token >>> covers columns 3 to 5,
// and the fourth > is the one refused, at column 6. Control characters are quoted as \x with two
// lower-case hex digits, including those from U+0080 to U+009F, which are two bytes in UTF-8 but
// one character here.
TEST(ExpressionError, CharactersThatStartNoToken) {
    CheckAll(Context(), {
                            {"1 < 2", "3: unexpected character '<'"},
                            {"1 > 2", "3: unexpected character '>'"},
                            {"1 >>>> 2", "6: unexpected character '>'"},
                            {"1 = 2", "3: unexpected character '='"},
                            {"1.5", "2: unexpected character '.'"},
                            {"\"", "1: unexpected character '\"'"},
                            {"\\", "1: unexpected character '\\'"},
                            // White space is space and tab only; other control characters are spelt out.
                            {"1\n", "2: unexpected character '\\x0a'"},
                            {"1\r", "2: unexpected character '\\x0d'"},
                            {std::string_view("\0", 1), "1: unexpected character '\\x00'"},
                            {"\x1f", "1: unexpected character '\\x1f'"},
                            {"\x7f", "1: unexpected character '\\x7f'"},
                            {"\u0085", "1: unexpected character '\\x85'"},
                            {"\u009f", "1: unexpected character '\\x9f'"},
                            {"1 + \u00e9", "5: unexpected character '\u00e9'"},
                            {"\U0001F600", "1: unexpected character '\U0001F600'"},
                        });
}

// Characters that would show nothing, or show as a plain space, or turn the rest of the line
// around, are written by their number: the message must show what was typed.
TEST(ExpressionError, InvisibleCharactersAreSpeltOutByTheirNumber) {
    CheckAll(Context(), {
                            {"\u00a0", "1: unexpected character '\\u{a0}'"},
                            {"1 \u00ad", "3: unexpected character '\\u{ad}'"},
                            {"\u0600", "1: unexpected character '\\u{600}'"},
                            {"\u0605", "1: unexpected character '\\u{605}'"},
                            {"\u061c", "1: unexpected character '\\u{61c}'"},
                            {"\u06dd", "1: unexpected character '\\u{6dd}'"},
                            {"\u070f", "1: unexpected character '\\u{70f}'"},
                            {"\u0891", "1: unexpected character '\\u{891}'"},
                            {"\u08e2", "1: unexpected character '\\u{8e2}'"},
                            {"\u1680", "1: unexpected character '\\u{1680}'"},
                            {"\u180e", "1: unexpected character '\\u{180e}'"},
                            {"\u2000", "1: unexpected character '\\u{2000}'"},
                            {"\u200b", "1: unexpected character '\\u{200b}'"},
                            {"\u200f", "1: unexpected character '\\u{200f}'"},
                            {"\u2028", "1: unexpected character '\\u{2028}'"},
                            {"1 + \u202e2", "5: unexpected character '\\u{202e}'"},
                            {"\u202f", "1: unexpected character '\\u{202f}'"},
                            {"\u205f", "1: unexpected character '\\u{205f}'"},
                            {"\u2064", "1: unexpected character '\\u{2064}'"},
                            {"\u2066", "1: unexpected character '\\u{2066}'"},
                            {"\u206f", "1: unexpected character '\\u{206f}'"},
                            {"\u3000", "1: unexpected character '\\u{3000}'"},
                            {"\ufeff1", "1: unexpected character '\\u{feff}'"},
                            {"\ufff9", "1: unexpected character '\\u{fff9}'"},
                            {"\ufffb", "1: unexpected character '\\u{fffb}'"},
                            {"\U000110bd", "1: unexpected character '\\u{110bd}'"},
                            {"\U000110cd", "1: unexpected character '\\u{110cd}'"},
                            {"\U00013430", "1: unexpected character '\\u{13430}'"},
                            {"\U00013438", "1: unexpected character '\\u{13438}'"},
                            {"\U0001bca0", "1: unexpected character '\\u{1bca0}'"},
                            {"\U0001bca3", "1: unexpected character '\\u{1bca3}'"},
                            {"\U0001d173", "1: unexpected character '\\u{1d173}'"},
                            {"\U0001d17a", "1: unexpected character '\\u{1d17a}'"},
                            {"\U000e0001", "1: unexpected character '\\u{e0001}'"},
                            {"\U000e0020", "1: unexpected character '\\u{e0020}'"},
                            {"\U000e007f", "1: unexpected character '\\u{e007f}'"},
                            // Their neighbours show something, and stay as they are.
                            {"\u00a1", "1: unexpected character '\u00a1'"},
                            {"\u0606", "1: unexpected character '\u0606'"},
                            {"\u2010", "1: unexpected character '\u2010'"},
                            {"\u2027", "1: unexpected character '\u2027'"},
                            {"\u2065", "1: unexpected character '\u2065'"},
                            {"\ufffc", "1: unexpected character '\ufffc'"},
                            {"\U000e0002", "1: unexpected character '\U000e0002'"},
                            {"\U000e0080", "1: unexpected character '\U000e0080'"},
                        });
}

// Lenient decoding would change meaning: C0 AF and E0 80 AF both carry the bits of 2F, the
// division sign '/', and must not become an operator. ED A0 80 would be the surrogate U+D800, and
// F4 90 80 80 would be U+110000, one past the last character. In each row the first bad byte
// already ends the reading, so the column is that of this byte.
TEST(ExpressionError, InvalidUtfEightReadsAsOneReplacementCharacterPerBadByte) {
    CheckAll(Context(), {
                            {"\xff", "1: unexpected character '\uFFFD'"},
                            {"1 \x80", "3: unexpected character '\uFFFD'"},
                            {"\xc3", "1: unexpected character '\uFFFD'"},              // Cut short.
                            {"\xc0\xaf", "1: unexpected character '\uFFFD'"},          // Overlong '/'.
                            {"\xe0\x80\xaf", "1: unexpected character '\uFFFD'"},      // Overlong.
                            {"\xed\xa0\x80", "1: unexpected character '\uFFFD'"},      // A surrogate.
                            {"\xf4\x90\x80\x80", "1: unexpected character '\uFFFD'"},  // Past U+10FFFF.
                            {"\xe2\x82", "1: unexpected character '\uFFFD'"},
                        });
}

// The UTF-16 overload must give the same columns and messages as the UTF-8 one.
TEST(ExpressionError, UtfSixteenTextCountsCharactersAndReplacesLoneSurrogates) {
    EXPECT_EQ(Evaluate(u"1 + \u00e9"), "5: unexpected character '\u00e9'");
    // Two code units in UTF-16, joined into one character before it is quoted.
    EXPECT_EQ(Evaluate(u"\U0001F600"), "1: unexpected character '\U0001F600'");
    EXPECT_EQ(Evaluate(std::u16string(1, char16_t{0xD800})), "1: unexpected character '\uFFFD'");
    // The lone low surrogate takes one column of its own, and the digits on either side are not
    // joined across it: the error is at column 2.
    EXPECT_EQ(Evaluate(std::u16string(u"1") + char16_t{0xDC00} + u"2"), "2: unexpected character '\uFFFD'");
}

// The cut is made without any mark that something was left out.
TEST(ExpressionError, QuotedTextIsCutToThirtyTwoCharacters) {
    const std::string name(40, 'q');
    EXPECT_EQ(Evaluate(name), "1: unknown name '" + name.substr(0, 32) + "'");
    // The prefix counts towards the 32: of these 40 characters the message keeps "0x" and 30 of
    // the g's.
    const std::string number = "0x" + std::string(38, 'g');
    EXPECT_EQ(Evaluate(number), "1: not a hexadecimal number: '" + number.substr(0, 32) + "'");
    // Exactly 32 characters are quoted whole, so the cut begins only at the 33rd.
    const std::string exact(32, 'q');
    EXPECT_EQ(Evaluate(exact), "1: unknown name '" + exact + "'");
}

// A leading + or - is accepted as a unary operator, so what is missing is its operand at column 2;
// * and "and" have no unary form and fail at column 1. The token after a function name is read
// before it is judged, which is why "popcount $" reports the character and not the missing
// parenthesis. A known word such as "not" in the wrong place is a grammar error, never an unknown
// name.
TEST(ExpressionError, GrammarErrorsNameTheTokenWhereTheyWereFound) {
    CheckAll(Context(), {
                            {"+", "2: expected a number or '('"},
                            {"-", "2: expected a number or '('"},
                            {"* 2", "1: expected a number or '('"},
                            {"and 2", "1: expected a number or '('"},
                            {"1 + * 2", "5: expected a number or '('"},
                            {"1 + )", "5: expected a number or '('"},
                            {"()", "2: expected a number or '('"},
                            {"1 (", "3: expected an operator"},
                            {"1 ~ 2", "3: expected an operator"},
                            {"1 not 2", "3: expected an operator"},
                            {"1 popcount(2)", "3: expected an operator"},
                            {"ans ans", "5: expected an operator"},
                            {"((1) 2)", "6: expected ')'"},
                            {"(1 not", "4: expected ')'"},
                            {"((1)", "5: expected ')'"},
                            {"popcount(1", "11: expected ')'"},
                            {"popcount", "9: expected '('"},
                            {"popcount + 1", "10: expected '('"},
                            {"popcount $", "10: unexpected character '$'"},
                            {"1 + popcount()", "14: expected a number or '('"},
                            {"clz(1, 2)", "6: unexpected character ','"},
                        });
}

// Each token passes the reader first and the grammar second, one at a time. So "1 foo" fails on
// the name although an operator was due there, while in "1 2 foo" the 2 reads well, the grammar
// refuses it at column 3 and foo is never reached. Reading ahead by even one token would change
// these results.
TEST(ExpressionError, TheLeftmostErrorOfReadingWinsAndNothingIsEvaluatedBeforeIt) {
    CheckAll(Context(), {
                            // An error of reading is found when its token is read, before what follows.
                            {"foo $", "1: unknown name 'foo'"},
                            {"1 + foo $", "5: unknown name 'foo'"},
                            {"1 foo", "3: unknown name 'foo'"},
                            {"1 $", "3: unexpected character '$'"},
                            {"1 0x1G", "3: not a hexadecimal number: '0x1G'"},
                            {"1 99999999999", "3: too big for 32 bits"},
                            // A grammar error stops the reading: nothing after it is looked at.
                            {"1 2 foo", "3: expected an operator"},
                            {"(1 2 $", "4: expected ')'"},
                            // The whole text is read before a division runs.
                            {"1 / 0 + foo", "9: unknown name 'foo'"},
                            {"1 / 0 2", "7: expected an operator"},
                        });
}

// The column is that of the operator, not of the zero: in "1 / (2 / 0)" the inner division stands
// at column 8 and runs before the outer one. The last row is not an error: -2^31 divided by -1 is
// 2^31, which does not fit a signed 32-bit word, so the result wraps to 80000000 with V set. Done
// as a plain signed division in C++, that would be undefined.
TEST(ExpressionError, DivisionByZeroIsTheFirstInEvaluationOrderAtItsOperator) {
    CheckAll(Context(), {
                            {"1 / 0", "3: Divide by zero"},
                            {"1 % 0", "3: Divide by zero"},
                            {"1 mod 0", "3: Divide by zero"},
                            {"(1 / 0) + (2 / 0)", "4: Divide by zero"},
                            // Operands before their operation: the inner division runs first.
                            {"1 / (2 / 0)", "8: Divide by zero"},
                            {"(4 mod (1 - 1)) / 0", "4: Divide by zero"},
                            {"popcount(1 / 0)", "12: Divide by zero"},
                            {"-2147483648 / -1", "80000000 -V"},
                        });
}

// 256 openers may be open at once; the 257th is refused at its column, whichever kind it is.
TEST(ExpressionError, NestingStopsAtTwoHundredFiftySix) {
    // The expected values rest on 256 being even: pairs of - or ~ cancel out and leave 1. The
    // outermost minus negates FFFFFFFF, which borrows and sets C, hence "1 C-".
    const struct {
        std::string_view opener;
        std::string_view closer;
        std::string_view want;
    } kinds[] = {
        {"(", ")", "1 --"}, {"-", "", "1 C-"},    {"~", "", "1 --"},
        {"+", "", "1 --"},  {"not ", "", "1 --"}, {"popcount(", ")", "1 --"},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(testing::Message() << "opener '" << kind.opener << "'");
        const std::string allowed = Repeat(kind.opener, 256) + "1" + Repeat(kind.closer, 256);
        EXPECT_EQ(Evaluate(allowed), kind.want);
        const std::string deeper = Repeat(kind.opener, 257) + "1" + Repeat(kind.closer, 257);
        // The 257th opener starts after 256 whole ones, so its column is 256 times the length plus
        // 1; for "not " that is 1025. For a function the parenthesis is what opens, the ninth
        // character of "popcount(", so the column is 256 * 9 + 9 = 2313.
        const std::size_t column = 256 * kind.opener.size() + (kind.opener == "popcount(" ? 9 : 1);
        EXPECT_EQ(Evaluate(deeper), std::to_string(column) + ": too deeply nested");
    }
    // One count for every kind of opener.
    const std::string mixed = Repeat("-(", 128) + "1" + Repeat(")", 128);
    // 128 pairs of a minus and a parenthesis are 256 openers, exactly the limit.
    EXPECT_EQ(Evaluate(mixed), "1 C-");
    // With one more in front, the opener refused is the last parenthesis: the ~ is column 1 and
    // the 256 openers of mixed fill columns 2 to 257.
    EXPECT_EQ(Evaluate("~" + mixed), "257: too deeply nested");
    // The same count with the extra opener innermost. It again stands at column 257, so neither
    // its kind nor its place matters.
    EXPECT_EQ(Evaluate(Repeat("-(", 128) + "~1" + Repeat(")", 128)), "257: too deeply nested");
    // What closes no longer counts: nesting side by side is not deeper.
    const std::string deep = Repeat("(", 256) + "1" + Repeat(")", 256);
    // Three groups, each 256 deep, add up to 3. The plus signs between them are binary and take no
    // nesting, or the last 256 minuses would not fit. C is clear because the flags shown are not
    // those of the negations but of the addition that follows them.
    EXPECT_EQ(Evaluate(deep + "+" + deep + "+" + Repeat("-", 256) + "1"), "3 --");
    // The limit is checked as the opener is read, before an error further on.
    EXPECT_EQ(Evaluate(Repeat("(", 257) + "$"), "257: too deeply nested");
}

// The most that can wait at once: under every one of 256 openers, a binary operator of each level,
// every one with its own left operand still to be combined.
TEST(ExpressionError, EveryLevelWaitingUnderEveryOpenerEvaluates) {
    // Each operator binds tighter than the one before it, so none can be applied until the end is
    // reached. Then it resolves from the right: 3*1 is 3, 2+3 is 5, 1<<5 is 32, 7&32 is 0, 4^0 is
    // 4 and 8|4 is 12, which is C.
    const std::string rising = "8|4^7&1<<2+3*";
    EXPECT_EQ(Evaluate(rising + "1"), "C --");
    // Six binary operators wait under each of 256 parentheses, 1,536 in all. The value stays C at
    // every level because the shifted 1 never lands in the low three bits that 7 keeps.
    EXPECT_EQ(Evaluate(Repeat(rising + "(", 256) + "1" + Repeat(")", 256)), "C --");
    // A minus and a parenthesis are two openers, so 128 rounds reach the limit with both kinds
    // waiting together.
    EXPECT_EQ(Evaluate(Repeat(rising + "-(", 128) + "1" + Repeat(")", 128)), "C --");
    // The chain is 13 characters and the parenthesis makes 14, so the 257th parenthesis is at 257
    // * 14 = 3598.
    EXPECT_EQ(Evaluate(Repeat(rising + "(", 257) + "1" + Repeat(")", 257)), "3598: too deeply nested");
}

TEST(ExpressionError, AFlatChainOfAnyLengthUpToTheLimitEvaluates) {
    // 1+1+…+1, exactly 65,535 bytes, then padded to the limit of 65,536.
    const std::string chain = Repeat("+1", 32767, "1");
    // An ASSERT, because the texts and columns below are worked out from this length: one leading
    // digit and 32,767 pairs give 1 + 2 * 32767.
    ASSERT_EQ(chain.size(), 65535u);
    EXPECT_EQ(Evaluate(chain + " "), "8000 --");
    // 65,536 bytes with no padding. Only the first minus is unary; the rest are subtractions, so
    // the nesting limit is not touched. The sum is -32768.
    EXPECT_EQ(Evaluate(Repeat("-1", 32768)), "FFFF8000 --");
    // The same length with a tighter operator, which must be combined as it goes just as the
    // additions are.
    EXPECT_EQ(Evaluate(Repeat("*1", 32767, "1")), "1 --");
    // Five characters 13,107 times and the leading 0 come to exactly 65,536.
    EXPECT_EQ(Evaluate(Repeat(" or 1", 13107, "0")), "1 --");
    // An error at the very end is still found, with its column.
    EXPECT_EQ(Evaluate(chain + "+"), "65537: expected a number or '('");
    // An odd length cuts the chain after a digit, so the slash lands at column 65534 and divides
    // the last 1 by zero.
    EXPECT_EQ(Evaluate(chain.substr(0, 65533) + "/0"), "65534: Divide by zero");
}

TEST(ExpressionError, TextLongerThanTheLimitIsRefusedWholeFirst) {
    // At the limit the text is still read, and found to be blank; one more space and the length is
    // reported instead.
    EXPECT_EQ(Evaluate(std::string(65536, ' ')), "1: empty expression");
    EXPECT_EQ(Evaluate(std::string(65537, ' ')), "1: expression too long");
    // Even an error in the first characters.
    std::string startsBadly(65537, '1');
    // If the text were read at all, the message would be about the '$'. The length has to be
    // checked before the first token.
    startsBadly.front() = '$';
    EXPECT_EQ(Evaluate(startsBadly), "1: expression too long");
    std::string twoNumbers(65537, ' ');
    // Three characters replace three, so the text stays one byte over the limit. Read, it would
    // give "3: expected an operator".
    twoNumbers.replace(0, 3, "1 2");
    EXPECT_EQ(Evaluate(twoNumbers), "1: expression too long");
    // Bytes of UTF-8, whatever the text's own encoding: é takes two.
    EXPECT_EQ(Evaluate(std::u16string(32768, u'\u00e9')), "1: unexpected character '\u00e9'");
    // 32,769 code units are far below the limit, but they make 65,538 bytes of UTF-8. Counting
    // code units would let this text through.
    EXPECT_EQ(Evaluate(std::u16string(32769, u'\u00e9')), "1: expression too long");
    EXPECT_EQ(Evaluate(std::u16string(65536, u' ')), "1: empty expression");
    // A space is one byte in UTF-8, so here the code units and the bytes agree and the edge is the
    // same as for UTF-8 text.
    EXPECT_EQ(Evaluate(std::u16string(65537, u' ')), "1: expression too long");
}

// One evaluator is used throughout, and each failure is followed by a text that would show what
// was left behind: a waiting plus, an old message, a nesting count near its limit, or a flag. The
// order of the calls is therefore part of the test.
TEST(ExpressionError, AnEvaluatorCarriesNothingFromOneTextToTheNext) {
    ExpressionEvaluator evaluator;
    const ExpressionContext context = Context();
    EXPECT_EQ(Show(evaluator.Evaluate("1 +", context)), "4: expected a number or '('");
    EXPECT_EQ(Show(evaluator.Evaluate("2 * 3", context)), "6 --");
    // After a success the message must be empty, although the evaluator has just reported an error
    // for "1 +".
    EXPECT_EQ(evaluator.Evaluate("2 * 3", context).error.message, "");
    EXPECT_EQ(Show(evaluator.Evaluate(Repeat("(", 300), context)), "257: too deeply nested");
    EXPECT_EQ(Show(evaluator.Evaluate("(((1)))", context)), "1 --");
    EXPECT_EQ(Show(evaluator.Evaluate("0 - 1", context)), "FFFFFFFF C-");
    EXPECT_EQ(Show(evaluator.Evaluate("7 / 0", context)), "3: Divide by zero");
    EXPECT_EQ(Show(evaluator.Evaluate("7", context)), "7 --");
    // The change from UTF-8 to UTF-16 input happens within the same evaluator, so text kept from
    // the earlier encoding would show here.
    EXPECT_EQ(Show(evaluator.Evaluate(u"7 + 1", context)), "8 --");
}

// A row for the parts of an error, without its column. It carries the width because some wordings
// depend on it.
struct WordingCase {
    std::string_view text;
    unsigned bits;
    // The fixed sentence, with %1 where the argument goes. "bit" and "bits" are two wordings, not
    // one with a different argument.
    std::string_view wording;
    // Empty exactly when the wording has no %1.
    std::string_view argument;
};

// A host translates the wording and puts the argument in as it is: the argument is exactly what
// the message quotes (cut and escaped), and the two give the message back.
TEST(ExpressionError, TheMessageIsItsWordingWithItsArgument) {
    // Named, not a temporary, because the table keeps only a view of it.
    const std::string deep = Repeat("(", kMaxExpressionNesting + 1);
    // The long name has 36 letters and its argument 32, so the cut is made in the argument itself
    // and a host has nothing left to shorten. The bswap row uses 12 bits, which is not a multiple
    // of eight.
    const WordingCase cases[] = {
        {"", 32, "empty expression", ""},
        {"1 +", 32, "expected a number or '%1'", "("},
        {"(1 + 2", 32, "expected '%1'", ")"},
        {"popcount 5", 32, "expected '%1'", "("},
        {"1 2", 32, "expected an operator", ""},
        {"7 / 0", 32, "Divide by zero", ""},
        {"4294967296", 32, "too big for %1 bits", "32"},
        {"2", 1, "too big for %1 bit", "1"},
        {"ff", 32, "unknown name '%1'", "ff"},
        {"abcdefghijklmnopqrstuvwxyzabcdefghij", 32, "unknown name '%1'", "abcdefghijklmnopqrstuvwxyzabcdef"},
        {"1 $", 32, "unexpected character '%1'", "$"},
        {"1 \u202e", 32, "unexpected character '%1'", "\\u{202e}"},
        {"1\n", 32, "unexpected character '%1'", "\\x0a"},
        {"0b102", 32, "not a binary number: '%1'", "0b102"},
        {"0o8", 32, "not an octal number: '%1'", "0o8"},
        {"12a", 32, "not a decimal number: '%1'", "12a"},
        {"0x1G", 32, "not a hexadecimal number: '%1'", "0x1G"},
        {"bswap(1)", 12, "bswap needs whole bytes", ""},
        {deep, 32, "too deeply nested", ""},
    };
    for (const WordingCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "'" << c.text << "'");
        const ExpressionOutcome outcome = EvaluateExpression(c.text, Context(c.bits));
        // The fields checked below describe an error, so a row that evaluates ends the whole test
        // here.
        ASSERT_FALSE(outcome.result.has_value());
        EXPECT_EQ(outcome.error.wording, c.wording);
        EXPECT_EQ(outcome.error.argument, c.argument);
        std::string message(outcome.error.wording);
        // A wording without %1 is already the message. Otherwise only the first %1 is replaced and
        // the result is not searched again, so a %1 inside the argument would stay as it is.
        if (const std::size_t at = message.find("%1"); at != std::string::npos) {
            message.replace(at, 2, outcome.error.argument);
        }
        // The message has no column in front, unlike the shown text in the tests above.
        EXPECT_EQ(message, outcome.error.message);
    }
    // Tested apart from the table. The digits would be too big for 32 bits if they were read, so
    // this wording also shows that the length is checked first.
    const ExpressionOutcome tooLong = EvaluateExpression(std::string(kMaxExpressionBytes + 1, '1'), Context());
    EXPECT_EQ(tooLong.error.wording, "expression too long");
    EXPECT_EQ(tooLong.error.argument, "");
}

}  // namespace
}  // namespace bexaro::core

// Checks what expressions evaluate to: numbers in every base and notation, each precedence level
// against its neighbours, associativity, the functions at the edge word sizes, `>>` in both
// signednesses, `ans`, and the flags of the last operation performed.
#include "core/Expression.h"

#include "ExpressionTestSupport.h"
#include "core/Utf8.h"
#include "core/WordOperations.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace bexaro::core {
namespace {

using namespace expression_tests;

// Runs expressions through the evaluator and compares the outcome, rendered as one line of text,
// with the line each table row expects. Most tables go through CheckAll, which fixes one context
// for the whole table and calls Evaluate, and that renders what EvaluateExpression returns. The
// function table carries a word size in each row and loops by itself, and the test of the
// history's symbols compares result objects instead of text. Results print in uppercase
// hexadecimal whatever base the input is read in, so decimal 42 expects 2A. The tests share no
// changing state and can run in any order.
constexpr Signedness kS = Signedness::Signed;
constexpr Signedness kU = Signedness::Unsigned;

// One table row. Both views point at string literals here, which outlive the test; a row built
// from a temporary string would dangle.
struct Case {
    std::string_view text;
    std::string_view want;
};

// Takes the context once, so a table that needs another word size, signedness, base or ans needs
// another call. Rows are checked with EXPECT, so a failing row does not hide the ones after it.
void CheckAll(const ExpressionContext& context, std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        // A failure is reported at the shared EXPECT below, which is the same place for every
        // table. The trace adds the expression and its context, without which the failing row
        // could not be told from the report.
        SCOPED_TRACE(testing::Message() << "'" << c.text << "' at " << Bits(context.size)
                                        << (context.signedness == kS ? " signed" : " unsigned") << ", base "
                                        << RadixValue(context.radix));
        // One string comparison covers the value, both flags and, for a refused expression, the
        // column and message. The value has no leading zeros, so the 8-bit pattern 01 is expected
        // as 1.
        EXPECT_EQ(Evaluate(c.text, context), c.want);
    }
}

// Where the same digits could mean several numbers, the hexadecimal result shows which base was
// used: 0o17 is 8 + 7 = 15, printed F, while 0x1F stays 1F. Separators do not change the value, so
// 1_2_3 is 123, printed 7B.
TEST(Expression, NumbersInEveryNotation) {
    CheckAll(Context(), {
                            {"0", "0 --"},
                            {"42", "2A --"},
                            {"007", "7 --"},
                            {"2147483647", "7FFFFFFF --"},
                            // Below 2^W whatever the signedness: the pattern, read as signed by the page.
                            {"4294967295", "FFFFFFFF --"},
                            {"0x1F", "1F --"},
                            {"0XfF", "FF --"},
                            {"0o17", "F --"},
                            {"0O17", "F --"},
                            {"0b101", "5 --"},
                            {"0B101", "5 --"},
                            {"0x0", "0 --"},
                            // Separators between two digits.
                            {"1_000", "3E8 --"},
                            {"1'000'000", "F4240 --"},
                            {"0xFFFF'FFFF", "FFFFFFFF --"},
                            {"0b1010_1010", "AA --"},
                            {"1_2_3", "7B --"},
                            // White space is space and tab, anywhere between tokens.
                            {" \t 1 \t+\t2 ", "3 --"},
                            {"(1)+(2)", "3 --"},
                        });
}

// The rows use texts that have more than one possible reading. In base 16, 0b1 could also be the
// digits B1, and add is the number ADD rather than a name, so add + 1 gives ADE.
TEST(Expression, TheInputBaseReadsNumbersWithoutAPrefix) {
    CheckAll(Context(32, kS, Radix::Hexadecimal), {
                                                      {"ff", "FF --"},
                                                      {"FF", "FF --"},
                                                      {"add", "ADD --"},
                                                      {"add + 1", "ADE --"},
                                                      {"10", "10 --"},
                                                      {"ffff_ffff", "FFFFFFFF --"},
                                                      {"dead'beef", "DEADBEEF --"},
                                                      // A prefix wins over the base: 0b1 is binary one.
                                                      {"0b1", "1 --"},
                                                      {"0x10", "10 --"},
                                                      {"0o10", "8 --"},
                                                      // Keywords come before numbers.
                                                      {"ff and f0", "F0 --"},
                                                  });
    // Without a prefix 17 is octal, 8 + 7 = 15 or F, while 0x17 keeps its own base and stays 17.
    // Octal 777 is 511, which is 1FF.
    CheckAll(Context(32, kS, Radix::Octal), {{"17", "F --"}, {"0x17", "17 --"}, {"777", "1FF --"}});
    // Digits are grouped freely by separators: 1_0000 in base 2 is sixteen, printed 10.
    CheckAll(Context(32, kS, Radix::Binary), {{"101", "5 --"}, {"1_0000", "10 --"}, {"0o7", "7 --"}});
}

// Operands are picked so that the wrong grouping gives another number. For 1 | 2 ^ 3 the right
// order is 2 ^ 3 = 1, then 1 | 1 = 1, while (1 | 2) ^ 3 would be 0. For 16 >> 1 - 1 the count is 0
// and the result is 16, printed 10, while (16 >> 1) - 1 would be 7. Keep this property when adding
// a row, or it proves nothing about precedence.
TEST(Expression, EachPrecedenceLevelAgainstItsNeighbours) {
    CheckAll(Context(), {
                            // 1 (| or nor) below 2 (^ xor)
                            {"1 | 2 ^ 3", "1 --"},
                            {"3 ^ 1 | 2", "2 --"},
                            {"1 or 2 xor 3", "1 --"},
                            // 2 below 3 (& and nand)
                            {"6 ^ 3 & 5", "7 --"},
                            {"5 & 3 ^ 6", "7 --"},
                            {"6 xor 3 and 5", "7 --"},
                            // 3 below 4 (shifts and rotates)
                            {"1 & 3 << 1", "0 --"},
                            {"3 << 1 & 1", "0 --"},
                            {"7 nand 3 shl 1", "FFFFFFF9 --"},
                            // 4 below 5 (+ -)
                            {"1 << 2 + 1", "8 --"},
                            {"1 + 1 << 2", "8 --"},
                            {"16 >> 1 - 1", "10 --"},
                            // 5 below 6 (* / % mod)
                            {"1 + 2 * 3", "7 --"},
                            {"2 * 3 + 1", "7 --"},
                            {"7 - 6 / 2", "4 --"},
                            {"1 + 7 mod 4", "4 --"},
                            // 6 below 7 (prefix operators)
                            {"~1 * 2", "FFFFFFFC C-"},
                            {"~0 * 2", "FFFFFFFE C-"},
                            {"not 1 * 2", "FFFFFFFC C-"},
                            {"neg 2 + 3", "1 C-"},
                            {"- 2 + 3", "1 C-"},
                            // 7 below 8 (parentheses, functions)
                            {"-(1 + 2)", "FFFFFFFD C-"},
                            {"~popcount(7)", "FFFFFFFC --"},
                            {"(1 | 2) ^ 3", "0 --"},
                            {"(1 + 2) * 3", "9 --"},
                            // The lowest level against the highest.
                            {"1 | 2 * 3", "7 --"},
                        });
}

// Grouping from the right would change these results: 8 - 2 - 1 is 5 but 8 - (2 - 1) is 7, and 7 %
// 4 * 2 is 3 * 2 = 6 but 7 % 8 is 7. Rows that mix operators of one level also show that neither
// binds tighter, as in 1 nor 2 | 4, which is FFFFFFFC and not 1 nor 6 = FFFFFFF8.
TEST(Expression, EveryBinaryLevelIsLeftAssociative) {
    CheckAll(Context(), {
                            {"8 - 2 - 1", "5 --"},
                            {"16 / 4 / 2", "2 --"},
                            {"7 % 4 * 2", "6 --"},
                            {"7 mod 4 mod 2", "1 --"},
                            {"1 << 4 >> 2", "4 --"},
                            {"1 shl 4 shr 2", "4 --"},
                            {"0x80000000 rol 1 ror 1", "80000000 C-"},
                            {"1 << 2 << 3", "20 --"},
                            {"7 nand 3 & 1", "0 --"},
                            {"7 and 3 nand 1", "FFFFFFFE --"},
                            {"1 nor 2 | 4", "FFFFFFFC --"},
                            {"1 or 2 nor 4", "FFFFFFF8 --"},
                            {"5 ^ 3 xor 1", "7 --"},
                        });
}

// Prefix operators apply from the inside out, and two minus signs are two negations, not a
// decrement. Negating a nonzero pattern sets the carry, so --5 ends with C. In ~-1 the complement
// runs last and clears it. A prefix plus performs no operation, so in +-+5 the carry of the
// negation is still there.
TEST(Expression, PrefixOperatorsNest) {
    CheckAll(Context(), {
                            {"- -5", "5 C-"},
                            {"--5", "5 C-"},
                            {"~-1", "0 --"},
                            {"-~0", "1 C-"},
                            {"not neg 1", "0 --"},
                            {"+5", "5 --"},
                            {"+-+5", "FFFFFFFB C-"},
                            {"1 - -1", "2 C-"},
                            {"1 + +1", "2 --"},
                            {"2 * -3", "FFFFFFFA C-"},
                        });
}

// The last argument gives ans the value 7, so that the ANS row proves the name was found and does
// not just read a default of 0.
TEST(Expression, NamesAreNotCaseSensitive) {
    CheckAll(Context(32, kS, Radix::Decimal, 7), {
                                                     {"6 AND 3", "2 --"},
                                                     {"6 And 3", "2 --"},
                                                     {"1 SHL 4", "10 --"},
                                                     {"NOT 0", "FFFFFFFF --"},
                                                     {"PopCount(255)", "8 --"},
                                                     {"BSWAP(1)", "1000000 --"},
                                                     {"ANS", "7 --"},
                                                 });
}

// The signedness decides only what >> means; >>> and shr stay logical and sar stays arithmetic in
// both contexts. The carry is the last bit shifted out: 5 is 101 in binary, so 5 >> 1 gives 2 with
// C. The carry that the negation in -8 sets is gone after the shift, which moves out a 0.
TEST(Expression, ShiftRightIsArithmeticWhenSignedAndLogicalWhenUnsigned) {
    CheckAll(Context(32, kS), {
                                  {"-8 >> 1", "FFFFFFFC --"},
                                  {"-8 sar 1", "FFFFFFFC --"},
                                  {"-8 >>> 1", "7FFFFFFC --"},
                                  {"-8 shr 1", "7FFFFFFC --"},
                                  {"5 >> 1", "2 C-"},
                              });
    // With an unsigned word >> fills with zeros, so 80000000 becomes 40000000, but sar still
    // copies the top bit and gives C0000000.
    CheckAll(Context(32, kU), {
                                  {"0x80000000 >> 1", "40000000 --"},
                                  {"0x80000000 >>> 1", "40000000 --"},
                                  {"0x80000000 sar 1", "C0000000 --"},
                                  {"5 >> 1", "2 C-"},
                              });
    // The top bit is bit 7 here, not bit 31. 0x81 is 1000 0001: the arithmetic shift gives 1100
    // 0000 or C0, the logical one 0100 0000 or 40, and both push the low 1 into the carry.
    CheckAll(Context(8, kS), {{"0x81 >> 1", "C0 C-"}, {"0x81 >>> 1", "40 C-"}});
    CheckAll(Context(8, kU), {{"0x81 >> 1", "40 C-"}});
}

// Like Case, but with the word size in the row, because the function results depend on it: clz(0)
// is the width itself.
struct FunctionCase {
    unsigned bits;
    std::string_view text;
    std::string_view want;
};

// Counts are printed in hexadecimal too, so a count of 64 reads 40 and one of 12 reads C. Reversal
// works within the word: at 12 bits 0000 1111 0011 becomes 1100 1111 0000, or CF0. Byte swapping
// needs a width that is a multiple of 8, and its refusal points at the name, which is column 5 in
// 1 + bswap(0x123).
TEST(Expression, FunctionsAtTheEdgeWordSizesClearTheFlags) {
    const FunctionCase cases[] = {
        {1, "popcount(1)", "1 --"},
        {1, "clz(0)", "1 --"},
        {1, "clz(1)", "0 --"},
        {1, "ctz(0)", "1 --"},
        {1, "ctz(1)", "0 --"},
        {1, "bitrev(1)", "1 --"},
        {1, "bswap(1)", "1: bswap needs whole bytes"},
        {8, "popcount(0xF0)", "4 --"},
        {8, "clz(0)", "8 --"},
        {8, "clz(0x10)", "3 --"},
        {8, "ctz(0x10)", "4 --"},
        {8, "bswap(0xAB)", "AB --"},
        {8, "bitrev(1)", "80 --"},
        {12, "popcount(0xFFF)", "C --"},
        {12, "clz(1)", "B --"},
        {12, "ctz(0)", "C --"},
        {12, "bitrev(0x0F3)", "CF0 --"},
        {12, "bswap(0x123)", "1: bswap needs whole bytes"},
        {12, "1 + bswap(0x123)", "5: bswap needs whole bytes"},
        // Refused as a word, before its argument or anything after it is read.
        {12, "bswap", "1: bswap needs whole bytes"},
        {12, "bswap(0x1G)", "1: bswap needs whole bytes"},
        {16, "bswap(0x1234)", "3412 --"},
        {32, "bswap(0x12345678)", "78563412 --"},
        {64, "popcount(-1)", "40 --"},
        {64, "clz(0)", "40 --"},
        {64, "clz(0x8000000000000000)", "0 --"},
        {64, "ctz(0x8000000000000000)", "3F --"},
        {64, "bswap(0x0123456789ABCDEF)", "EFCDAB8967452301 --"},
        {64, "bitrev(1)", "8000000000000000 --"},
        // The argument's flags do not survive the function, nor do they reach past it.
        {8, "popcount(0 - 1)", "8 --"},
        {8, "clz(0x80 * 2)", "8 --"},
        {8, "popcount(1) - 2", "FF CV"},
        {8, "popcount ( 3 )", "2 --"},
    };
    for (const FunctionCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "'" << c.text << "' at " << c.bits << " bits");
        // The context is unsigned for every row, which shows in popcount(1) - 2: the borrow is
        // also an overflow, so FF comes with CV. As a signed word, -1 would fit and only C would
        // be set.
        EXPECT_EQ(Evaluate(c.text, Context(c.bits, kU)), c.want);
    }
}

// The limit on a literal depends on the width alone, so 255 is accepted even for a signed 8-bit
// word. The minus sign is applied afterwards: 128 is the pattern 80, and negating it gives 80
// again with V, since +128 does not fit. For 255 the pattern FF is negated to 1.
TEST(Expression, NumbersMustBeBelowTwoToTheWordSize) {
    CheckAll(Context(8, kS), {
                                 {"255", "FF --"},
                                 {"0xFF", "FF --"},
                                 {"0b11111111", "FF --"},
                                 {"0o377", "FF --"},
                                 // Negative numbers come from NEG, with its flags.
                                 {"-128", "80 CV"},
                                 {"-127", "81 C-"},
                                 {"-255", "1 C-"},
                             });
    // At one bit the signed pattern 1 means -1. Its negation, +1, has no pattern, so the result is
    // 1 again with both flags set.
    CheckAll(Context(1, kS), {{"1", "1 --"}, {"-1", "1 CV"}, {"0", "0 --"}});
    // The greatest 64-bit pattern in three bases, where an accumulator that overflows one digit
    // too early would show. In octal the leading digit is 1, because 64 bits are 21 groups of
    // three and one bit more.
    CheckAll(Context(64, kU), {
                                  {"18446744073709551615", "FFFFFFFFFFFFFFFF --"},
                                  {"0xFFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF --"},
                                  {"0o1777777777777777777777", "FFFFFFFFFFFFFFFF --"},
                              });
}

// The previous result is kept as 64 bits and may come from a wider word, so it is cut when it is
// read: 1FF at 8 bits is FF. Its negation is then 1, as for any FF.
TEST(Expression, AnsIsTheGivenPatternCutToTheWord) {
    CheckAll(Context(32, kS, Radix::Decimal, 41), {{"ans", "29 --"}, {"ans + 1", "2A --"}, {"ans*ans", "691 --"}});
    CheckAll(Context(8, kS, Radix::Decimal, 0x1FF), {{"ans", "FF --"}, {"-ans", "1 C-"}});
    // Not a number in hex, where a, n and s are not all digits.
    CheckAll(Context(16, kS, Radix::Hexadecimal, 0xAB), {{"ans", "AB --"}, {"ans + a", "B5 --"}});
}

// An operation replaces both flags and does not add to them, so (0 - 1) * 1 shows none although
// the subtraction set both. Parentheses and the prefix plus are no operations and let the flags
// through. In 1 shl 32 the 1 is the last bit to leave the word, so the carry is set although the
// value is 0.
TEST(Expression, TheFlagsAreThoseOfTheLastOperationPerformed) {
    CheckAll(Context(32, kU), {
                                  // No operation: both clear.
                                  {"5", "5 --"},
                                  {"+5", "5 --"},
                                  {"((5))", "5 --"},
                                  {"ans", "0 --"},
                                  {"0 - 1", "FFFFFFFF CV"},
                                  {"(0 - 1) * 1", "FFFFFFFF --"},
                                  {"(0 - 1) + 1", "0 CV"},
                                  {"1 + (0 - 1)", "0 CV"},
                                  // Operands come before their operation: the last one performed is the outer one.
                                  {"(0 - 1) | 0", "FFFFFFFF --"},
                                  {"-0", "0 --"},
                                  {"-1", "FFFFFFFF CV"},
                                  {"+(0 - 1)", "FFFFFFFF CV"},
                                  {"~(0 - 1)", "0 --"},
                                  {"1 shl 32", "0 C-"},
                                  {"0xFFFFFFFF * 2", "FFFFFFFE CV"},
                              });
    // Signed overflow and carry are independent: 2147483647 + 1 sets only V and 0 - 1 only C.
    // Dividing the least value by -1 wraps to itself with V, and the division by 1 after it clears
    // V again.
    CheckAll(Context(32, kS), {
                                  {"2147483647 + 1", "80000000 -V"},
                                  {"0 - 1", "FFFFFFFF C-"},
                                  {"-2147483648 / -1", "80000000 -V"},
                                  {"(-2147483648 / -1) / 1", "80000000 --"},
                              });
}

// The page's worked examples, typed as expressions.
TEST(Expression, WorkedExamplesOfTheProgrammerPage) {
    EXPECT_EQ(Evaluate("5 + 3 + 2"), "A --");
    EXPECT_EQ(Evaluate("2147483647 + 1"), "80000000 -V");
    EXPECT_EQ(Evaluate("0 - 1", Context(32, kU)), "FFFFFFFF CV");
    // In base 16 at 8 bits signed this is -128 / -1, whose true result 128 does not fit, so the
    // pattern stays 80 with V set.
    EXPECT_EQ(Evaluate("80 / FF", Context(8, kS, Radix::Hexadecimal)), "80 -V");
    EXPECT_EQ(Evaluate("81 sar 1", Context(8, kS, Radix::Hexadecimal)), "C0 C-");
    EXPECT_EQ(Evaluate("81 rol 1", Context(8, kS, Radix::Hexadecimal)), "3 C-");
    EXPECT_EQ(Evaluate("1 shl 32"), "0 C-");
    // F0 and 3C share the bits 30, and the complement fills the whole 32-bit word, giving
    // FFFFFFCF.
    EXPECT_EQ(Evaluate("F0 nand 3C", Context(32, kS, Radix::Hexadecimal)), "FFFFFFCF --");
    // FFF is -1 in a signed 12-bit word, so adding 1 gives 0 with a carry out of bit 11 but no
    // signed overflow.
    EXPECT_EQ(Evaluate("FFF + 1", Context(12, kS, Radix::Hexadecimal)), "0 C-");
    EXPECT_EQ(Evaluate("7 + 1", Context(4, kS)), "8 -V");
    EXPECT_EQ(Evaluate("1 + 1", Context(1, kU)), "0 CV");
    EXPECT_EQ(Evaluate("(0x1F << 3) | 7"), "FF --");
    EXPECT_EQ(Evaluate("~0xF0 & 0xFF"), "F --");
    EXPECT_EQ(Evaluate("popcount(0xF0F0)"), "8 --");
}

// The history shows −, × and ÷; its left side typed or pasted back is the same calculation, and
// columns after them still count characters, not bytes.
TEST(Expression, TheHistorysSymbolsReadAsTheirOperators) {
    // The symbols take two or three bytes in UTF-8, so these rows tell characters from bytes: in
    // the row ending in $ the sign is the seventh character but the eighth byte. A missing operand
    // or parenthesis is reported one column past the last character, and a division by zero at its
    // operator.
    CheckAll(Context(), {
                            {"5 \u00d7 3", "F --"},
                            {"12 \u2212 4 \u00f7 2", "A --"},
                            {"7\u00f72", "3 --"},
                            {"\u22125", "FFFFFFFB C-"},
                            {"1 \u2212\u2212 2", "3 C-"},
                            {"2 \u00d7 3 MOD 4 AND 7", "2 --"},
                            {"5 \u2212 3 \u2212 2 )", "11: expected an operator"},
                            {"5 \u00d7 3 $", "7: unexpected character '$'"},
                            {"5 \u00d7", "4: expected a number or '('"},
                            {"\u00d7 5", "1: expected a number or '('"},
                            {"(1 \u2212 2", "7: expected ')'"},
                            {"1 \u00f7 0", "3: Divide by zero"},
                            {"\u00f7", "1: expected a number or '('"},
                            {"5 \u00d7\u00d7 3", "4: expected a number or '('"},
                        });
    // In UTF-16 the multiplication sign is a single unit, and the column must come out the same as
    // for the UTF-8 row above.
    EXPECT_EQ(Evaluate(u"5 \u00d7 3 $"), "7: unexpected character '$'");
    EXPECT_EQ(Evaluate(u"12 \u2212 4 \u00f7 2"), "A --");
}

// Every binary operation, written with the symbol the history shows for it, gives what the
// operation gives: the history's left side always reads back.
TEST(Expression, EveryHistorySymbolReadsBack) {
    // Walks the enumerators by number, so they must be contiguous from 0 and RotateRight must stay
    // the last. An operation placed after it would not be visited until this bound is moved.
    for (std::size_t i = 0; i <= static_cast<std::size_t>(BinaryOperation::RotateRight); ++i) {
        const auto operation = static_cast<BinaryOperation>(i);
        std::string text = "200 ";
        // The symbol is converted one UTF-16 unit at a time, which works as long as it needs no
        // surrogate pair.
        for (const char16_t c : Symbol(operation)) AppendUtf8(text, c);
        text += " 3";
        SCOPED_TRACE(text);
        // The operands suit every operation: 3 is a nonzero divisor and a shift count below 32.
        // Size and signedness must match the default context used for the evaluation below.
        const std::optional<WordResult> want = Apply(operation, 200, 3, WordSize::Bits32, kS);
        ASSERT_TRUE(want.has_value());
        const ExpressionOutcome outcome = EvaluateExpression(text, Context());
        // An assertion, because the next line dereferences the result. It ends the whole test, so
        // the operations after a failing one are not tried.
        ASSERT_TRUE(outcome.result.has_value()) << outcome.error.message;
        EXPECT_EQ(*outcome.result, *want);
    }
}

// Evaluate is a template, so the u literals reach EvaluateExpression as UTF-16 and are not
// converted by the test. Empty text is an error at column 1, not a value of 0.
TEST(Expression, UtfSixteenTextReadsAsItsUtfEightForm) {
    EXPECT_EQ(Evaluate(u"(0x1F << 3) | 7"), "FF --");
    EXPECT_EQ(Evaluate(u"ans + 1", Context(32, kS, Radix::Decimal, 1)), "2 --");
    EXPECT_EQ(Evaluate(u""), "1: empty expression");
}

}  // namespace
}  // namespace bexaro::core

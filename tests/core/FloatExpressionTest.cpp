// Float expressions: what they come to (the pattern and every flag any reading or operation raised)
// in several formats and modes, and every error they can end in with its message and column. A
// row states its expectation as one line: "3FD3333333333334 inexact", or "4: expected ')'".
#include "core/FloatExpression.h"

#include "core/FloatReader.h"
#include "core/FloatText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace bexaro::core {
namespace {

// The modes part company where a value isn't representable: in f32, 1/3 is 3EAAAAAB under Rup and
// 3EAAAAAA under Rdn. Rne and Rna differ only on ties, so rint(2.5) is 2 under Rne and 3 under
// Rna.
constexpr RoundingMode Rne = RoundingMode::NearestEven;
constexpr RoundingMode Rna = RoundingMode::NearestAway;
constexpr RoundingMode Rtz = RoundingMode::TowardZero;
constexpr RoundingMode Rup = RoundingMode::Upward;
constexpr RoundingMode Rdn = RoundingMode::Downward;

// Gives the one-line form the rows are compared with, so a change of wording or spacing here
// breaks the expectations throughout. The format has to be passed in because the outcome's bits
// are printed as a pattern of that format.
std::string Show(const FloatExpressionOutcome& outcome, FloatFormat format) {
    // An absent result is what marks a failure; only then are the error's column and message
    // shown.
    if (!outcome.result) return std::to_string(outcome.error.column) + ": " + outcome.error.message;
    std::string out = BitsText(format, outcome.result->bits);
    const FloatFlags flags = outcome.result->flags;
    // A dash states that no flag was raised, so a row can't leave the flags out by oversight:
    // 1.5e3 in f32 must read "44BB8000 -".
    if (flags == 0) out += " -";
    // Flags are appended in this fixed order, and a row has to list them the same way: "overflow
    // inexact" matches, "inexact overflow" doesn't.
    if (flags & FlagInvalid) out += " invalid";
    if (flags & FlagDivideByZero) out += " divbyzero";
    if (flags & FlagOverflow) out += " overflow";
    if (flags & FlagUnderflow) out += " underflow";
    if (flags & FlagInexact) out += " inexact";
    return out;
}

// The text fields are views and own nothing. Rows built from std::string temporaries still work
// because those temporaries live until the end of the full expression, which is the whole CheckAll
// call. A Case kept beyond that call would dangle.
struct Case {
    std::string_view format;
    RoundingMode mode;
    std::string_view text;
    std::string_view want;
    // A raw bit pattern, not a number: 0x40490FDB makes ans the f32 nearest to pi. Rows that don't
    // use ans leave it out.
    uint64_t ans = 0;
};

// Runs the rows in order through a single evaluator, so an error, a NaN or a deep nesting in one
// row must leave nothing that alters the outcome of the next.
void CheckAll(std::initializer_list<Case> cases) {
    FloatExpressionEvaluator evaluator;
    for (const Case& c : cases) {
        // The rows share one EXPECT_EQ, so the trace is what tells a failing row by its format,
        // mode and text.
        SCOPED_TRACE(testing::Message() << c.format << " " << RoundingModeToken(c.mode) << " '" << c.text << "'");
        // The token in the row must be one that ParseFloatFormat accepts. The same format then
        // serves both for evaluating and for printing.
        const FloatFormat format = *ParseFloatFormat(c.format);
        // A mismatch doesn't end the loop, so one run reports each failing row of the table.
        EXPECT_EQ(Show(evaluator.Evaluate(c.text, {format, c.mode, c.ans}), format), c.want);
    }
}

// The overflow rows sit around the halfway point past the greatest finite value. In f16 that value
// is 65504 and the next step would be 65536: 65512 rounds back to 7BFF under Rne, while 65520 is
// the tie and goes to infinity. In e4m3, 448 + 32 is the tie between 448 and 512: Rne gives 7F,
// the NaN, as the format has no infinity, and Rtz stays at 448 (7E) yet still raises overflow.
TEST(FloatExpression, ArithmeticRoundsEachStepAndGathersTheFlags) {
    CheckAll({
        {"f64", Rne, "0.1+0.2", "3FD3333333333334 inexact"},
        {"f32", Rne, "0.1", "3DCCCCCD inexact"},
        {"f32", Rne, "1.5e3", "44BB8000 -"},
        {"f32", Rne, "1/0", "7F800000 divbyzero"},
        {"f32", Rne, "-1/0", "FF800000 divbyzero"},
        {"f32", Rne, "0/0", "FFC00000 invalid"},
        {"f32", Rne, "inf - inf", "FFC00000 invalid"},
        {"f32", Rne, "sqrt(-1)", "FFC00000 invalid"},
        {"f64", Rne, "sqrt(2)", "3FF6A09E667F3BCD inexact"},
        // Every step's flags, not the last one's.
        {"f32", Rne, "1/0 + 1", "7F800000 divbyzero"},
        {"f32", Rne, "0.1 * 0 + 1/0", "7F800000 divbyzero inexact"},
        {"f32", Rne, "1e-45", "00000001 underflow inexact"},
        {"f64", Rne, "1e308 * 10", "7FF0000000000000 overflow inexact"},
        {"f16", Rne, "65504 + 8", "7BFF inexact"},
        {"f16", Rne, "65504 + 16", "7C00 overflow inexact"},
        {"f16", Rup, "65504 + 8", "7C00 overflow inexact"},
        {"e4m3", Rne, "448 + 32", "7F overflow inexact"},
        {"e4m3", Rtz, "448 + 32", "7E overflow inexact"},
        {"e4m3", Rne, "inf", "7F invalid"},
        {"bf16", Rne, "3.14159", "4049 inexact"},
        {"f32", Rne, "1 - 1", "00000000 -"},
        {"f32", Rdn, "1 - 1", "80000000 -"},
        {"f32", Rup, "1/3", "3EAAAAAB inexact"},
        {"f32", Rdn, "1/3", "3EAAAAAA inexact"},
        {"f32", Rtz, "-1/3", "BEAAAAAA inexact"},
        // A number is read in the mode: under rdn, -0.1 is the negation of 0.1 rounded down.
        {"f32", Rdn, "-0.1", "BDCCCCCC inexact"},
        {"f32", Rne, "rint(2.5)", "40000000 inexact"},
        {"f32", Rna, "rint(2.5)", "40400000 inexact"},
        {"f32", Rne, "rint(-0.4)", "80000000 inexact"},
        {"f32", Rne, "nextup(0)", "00000001 -"},
        {"f32", Rne, "nextdown(0)", "80000001 -"},
        {"f32", Rne, "nextup(inf)", "7F800000 -"},
        {"f32", Rne, "abs(-nan)", "7FC00000 -"},
        {"f32", Rne, "abs(-2)", "40000000 -"},
    });
}

// In the first row the inexact flag comes from reading 0.1, since the final 2^-54 is itself exact.
// The last row shows that each argument is a whole expression: (1 + 1) × 3 + 4 is 10, or 41200000.
TEST(FloatExpression, FusedMultiplyAddRoundsOnce) {
    CheckAll({
        // 0.1 × 10 is 1 + 2^-54 exactly: rounded once it survives the subtraction, rounded twice it
        // is 1 and the difference 0.
        {"f64", Rne, "fma(0.1, 10, -1)", "3C90000000000000 inexact"},
        {"f64", Rne, "0.1 * 10 - 1", "0000000000000000 inexact"},
        {"f32", Rne, "fma(2, 3, 4)", "41200000 -"},
        {"f32", Rne, "fma(0, inf, 1)", "FFC00000 invalid"},
        // 0 × ∞ + NaN gives the NaN, invalid only when an operand is signaling.
        {"f32", Rne, "fma(0, inf, nan)", "7FC00000 -"},
        {"f32", Rne, "fma(0, inf, snan)", "7FC00001 invalid"},
        {"f32", Rne, "fma(1 + 1, (3), -(-4))", "41200000 -"},
    });
}

// The pattern is printed in the row's format, not in the one the token names, so f16(65520)
// overflows to infinity in f16 and shows as the f32 infinity. e4m3(inf) becomes a NaN whose
// fraction bits 111 land at the top of the f32 fraction, hence 7FF00000.
TEST(FloatExpression, FormatTokensRoundToTheirFormatAndBack) {
    CheckAll({
        // 0.0999755859375 exactly: the half nearest to single 0.1.
        {"f32", Rne, "f16(0.1)", "3DCCC000 inexact"},
        {"f32", Rne, "F16(0.1)", "3DCCC000 inexact"},
        {"f32", Rne, "e5m10(0.1)", "3DCCC000 inexact"},
        {"f64", Rne, "f32(0.1)", "3FB99999A0000000 inexact"},
        {"f32", Rne, "f32(1.5)", "3FC00000 -"},
        {"f32", Rne, "f16(65520)", "7F800000 overflow inexact"},
        {"f32", Rne, "e4m3(inf)", "7FF00000 invalid"},
        {"f32", Rne, "bf16(1) + e3m2(2) + e5m2(4) + e4m3(8)", "41700000 -"},
        {"f16", Rne, "f64(0.1)", "2E66 inexact"},
    });
}

// The chains are chosen so that grouping shows: 8 - 2 - 1 is 5 from the left but 7 from the right,
// and 8 / 2 / 2 is 2 rather than 8. -0 must give 80000000, which a subtraction 0 - 0 would not
// under Rne. 0x1e+2 is 30 + 2 = 32, while 1e+2 is the single number 100.
TEST(FloatExpression, PrecedenceAndPrefixOperators) {
    CheckAll({
        {"f32", Rne, "1 + 2 * 3", "40E00000 -"},
        {"f32", Rne, "(1 + 2) * 3", "41100000 -"},
        {"f32", Rne, "8 - 2 - 1", "40A00000 -"},
        {"f32", Rne, "8 / 2 / 2", "40000000 -"},
        {"f32", Rne, "2 * -3", "C0C00000 -"},
        {"f32", Rne, "- -1", "3F800000 -"},
        {"f32", Rne, "+1", "3F800000 -"},
        {"f32", Rne, "-(1 + 2)", "C0400000 -"},
        {"f32", Rne, "-2 * -2", "40800000 -"},
        {"f32", Rne, "-0", "80000000 -"},
        // The sign flip is exact, NaNs included, and raises nothing.
        {"f32", Rne, "-nan", "FFC00000 -"},
        {"f32", Rne, "-snan", "FF800001 -"},
        {"f32", Rne, "5 \u00D7 3 \u2212 4 \u00F7 2", "41500000 -"},
        {"f32", Rne, "\u22121", "BF800000 -"},
        {"f32", Rne, " \t1\t+ 2 ", "40400000 -"},
        {"f32", Rne, "0x1.8p3", "41400000 -"},
        {"f32", Rne, "0x1.8p+3", "41400000 -"},
        {"f32", Rne, "0x1e+2", "42000000 -"},
        {"f32", Rne, "1e+2", "42C80000 -"},
        {"f32", Rne, "1e-2+1", "3F8147AE inexact"},
        {"f32", Rne, "1_000 + 1'000", "44FA0000 -"},
        {"f32", Rne, ".5 + 5.", "40B00000 -"},
        {"f32", Rne, "INF + Infinity", "7F800000 -"},
    });
}

// Naming ans or snan is no operation: a signaling pattern comes through unchanged and raises
// nothing until something computes with it. The choice of NaN and the invalid flag are separate
// matters: -nan / snan keeps the first operand's FFC00000, yet the second one, being signaling,
// still raises invalid.
TEST(FloatExpression, AnsAndNaNs) {
    CheckAll({
        {"f32", Rne, "ans", "40490FDB -", 0x40490FDB},
        {"f32", Rne, "ans * 2", "40C90FDB -", 0x40490FDB},
        {"f32", Rne, "ANS", "7F800001 -", 0x7F800001},
        // Only the format's bits of ans count.
        {"f16", Rne, "ans", "3C00 -", 0xFFFF'3C00},
        {"f32", Rne, "snan", "7F800001 -"},
        {"f32", Rne, "snan + 1", "7FC00001 invalid"},
        {"f32", Rne, "sqrt(snan)", "7FC00001 invalid"},
        {"f32", Rne, "nextup(snan)", "7FC00001 invalid"},
        // The first NaN of an operation's operands, left to right, made quiet.
        {"f32", Rne, "ans + nan", "7FC00123 -", 0x7FC00123},
        {"f32", Rne, "nan + ans", "7FC00000 -", 0x7FC00123},
        {"f32", Rne, "-nan * nan", "FFC00000 -"},
        {"f32", Rne, "nan * -nan", "7FC00000 -"},
        {"f32", Rne, "snan / -nan", "7FC00001 invalid"},
        {"f32", Rne, "-nan / snan", "FFC00000 invalid"},
        {"f32", Rne, "fma(1, -nan, ans)", "FFC00000 -", 0x7FC00123},
        {"e4m3", Rne, "nan", "7F -"},
        {"e4m3", Rne, "-snan", "FF -"},
    });
}

// Columns count from 1, and an error at the end of the text lies one past the last character: "1
// +" has three, so the missing operand is at 4. A malformed number is reported at its start, not
// at the character that spoils it, so "2 + 1e" gives 5. A comma separates arguments only directly
// inside fma's own parentheses, which is why the one in (2, 3) is an error.
TEST(FloatExpression, ErrorsAtTheirColumns) {
    CheckAll({
        {"f32", Rne, "", "1: empty expression"},
        {"f32", Rne, " \t ", "1: empty expression"},
        {"f32", Rne, "1 +", "4: expected a number or '('"},
        {"f32", Rne, "-", "2: expected a number or '('"},
        {"f32", Rne, "* 2", "1: expected a number or '('"},
        {"f32", Rne, "()", "2: expected a number or '('"},
        {"f32", Rne, "(1 + 2", "7: expected ')'"},
        {"f32", Rne, "(1 2)", "4: expected ')'"},
        {"f32", Rne, "(1, 2)", "3: expected ')'"},
        {"f32", Rne, "1 2", "3: expected an operator"},
        {"f32", Rne, "1 )", "3: expected an operator"},
        {"f32", Rne, "1, 2", "2: expected an operator"},
        {"f32", Rne, "ans(1)", "4: expected an operator"},
        {"f32", Rne, "2 sqrt(4)", "3: expected an operator"},
        {"f32", Rne, "sqrt 5", "6: expected '('"},
        {"f32", Rne, "f16", "4: expected '('"},
        {"f32", Rne, "sqrt(1, 2)", "7: expected ')'"},
        {"f32", Rne, "fma(1, 2)", "9: expected ','"},
        {"f32", Rne, "fma(1 2, 3)", "7: expected ','"},
        {"f32", Rne, "fma(1, 2", "9: expected ','"},
        {"f32", Rne, "fma(1, 2, 3", "12: expected ')'"},
        {"f32", Rne, "fma(1, 2, 3, 4)", "12: expected ')'"},
        {"f32", Rne, "fma(1, (2, 3), 4)", "10: expected ')'"},
        {"f32", Rne, "fma(,", "5: expected a number or '('"},
        {"f32", Rne, "foo + 1", "1: unknown name 'foo'"},
        {"f32", Rne, "neg 1", "1: unknown name 'neg'"},
        {"f32", Rne, "_1", "1: unknown name '_1'"},
        {"f32", Rne, "e05m2(1)", "1: unknown name 'e05m2'"},
        {"f32", Rne, "e12m2(1)", "1: unknown name 'e12m2'"},
        {"f32", Rne, "inf.5", "4: expected an operator"},
        {"f32", Rne, "1 $ 2", "3: unexpected character '$'"},
        {"f32", Rne, "1 % 2", "3: unexpected character '%'"},
        {"f32", Rne, "1.5x", "1: not a number: '1.5x'"},
        {"f32", Rne, "2 + 1e", "5: not a number: '1e'"},
        {"f32", Rne, "1e-", "1: not a number: '1e-'"},
        {"f32", Rne, "1e+5e+5", "1: not a number: '1e+5e+5'"},
        {"f32", Rne, "1_", "1: not a number: '1_'"},
        {"f32", Rne, "1._5", "1: not a number: '1._5'"},
        {"f32", Rne, "0x", "1: not a number: '0x'"},
        {"f32", Rne, "0x1p", "1: not a number: '0x1p'"},
        {"f32", Rne, "1..2", "1: not a number: '1..2'"},
        {"f32", Rne, ".", "1: not a number: '.'"},
        // A sign after a hex `p` belongs to the number; `e` is a hex digit, so one after it does not.
        {"f32", Rne, "0x1p-", "1: not a number: '0x1p-'"},
        {"f32", Rne, "0x1e-", "6: expected a number or '('"},
        // The leftmost error wins, whatever the arithmetic would have done.
        {"f32", Rne, "1 / 0 + (", "10: expected a number or '('"},
        {"f32", Rne, "(1 2 $", "4: expected ')'"},
        {"f32", Rne, "1 + foo $", "5: unknown name 'foo'"},
        {"f32", Rne, "sqrt $", "6: unexpected character '$'"},
        // Columns count characters, not bytes.
        {"f32", Rne, "1 \u2212 \u2212 x", "7: unknown name 'x'"},
        {"f32", Rne, "\u00D7 1", "1: expected a number or '('"},
        {"f32", Rne, "1 \u00D7 \u00D7 2", "5: expected a number or '('"},
        {"f32", Rne, "\u00E9", "1: unexpected character '\u00E9'"},
    });
}

// Quoted text is cut to 32 characters without any mark of the cut. Control and invisible
// characters appear as escapes, so that the message stays readable. U+00A0 doesn't count as blank
// space here, unlike the space and the tab.
TEST(FloatExpression, QuotedTextIsCutAndEscaped) {
    const std::string longName(40, 'a');
    // The leading digit makes all 41 characters one malformed number rather than a name; the
    // message keeps the 1 and 31 of the x's.
    const std::string longNumber = "1" + std::string(40, 'x');
    CheckAll({
        {"f32", Rne, longName, "1: unknown name '" + std::string(32, 'a') + "'"},
        {"f32", Rne, longNumber, "1: not a number: '1" + std::string(31, 'x') + "'"},
        {"f32", Rne, "1 \x01", "3: unexpected character '\\x01'"},
        {"f32", Rne, "1\u00A0+ 1", "2: unexpected character '\\u{a0}'"},
        {"f32", Rne, "1 \u202E", "3: unexpected character '\\u{202e}'"},
        // A byte that starts no UTF-8 character is one character, shown as U+FFFD.
        {"f32", Rne, "1 \xFF", "3: unexpected character '\uFFFD'"},
    });
}

// The message is the wording with %1 replaced by the argument: "expected '%1'" and "," make
// "expected ','". Each outcome is checked before the next call to Evaluate, so nothing here relies
// on an earlier outcome surviving it.
TEST(FloatExpression, ErrorsCarryTheirWordingAndArgument) {
    FloatExpressionEvaluator evaluator;
    // The default context will do, because the checks look at the error's fields and at whether
    // there is a result, not at any bits.
    const FloatExpressionOutcome& unknown = evaluator.Evaluate(std::string_view("1 + foo"), {});
    EXPECT_EQ(unknown.error.wording, "unknown name '%1'");
    EXPECT_EQ(unknown.error.argument, "foo");
    const FloatExpressionOutcome& number = evaluator.Evaluate(std::string_view("1x"), {});
    EXPECT_EQ(number.error.wording, "not a number: '%1'");
    EXPECT_EQ(number.error.argument, "1x");
    const FloatExpressionOutcome& comma = evaluator.Evaluate(std::string_view("fma(1)"), {});
    EXPECT_EQ(comma.error.wording, "expected '%1'");
    EXPECT_EQ(comma.error.argument, ",");
    const FloatExpressionOutcome& empty = evaluator.Evaluate(std::string_view(""), {});
    // A wording without %1 goes with an empty argument.
    EXPECT_EQ(empty.error.wording, "empty expression");
    EXPECT_EQ(empty.error.argument, "");
    // A success leaves no error behind.
    const FloatExpressionOutcome& good = evaluator.Evaluate(std::string_view("1"), {});
    // This evaluation follows four failures on the same evaluator, so the empty fields below prove
    // that the last error was cleared.
    ASSERT_TRUE(good.result);
    EXPECT_EQ(good.error.message, "");
    // Column 0 can't be mistaken for a place in the text, since real errors start at column 1.
    EXPECT_EQ(good.error.column, 0u);
    EXPECT_EQ(good.error.wording, "");
    EXPECT_EQ(good.error.argument, "");
}

// A number of exactly MaxNumberLength characters is still read, here overflowing to infinity; one
// more digit is an error at the number's own column, ahead of the stray $ behind it. The limit
// counts characters, not magnitude: 0. with 1098 zeros is 1100 characters long and an exact zero.
TEST(FloatExpression, NumbersUpToTheirLimit) {
    const std::string longest(MaxNumberLength, '1');
    const std::string tooLong = longest + "1";
    CheckAll({
        {"f64", Rne, longest, "7FF0000000000000 overflow inexact"},
        {"f64", Rne, tooLong, "1: number too long"},
        {"f64", Rne, "2 + " + tooLong + " $", "5: number too long"},
        {"f64", Rne, "0." + std::string(1098, '0'), "0000000000000000 -"},
    });
    FloatExpressionEvaluator evaluator;
    const FloatExpressionOutcome& outcome = evaluator.Evaluate(std::string_view(tooLong), {});
    EXPECT_EQ(outcome.error.wording, "number too long");
    // Unlike a malformed number, one that is too long is not quoted, so there is no argument.
    EXPECT_EQ(outcome.error.argument, "");
}

// Writes text count times and then last once, so Repeat("(", 2, "1") + Repeat(")", 2) is ((1)). A
// count of zero leaves only last.
std::string Repeat(std::string_view text, std::size_t count, std::string_view last = {}) {
    std::string out;
    for (std::size_t i = 0; i < count; ++i) out += text;
    out += last;
    return out;
}

// The limit is 256 open levels, with parentheses and prefix signs drawing on the same count. The
// 257th abs( follows 256 × 4 = 1024 characters and its parenthesis is the fourth of its own, hence
// column 1028. The row of 1+1*( adds 1 per level and ends at 257, or 43808000; the flat chain sums
// 32768 ones to 47000000. Text may have 65536 bytes: 65535 spaces and a digit pass, one space more
// doesn't.
TEST(FloatExpression, NestingAndLengthLimits) {
    CheckAll({
        {"f32", Rne, Repeat("(", 256, "1") + Repeat(")", 256), "3F800000 -"},
        {"f32", Rne, Repeat("(", 257, "1") + Repeat(")", 257), "257: too deeply nested"},
        {"f32", Rne, Repeat("-", 256, "1"), "3F800000 -"},
        {"f32", Rne, Repeat("-", 257, "1"), "257: too deeply nested"},
        // One count for every opener; a function's name opens nothing, its parenthesis does.
        {"f32", Rne, Repeat("abs(", 256, "1") + Repeat(")", 256), "3F800000 -"},
        {"f32", Rne, Repeat("abs(", 257, "1"), "1028: too deeply nested"},
        {"f32", Rne, Repeat("-(", 128, "1") + Repeat(")", 128), "3F800000 -"},
        {"f32", Rne, Repeat("-(", 128, "-1"), "257: too deeply nested"},
        // Every binary level waiting under each opener.
        {"f32", Rne, Repeat("1+1*(", 256, "1") + Repeat(")", 256), "43808000 -"},
        // A flat chain is no nesting.
        {"f32", Rne, Repeat("1+", 32'767, "1"), "47000000 -"},
        {"f32", Rne, Repeat(" ", 65'535, "1"), "3F800000 -"},
        {"f32", Rne, Repeat(" ", 65'536, "1"), "1: expression too long"},
    });
}

// UTF-16 input must end in the same patterns, flags, messages and columns as the same text in
// UTF-8.
TEST(FloatExpression, Utf16ReadsAsUtf8) {
    FloatExpressionEvaluator evaluator;
    const FloatExpressionContext context{Double, Rne, 0};
    EXPECT_EQ(Show(evaluator.Evaluate(std::u16string_view(u"0.1 \u00D7 3"), context), Double),
              "3FD3333333333334 inexact");
    EXPECT_EQ(Show(evaluator.Evaluate(std::u16string_view(u"\u00E9 + 1"), context), Double),
              "1: unexpected character '\u00E9'");
    // A lone surrogate reads as U+FFFD.
    const char16_t lone[] = {u'1', u' ', 0xD800, 0};
    // The view is built from a pointer and stops at the closing 0, so it holds three units and the
    // surrogate is at column 3.
    EXPECT_EQ(Show(evaluator.Evaluate(std::u16string_view(lone), context), Double), "3: unexpected character '\uFFFD'");
    // The length limit applies to the UTF-8 form: 32769 characters of two bytes each make 65538
    // bytes, over 65536, though the UTF-16 units are far fewer. The length error also comes before
    // the one that the first character would cause.
    const std::u16string tooLong(32'769, u'\u00E9');
    EXPECT_EQ(Show(evaluator.Evaluate(std::u16string_view(tooLong), context), Double), "1: expression too long");
}

}  // namespace
}  // namespace bexaro::core

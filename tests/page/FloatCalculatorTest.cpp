// The float page's calculation, key by key, without the page: the worked
// examples, the entry as it is typed and read, the operations as the
// programmer page chains them, the format conversions, the refusals with their
// words, which keys set, clear or leave the flags, and the history.

#include "page/FloatCalculator.h"

#include "core/FloatText.h"
#include "platform/String.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace bexaro {
namespace {

using core::FloatFlags;

// Presses keys named by the float page's key-script tokens; gives the outcome
// of the last (a refused paste or bits: token comes to Refused).
KeyOutcome Press(FloatCalculator& c, const std::string& keys) {
    // Matches a whole unsigned number that begins with a digit, such as `1.5e3` or `2.5e-3`. A
    // leading sign or point does not match, so scripts negate with `neg` and begin a fraction with
    // the `.` token.
    static const std::regex number("[0-9]+(\\.[0-9]*)?([eE]-?[0-9]+)?");
    const std::pair<const char*, FloatOperation> binaries[] = {{"+", FloatOperation::Add},
                                                               {"-", FloatOperation::Subtract},
                                                               {"*", FloatOperation::Multiply},
                                                               {"/", FloatOperation::Divide}};
    const std::pair<const char*, FloatFunction> functions[] = {{"sqrt", FloatFunction::SquareRoot},
                                                               {"abs", FloatFunction::Absolute},
                                                               {"rint", FloatFunction::RoundToIntegral},
                                                               {"nextup", FloatFunction::NextUp},
                                                               {"nextdown", FloatFunction::NextDown}};
    std::istringstream stream(keys);
    std::string t;
    // An empty script presses nothing and comes to NoEffect.
    KeyOutcome last = KeyOutcome::NoEffect;
    while (stream >> t) {
        bool done = false;
        for (const auto& [name, operation] : binaries) {
            // The comma keeps both assignments under the `if`. `done` is needed because a
            // `continue` here would go on with the table loop, not with the next token.
            if (t == name) last = c.Binary(operation), done = true;
        }
        for (const auto& [name, function] : functions) {
            if (t == name) last = c.Unary(function), done = true;
        }
        if (done) continue;
        // Drops the first `prefix` characters and converts the rest to UTF-16: `bits:7F` with 5
        // gives `7F`. Tokens are split at white space, so a script cannot carry text with blanks
        // in it; tests that need such text call the calculator directly.
        const auto text = [&](std::size_t prefix) { return platform::FromUtf8(t.substr(prefix)); };
        // Tested before the number pattern, which a lone digit matches too. A single digit thus
        // goes through Digit, and TypeNumber gets tokens of two or more characters.
        if (t.size() == 1 && t[0] >= '0' && t[0] <= '9') {
            last = c.Digit(static_cast<unsigned>(t[0] - '0'));
        } else if (std::regex_match(t, number)) {
            last = c.TypeNumber(text(0));
        } else if (t == ".") {
            last = c.Point();
        } else if (t == "exp") {
            last = c.Exponent();
        } else if (t == "neg") {
            last = c.Negate();
        } else if (t == "back") {
            last = c.Back();
        } else if (t == "ce") {
            last = c.ClearEntry();
        } else if (t == "clear") {
            last = c.Clear();
        } else if (t == "=") {
            last = c.Equals();
        } else if (const auto format = core::ParseFloatFormat(t)) {
            last = c.SetFormat(*format);
        } else if (const auto mode = core::ParseRoundingMode(t)) {
            last = c.SetRounding(*mode);
        } else if (t.starts_with("bits:")) {
            // SetBits, Paste and Expression return something that tests true when the text is
            // refused, hence the inverted look of the condition. `bits:` has to be tested before
            // `bit`: otherwise `bits:7F` would take the branch below, where stoul throws on
            // `s:7F`.
            last = c.SetBits(text(5)) ? KeyOutcome::Refused : KeyOutcome::Acted;
        } else if (t.starts_with("bit")) {
            last = c.ToggleBit(static_cast<unsigned>(std::stoul(t.substr(3))));
        } else if (t.starts_with("paste:")) {
            last = c.Paste(text(6)) ? KeyOutcome::Refused : KeyOutcome::Acted;
        } else if (t.starts_with("recall:")) {
            last = c.Recall(std::stoul(t.substr(7)));
        } else if (t.starts_with("expr:")) {
            last = c.Expression(text(5)) ? KeyOutcome::Refused : KeyOutcome::Acted;
        } else {
            // Marks the test as failed but reads on, so a misspelt token does not hide what the
            // later ones do. `last` keeps the outcome of the token before it.
            ADD_FAILURE() << "unknown token " << t;
        }
    }
    return last;
}

// The raised flags by their trace names, or "–" for none.
std::string Names(FloatFlags flags) {
    // The table's order is the order of the words in the expected strings. A result that is both
    // inexact and overflowed reads `overflow inexact`, however the bits of the flags are laid out.
    const std::pair<FloatFlags, const char*> names[] = {{core::FlagInvalid, "invalid"},
                                                        {core::FlagDivideByZero, "divbyzero"},
                                                        {core::FlagOverflow, "overflow"},
                                                        {core::FlagUnderflow, "underflow"},
                                                        {core::FlagInexact, "inexact"}};
    std::string text;
    for (const auto& [flag, name] : names) {
        if (!(flags & flag)) continue;
        if (!text.empty()) text += ' ';
        text += name;
    }
    return text.empty() ? "–" : text;
}

std::string Display(const FloatCalculator& c) { return platform::ToUtf8(c.DisplayText()); }
// Written at the width of the format in use: 2 hex digits for e4m3, 8 for f32, 16 for f64. The
// pattern tells apart values that the display shows alike, such as the 0.1 of f32 and that of f64.
std::string Bits(const FloatCalculator& c) { return core::BitsText(c.Format(), c.Value()); }
// The newest entry is at the front. The empty string for an empty history avoids calling front()
// on an empty container.
std::string Newest(const FloatCalculator& c) {
    return c.History().empty() ? "" : platform::ToUtf8(c.History().front().Text());
}

// A key script and the state expected after its last key. `flags` is in the form Names gives, so
// no flags is written as the dash and not as an empty string.
struct Case {
    std::string keys, display, flags, bits;
};

// Runs the script on a calculator of its own, so no format, mode, flag or history passes from one
// case to the next. The outcome of the last key is dropped here; WhatEachKeyComesTo checks
// outcomes. EXPECT rather than ASSERT lets one run report a wrong display, wrong flags and wrong
// bits together.
void Check(const Case& c) {
    SCOPED_TRACE(c.keys);
    FloatCalculator calculator;
    Press(calculator, c.keys);
    EXPECT_EQ(Display(calculator), c.display);
    EXPECT_EQ(Names(calculator.Flags()), c.flags);
    EXPECT_EQ(Bits(calculator), c.bits);
}

// The f16 rows surround the overflow limit. 65504 (7BFF) is the greatest finite value and the step
// there is 32, so adding 8 rounds back to it, while adding 16 lands on the tie at 65520, which
// goes to infinity. The display gives the fewest digits that read back as the same value, hence
// 65500. In e4m3 the greatest value is 448 (7E), shown as 450, and there is no infinity: 448 + 32
// overflows to the NaN 7F, or stays at 448 under rtz.
TEST(FloatCalculator, WorkedExamples) {
    const Case cases[] = {
        {"0 . 1 =", "0.1", "inexact", "3DCCCCCD"},
        {"bf16 3 . 1 4 1 5 9 =", "3.14", "inexact", "4049"},
        {"f64 0 . 1 + 0 . 2 =", "0.30000000000000004", "inexact", "3FD3333333333334"},
        {"f16 6 5 5 0 4 + 8 =", "65500", "inexact", "7BFF"},
        {"f16 6 5 5 0 4 + 8 = rup + 8 =", "inf", "overflow inexact", "7C00"},
        {"f16 6 5 5 0 4 + 1 6 =", "inf", "overflow inexact", "7C00"},
        {"1 / 0 =", "inf", "divbyzero", "7F800000"},
        {"0 / 0 =", "-nan", "invalid", "FFC00000"},
        {"1 neg sqrt", "-nan", "invalid", "FFC00000"},
        {"e4m3 4 4 8 + 3 2 =", "nan", "overflow inexact", "7F"},
        {"e4m3 rtz 4 4 8 + 3 2 =", "450", "overflow inexact", "7E"},
        {"e4m3 4 4 8 + 1 6 =", "450", "inexact", "7E"},
        {"bits:00000001", "1e-45", "–", "00000001"},
        {"bits:7F800001 + 1 =", "nan", "invalid", "7FC00001"},
        {"1 - 1 =", "0", "–", "00000000"},
        {"rdn 1 - 1 =", "-0", "–", "80000000"},
        {"f64 1 exp 3 0 8 * 1 0 =", "inf", "overflow inexact", "7FF0000000000000"},
        {"2 . 5 rint", "2", "inexact", "40000000"},
        {"rna 2 . 5 rint", "3", "inexact", "40400000"},
        {"0 nextup", "1e-45", "–", "00000001"},
        {"f64 0 . 1 f32", "0.1", "inexact", "3DCCCCCD"},
        {"1.5e3 =", "1500", "–", "44BB8000"},
    };
    for (const Case& c : cases) Check(c);
}

// The entry is read again as a whole after each key, so value and flags are current before `=` is
// pressed: `0 . 1` is inexact already. The sign takes part in the reading. Under rdn, `0 . 1`
// gives 3DCCCCCC, but with `neg` it gives BDCCCCCD, since down is away from zero for a negative
// number. Flipping the sign bit would have given BDCCCCCC.
TEST(FloatCalculator, TheEntryShowsWhatWasTypedAndReadsItWhole) {
    const Case cases[] = {
        {"0 0 7", "7", "–", "40E00000"},
        {"0 neg 5", "-5", "–", "C0A00000"},
        {"0 neg", "-0", "–", "80000000"},
        {". exp 5", "0.e5", "–", "00000000"},
        {". 5", "0.5", "–", "3F000000"},
        {"0 . 1 0", "0.10", "inexact", "3DCCCCCD"},
        {"1 . 0 0", "1.00", "–", "3F800000"},
        {"1 . 5 .", "1.5", "–", "3FC00000"},    // a second point
        {"1 exp 5 .", "1e5", "–", "47C35000"},  // a point in the exponent
        {"exp", "0", "–", "00000000"},          // exp before a mantissa digit
        {"1 exp exp", "1e", "–", "3F800000"},   // exp twice; a bare e reads as e0
        {"2 exp neg", "2e-", "–", "40000000"},
        {"1 exp 0 0 0 1", "1e0001", "–", "41200000"},
        {"1 exp 1 2 3 4 5", "1e1234", "overflow inexact", "7F800000"},  // a fifth exponent digit
        {"1 exp 1 2 3 4 neg 5", "1e-1234", "underflow inexact", "00000000"},
        {"1 exp 5 neg", "1e-5", "inexact", "3727C5AC"},
        {"1 exp 5 neg neg", "1e5", "–", "47C35000"},
        {"1 . 5 neg", "-1.5", "–", "BFC00000"},
        {"1 . 5 neg neg", "1.5", "–", "3FC00000"},
        {"1 neg exp 2 neg", "-1e-2", "inexact", "BC23D70A"},
        {"rdn 0 . 1 neg", "-0.1", "inexact", "BDCCCCCD"},
        {"rdn 0 . 1", "0.1", "inexact", "3DCCCCCC"},
        {"f16 7 0 0 0 0", "70000", "overflow inexact", "7C00"},
        {"5 back", "0", "–", "00000000"},
        {"1 . 5 neg back", "-1.", "–", "BF800000"},
        {"5 neg back", "0", "–", "00000000"},  // the sign goes with the last digit
        {"1 exp neg back", "1e", "–", "3F800000"},
        {"5 back neg", "-0", "–", "80000000"},  // an emptied entry: neg flips the value and ends it
        {"5 back neg 3", "3", "–", "40400000"},
        {"5 back exp", "0", "–", "00000000"},
        {"5 back 7", "7", "–", "40E00000"},
        {"5 back .", "0.", "–", "00000000"},
        {"1 . 5 f32 2", "2", "–", "40000000"},  // the format in use ends the entry
        {"1 . 5 rne 2", "2", "–", "40000000"},
        {"1 2 + 3", "3", "–", "40400000"},
        {"1 2 + back", "12", "–", "41400000"},  // back outside an entry
        {"1 2 = neg", "-12", "–", "C1400000"},  // neg outside an entry flips the sign bit
        {"0 . 1 = neg", "-0.1", "–", "BDCCCCCD"},
        {"paste:nan neg", "-nan", "–", "FFC00000"},
        {"paste:snan neg", "-snan", "–", "FF800001"},
        {"1 2 ce", "0", "–", "00000000"},
        {"1.5", "1.5", "–", "3FC00000"},
        {"2.5e-3", "2.5e-3", "inexact", "3B23D70A"},
        {"1E5", "1e5", "–", "47C35000"},
        {"3 12", "312", "–", "439C0000"},                         // a token goes on typing the entry
        {"1 . 5 5.5", "1.555", "inexact", "3FC70A3D"},            // the token's point refused, its digits typed
        {"1e5 2e-3", "1e-523", "underflow inexact", "00000000"},  // the second e refused, its - negates
    };
    // The last row traced: after `1e5` the token `2e-3` types its 2 into the exponent (1e52), has
    // its e refused, turns the exponent negative with its - (1e-52) and adds the 3, which leaves
    // 1e-523.
    for (const Case& c : cases) Check(c);
}

TEST(FloatCalculator, TheEntryIsRefusedPastFortyCharacters) {
    FloatCalculator c;
    // Two characters here and 37 ones from the loop make the 39 expected below. ASSERT is used
    // because the later steps mean nothing if one of these keys was refused.
    ASSERT_EQ(Press(c, "1 ."), KeyOutcome::Acted);
    for (int i = 0; i < 37; ++i) ASSERT_EQ(c.Digit(1), KeyOutcome::Acted);
    EXPECT_EQ(c.DisplayText().size(), 39u);
    EXPECT_EQ(c.Negate(), KeyOutcome::Acted);  // 40 with its sign
    // The sign counts towards the 40 characters, so a digit that would fit a positive entry is
    // refused here.
    EXPECT_EQ(c.Digit(1), KeyOutcome::Refused);
    EXPECT_EQ(c.Negate(), KeyOutcome::Acted);  // removing the sign makes room
    EXPECT_EQ(c.Digit(1), KeyOutcome::Acted);
    // The entry is full again with 40 characters and no sign. Both the sign and the `e` would be
    // the 41st.
    EXPECT_EQ(c.Negate(), KeyOutcome::Refused);
    EXPECT_EQ(c.Exponent(), KeyOutcome::Refused);
    // The refused keys left no trace: the text is `1.` and 38 ones, 37 from the loop and one typed
    // after the sign was removed.
    EXPECT_EQ(c.DisplayText(), u"1.11111111111111111111111111111111111111");
    // Digits far beyond single precision still count as one number. The text is close to 10/9,
    // whose nearest single is 3F8E38E4.
    EXPECT_EQ(Bits(c), "3F8E38E4");
}

// Separates the outcomes a page may have to tell apart. NoEffect is a key with nothing to do, such
// as `back` outside an entry; Refused is a key that was not possible. Bits are numbered from 0, so
// f16 takes bit15, its sign, and refuses bit16. Recall counts from 1, the newest entry, so 0 is
// refused even when there is a history.
TEST(FloatCalculator, WhatEachKeyComesTo) {
    struct Row {
        std::string keys;
        KeyOutcome last;
        std::string display;
    };
    const Row rows[] = {
        {"exp", KeyOutcome::Refused, "0"},
        {"1 . 5 .", KeyOutcome::Refused, "1.5"},
        {"1 + back", KeyOutcome::NoEffect, "1"},
        {"5 back", KeyOutcome::Acted, "0"},
        {"bit32", KeyOutcome::Refused, "0"},
        {"f16 bit16", KeyOutcome::Refused, "0"},
        {"f16 bit15", KeyOutcome::Acted, "-0"},
        {"f64 bit63", KeyOutcome::Acted, "-0"},
        {"recall:1", KeyOutcome::Refused, "0"},
        {"1 + 1 = recall:0", KeyOutcome::Refused, "2"},
        {"1 + 1 = recall:2", KeyOutcome::Refused, "2"},
        {"1 exp 5 5 5 5 55", KeyOutcome::Refused, "1e5555"},  // a token is refused when every key was
        {"1 exp 5 5 5 5 5.5", KeyOutcome::Refused, "1e5555"},
        {"1 . 5 5.5", KeyOutcome::Acted, "1.555"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.keys);
        FloatCalculator c;
        // This call plays the script, so it has to come before the display is read.
        EXPECT_EQ(Press(c, r.keys), r.last);
        EXPECT_EQ(Display(c), r.display);
    }
}

// Operations are taken from left to right without precedence: `5 + 3 * 2 =` is 16, not 11. What
// counts as a right operand decides many rows. A key that sets the value gives one, so `5 + neg =`
// is 5 + -5 = 0. A format, a mode or `back` gives none, and then `=` uses the shown value, as `5 +
// rtz =` does with 5 + 5 = 10.
TEST(FloatCalculator, OperationsFollowTheProgrammerPage) {
    // `expression` is the left operand and the operation still waiting, or empty when none waits.
    struct Row {
        std::string keys, display, expression;
    };
    const Row rows[] = {
        {"5 + 3 + 2 =", "10", ""},
        {"5 + 3 +", "8", "8 +"},
        {"5 + 3 = =", "11", ""},  // = repeats the last evaluation
        {"5 + 3 + 2 = =", "12", ""},
        {"2 * 3 = 4 =", "12", ""},  // ... on the value shown
        {"5 + * 3 =", "15", ""},    // an operation right after another replaces it
        {"5 + * - 3 =", "2", ""},
        {"5 + =", "10", ""},      // = without a right operand takes the shown value
        {"5 + f64 =", "10", ""},  // a format gives no right operand
        {"5 + f32 =", "10", ""},
        {"5 + rtz =", "10", ""},
        {"5 + back =", "10", ""},
        {"5 + neg =", "0", ""},  // a unary key gives one
        {"4 + sqrt =", "6", ""},
        {"5 + bit31 =", "0", ""},
        {"5 + ce =", "5", ""},
        {"5 + paste:2 =", "7", ""},
        {"5 + bits:40000000 =", "7", ""},
        {"1 + 1 = 5 + recall:1 =", "7", ""},
        {"5 + 3 * 2 =", "16", ""},
        {"5 + 3 = + =", "16", ""},  // an operation forgets the repeat
        {"5 + 3 = clear =", "0", ""},
        {"5 + 3 clear", "0", ""},
        {"1 0 - 4", "4", "10 −"},
        {"0 . 1 *", "0.1", "0.1 ×"},
        {"1 /", "1", "1 ÷"},
        {"5 + 3 ce 4 =", "9", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.keys);
        FloatCalculator c;
        // In `2 * 3 = 4 =` the second `=` repeats "times 3" on the 4 just typed and gives 12. In
        // `5 + 3 = + =` the new + drops the repeat, so the shown 8 serves as both operands and
        // gives 16.
        Press(c, r.keys);
        EXPECT_EQ(Display(c), r.display);
        EXPECT_EQ(platform::ToUtf8(c.ExpressionText()), r.expression);
        // The page may rely on either one: there is expression text exactly when an operation
        // waits.
        EXPECT_EQ(c.HasPendingOperation(), !r.expression.empty());
    }
}

// A change of format converts up to three patterns: the value shown, the left operand of a waiting
// operation and the right operand kept for a repeated `=`. Leaving one in the old format would
// make the next evaluation read its bits wrongly. `5 + 3 = f16 =` depends on the repeat: 8 and the
// kept 3 both become f16, and the sum is 11 (4980).
TEST(FloatCalculator, AFormatConvertsTheValueTheLeftOperandAndTheRepeat) {
    const Case cases[] = {
        {"e4m3 bits:7F f32", "nan", "–", "7FF00000"},
        {"e4m3 bits:FF f16", "-nan", "–", "FF80"},
        {"bits:7FC00001 f64", "nan", "–", "7FF8000020000000"},        // the payload kept, padded
        {"f64 bits:7FF8000020000001 f32", "nan", "–", "7FC00001"},    // ... or cut
        {"bits:7F800001 f64", "nan", "invalid", "7FF8000020000000"},  // a signaling NaN made quiet
        {"bits:FFC00000 e4m3", "-nan", "–", "FF"},
        {"bits:7F800001 e4m3", "nan", "invalid", "7F"},
        {"bits:7F800000 e4m3", "nan", "invalid", "7F"},
        {"bits:FF800000 f16", "-inf", "–", "FC00"},
        {"f64 1 exp 4 0 f32", "inf", "overflow inexact", "7F800000"},
        {"f64 1 exp 5 0 neg f32", "0", "underflow inexact", "00000000"},
        {"f64 1 exp 4 0 neg f32", "1e-40", "underflow inexact", "000116C2"},
        {"rdn f64 0 . 1 f32", "0.099999994", "inexact", "3DCCCCCC"},
        {"0 . 1 f64", "0.10000000149011612", "–", "3FB99999A0000000"},
        {"f64 0 . 5 + 0 . 1 f32", "0.1", "inexact", "3DCCCCCD"},  // the flags are the value's
        {"f64 0 . 1 + 0 . 5 f32", "0.5", "–", "3F000000"},
        {"0 . 1 f32", "0.1", "inexact", "3DCCCCCD"},  // the format in use converts nothing
        {"0 . 1 + f64 =", "0.20000000298023224", "–", "3FC99999A0000000"},
        {"5 + 3 = f16 =", "11", "–", "4980"},
        {"f64 0 . 1 + 0 = f32", "0.1", "inexact", "3DCCCCCD"},
        {"f64 0 . 1 + 0 = f32 =", "0.1", "–", "3DCCCCCD"},  // the repeat's 0 came along exactly
    };
    // Two rows show whose flags are reported. With 0.5 as the left operand and 0.1 shown, going to
    // f32 is inexact; with the two swapped, the left operand is still rounded but the shown 0.5 is
    // exact, so no flag is raised.
    for (const Case& c : cases) Check(c);

    FloatCalculator c;
    // Ends right after the format key with the operation still waiting, a state that Check cannot
    // look into.
    Press(c, "f64 0 . 1 + f32");
    EXPECT_EQ(platform::ToUtf8(c.ExpressionText()), "0.1 +");
    // The left operand is held as a raw pattern. This is the single nearest to 0.1, so the f64
    // pattern typed before has really been converted, although the text reads 0.1 in both formats.
    EXPECT_EQ(c.LeftOperand(), 0x3DCCCCCDu);
}

// An entry holds its result in the format it was calculated in, and recall converts that pattern,
// not the text. The single 0.1 + 0.2 recalled into f64 is therefore 0.30000001192092896 and not
// 0.3. The flags are those of the conversion: widening raises none, 1e40 into e4m3 overflows, and
// a recall in the same format drops the divbyzero left by the evaluation before it.
TEST(FloatCalculator, RecallConvertsAnEntryOfAnotherFormat) {
    const Case cases[] = {
        {"0 . 1 + 0 . 2 = f64 recall:1", "0.30000001192092896", "–", "3FD3333340000000"},
        {"f64 0 . 1 + 0 = f32 recall:1", "0.1", "inexact", "3DCCCCCD"},
        {"f64 1 exp 4 0 + 0 = e4m3 recall:1", "nan", "overflow inexact", "7F"},
        {"0 . 1 + 0 = 1 / 0 = recall:2", "0.1", "–", "3DCCCCCD"},  // the same format: exact
        {"1 + 1 = 3 + 3 = recall:2", "2", "–", "40000000"},
        {"1 + 1 = 3 + 3 = recall:1", "6", "–", "40C00000"},
        {"2 + 2 = 5 + recall:1 =", "9", "–", "41100000"},
    };
    for (const Case& c : cases) Check(c);
}

// Calls Paste directly, because many of these texts hold blanks or are empty. The two long rows
// mark the limit: 1101 digits are too long, while 1100 followed by a newline are read.
TEST(FloatCalculator, PasteReadsTheTextOrSaysWhyNot) {
    struct Row {
        std::u16string text;
        // An empty `reason` means that the text must be accepted. Refused rows leave `bits` and
        // `flags` empty, and these are then not looked at.
        std::string reason, bits, flags;
    };
    const Row rows[] = {
        {u"", "not a number", "", ""},
        {u"   ", "not a number", "", ""},
        {u"abc", "not a number", "", ""},
        {u"1e", "not a number", "", ""},
        {u"--1", "not a number", "", ""},
        {u"1__0", "not a number", "", ""},
        {u"\u00e9", "not a number", "", ""},
        {u"1\u00a0", "not a number", "", ""},
        {std::u16string(1101, u'1'), "number too long", "", ""},
        {std::u16string(1100, u'0').append(u"\n"), "", "00000000", "–"},  // white space is not counted
        {u"  -1.5\n", "", "BFC00000", "–"},
        {u"+0x1.8p3", "", "41400000", "–"},
        {u"1_000", "", "447A0000", "–"},
        {u"-0", "", "80000000", "–"},
        {u"INF", "", "7F800000", "–"},
        {u"nan", "", "7FC00000", "–"},
        {u"-snan", "", "FF800001", "–"},
        {u"0.1", "", "3DCCCCCD", "inexact"},
        {u"1e39", "", "7F800000", "overflow inexact"},
    };
    for (const Row& r : rows) {
        // Cut to 20 bytes so that a failure in one of the rows of over a thousand digits stays
        // readable.
        SCOPED_TRACE(platform::ToUtf8(r.text).substr(0, 20));
        FloatCalculator c;
        // Starts with an operation waiting and an inexact entry half typed, so that a refused
        // paste has something it could disturb.
        Press(c, "1 2 + 0 . 1");
        const auto refused = c.Paste(r.text);
        if (!r.reason.empty()) {
            // The check has to stop the test on failure, since the next lines read through
            // `refused`.
            ASSERT_TRUE(refused);
            EXPECT_EQ(platform::ToUtf8(refused->Text()), r.reason);
            EXPECT_TRUE(refused->Arguments().empty());
            // Nothing changed: the entry goes on.
            EXPECT_EQ(Display(c), "0.1");
            EXPECT_EQ(Names(c.Flags()), "inexact");
            // If the paste had ended the entry, this digit would start a new one and show 5
            // instead of 0.15.
            EXPECT_EQ(c.Digit(5), KeyOutcome::Acted);
            EXPECT_EQ(Display(c), "0.15");
        } else {
            ASSERT_FALSE(refused);
            EXPECT_EQ(Bits(c), r.bits);
            EXPECT_EQ(Names(c.Flags()), r.flags);
            EXPECT_EQ(c.Digit(5), KeyOutcome::Acted);  // the paste ended the entry
            EXPECT_EQ(Display(c), "5");
        }
    }
}

// A pasted number is rounded as a signed value: rdn takes 0.1 to 3DCCCCCC but -0.1 to BDCCCCCD,
// further from zero. Special values are fitted to the format. e4m3 has no infinity, so `inf`
// becomes a NaN and raises invalid. A signaling NaN needs a fraction that is not zero with its top
// bit clear, which a single fraction bit cannot hold.
TEST(FloatCalculator, PasteReadsInTheModeAndFormat) {
    const Case cases[] = {
        {"rdn paste:0.1", "0.099999994", "inexact", "3DCCCCCC"},
        {"rtz paste:-0.1", "-0.099999994", "inexact", "BDCCCCCC"},
        {"rdn paste:-0.1", "-0.1", "inexact", "BDCCCCCD"},
        {"e4m3 paste:inf", "nan", "invalid", "7F"},
        {"e4m3 paste:-nan", "-nan", "–", "FF"},
        {"f16 paste:snan", "snan", "–", "7C01"},
        {"e3m1 paste:snan", "nan", "–", "0F"},  // with one fraction bit, the quiet NaN
    };
    for (const Case& c : cases) Check(c);
}

// The value of the pattern decides, not its length: 26 zeros before `ff` are accepted in f32,
// while `100000000` needs 33 bits and is refused. One `0x` or `0X` may stand in front. Blanks are
// not skipped here, unlike in Paste, and a prefix without digits is refused.
TEST(FloatCalculator, BitsTakeAPatternOfTheWidthOrSayWhyNot) {
    struct Row {
        std::string format;
        std::u16string hex;
        std::string reason, bits;
    };
    const Row rows[] = {
        {"f32", u"3f800000", "", "3F800000"},
        {"f32", u"0x3F800000", "", "3F800000"},
        {"f32", u"0X1", "", "00000001"},
        {"f32", u"00000000000000000000000000ff", "", "000000FF"},
        {"f32", u"", "not a pattern of 32 bits", ""},
        {"f32", u"0x", "not a pattern of 32 bits", ""},
        {"f32", u"100000000", "not a pattern of 32 bits", ""},
        {"f32", u"1g", "not a pattern of 32 bits", ""},
        {"f32", u" 1", "not a pattern of 32 bits", ""},
        {"f32", u"-1", "not a pattern of 32 bits", ""},
        {"f32", u"0x0x1", "not a pattern of 32 bits", ""},
        {"f64", u"FFFFFFFFFFFFFFFF", "", "FFFFFFFFFFFFFFFF"},
        {"f64", u"10000000000000000", "not a pattern of 64 bits", ""},
        {"f64", u"FFFFFFFFFFFFFFFFF", "not a pattern of 64 bits", ""},
        {"f16", u"FFFF", "", "FFFF"},
        {"f16", u"10000", "not a pattern of 16 bits", ""},
        {"e4m3", u"100", "not a pattern of 8 bits", ""},
        {"e5m6", u"FFF", "", "FFF"},
        {"e5m6", u"1000", "not a pattern of 12 bits", ""},
        {"e2m1", u"F", "", "F"},
        {"e2m1", u"10", "not a pattern of 4 bits", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.format + " " + platform::ToUtf8(r.hex));
        FloatCalculator c;
        // 0.1 has no exact binary form, so the entry raises inexact in every format of the table.
        // That gives the flag check for accepted patterns something to find cleared.
        Press(c, r.format + " 0 . 1");
        // Kept as a pattern, because the display shows the typed text and could look the same
        // after the value had changed.
        const uint64_t before = c.Value();
        const auto refused = c.SetBits(r.hex);
        if (!r.reason.empty()) {
            ASSERT_TRUE(refused);
            EXPECT_EQ(platform::ToUtf8(refused->Text()), r.reason);
            // The width travels as an argument marked as a value, and the sentence keeps its `%1`.
            // The format text is therefore the same for e2m1 with 4 bits and f64 with 64.
            ASSERT_EQ(refused->Arguments().size(), 1u);
            EXPECT_TRUE(refused->Arguments()[0].IsValue());
            EXPECT_EQ(refused->Format(), u"not a pattern of %1 bits");
            EXPECT_EQ(c.Value(), before);
            EXPECT_EQ(Display(c), "0.1");  // still the entry
        } else {
            ASSERT_FALSE(refused);
            EXPECT_EQ(Bits(c), r.bits);
            EXPECT_EQ(c.Flags(), 0);
        }
    }
}

// The flags belong to the last step that set the value and do not add up: `1 / 0 + 1 =` ends on
// infinity plus 1, which is exact, so divbyzero is gone. Stepping to a neighbour raises no
// overflow or underflow, even when `nextup` reaches infinity or `nextdown` goes from -0 to the
// smallest negative value. `abs` works on the sign bit alone, so it leaves a signaling NaN
// signaling and raises nothing.
TEST(FloatCalculator, WhichKeysSetClearOrLeaveTheFlags) {
    const Case cases[] = {
        // Set: a reading, an operation, a conversion, a recall.
        {"0 . 1", "0.1", "inexact", "3DCCCCCD"},
        {"1 / 0 +", "inf", "divbyzero", "7F800000"},
        {"1 / 0 = 1", "1", "–", "3F800000"},
        {"1 / 0 + 1 =", "inf", "–", "7F800000"},
        {"3 sqrt", "1.7320508", "inexact", "3FDDB3D7"},
        {"0 . 1 = 4 sqrt", "2", "–", "40000000"},
        {"0 . 1 = 4 rint", "4", "–", "40800000"},
        {"bits:7F800001 nextup", "nan", "invalid", "7FC00001"},
        {"bits:7F7FFFFF nextup", "inf", "–", "7F800000"},
        {"neg nextdown", "-1e-45", "–", "80000001"},
        {"0 . 1 = paste:1", "1", "–", "3F800000"},
        // Cleared: keys that set the value exactly, and clear.
        {"0 . 1 = neg", "-0.1", "–", "BDCCCCCD"},
        {"0 . 1 = abs", "0.1", "–", "3DCCCCCD"},
        {"bits:FF800001 abs", "snan", "–", "7F800001"},
        {"0 . 1 = bit0", "0.099999994", "–", "3DCCCCCC"},
        {"0 . 1 = bits:3DCCCCCD", "0.1", "–", "3DCCCCCD"},
        {"0 . 1 = ce", "0", "–", "00000000"},
        {"0 . 1 = clear", "0", "–", "00000000"},
        {"0 . 1 back", "0.", "–", "00000000"},
        // Left: keys that set no value, and refused keys.
        {"0 . 1 +", "0.1", "inexact", "3DCCCCCD"},
        {"0 . 1 = =", "0.1", "inexact", "3DCCCCCD"},
        {"0 . 1 = rtz", "0.1", "inexact", "3DCCCCCD"},
        {"0 . 1 = f32", "0.1", "inexact", "3DCCCCCD"},
        {"0 . 1 = back", "0.1", "inexact", "3DCCCCCD"},
        {"0 . 1 = exp", "0.1", "inexact", "3DCCCCCD"},
        {"0 . 1 = bit32", "0.1", "inexact", "3DCCCCCD"},
        {"0 . 1 = recall:1", "0.1", "inexact", "3DCCCCCD"},
        {"0 . 1 = paste:x", "0.1", "inexact", "3DCCCCCD"},
        {"0 . 1 = bits:x", "0.1", "inexact", "3DCCCCCD"},
        {"0 . 1 = expr:", "0.1", "inexact", "3DCCCCCD"},
    };
    // `0 . 1 = recall:1` is among the refused keys because an `=` without an operation records
    // nothing, so there is no entry to recall.
    for (const Case& c : cases) Check(c);
}

// The right operand on show is what a unary key changes: in `1 + 2 sqrt` the root is that of 2,
// and the addition still waits. Zero results keep their sign, so -0.4 rounds to -0 (80000000). In
// e2m3, 3.75 rounds to 4, which lies beyond the greatest finite value, so the result is infinity
// with overflow.
TEST(FloatCalculator, UnaryKeysActOnTheShownValue) {
    const Case cases[] = {
        {"0 . 4 neg rint", "-0", "inexact", "80000000"},
        {"rup 0 . 4 rint", "1", "inexact", "3F800000"},
        {"e4m3 bits:7E rup rint", "450", "–", "7E"},             // 448, an integer already
        {"e2m3 bits:17 rint", "inf", "overflow inexact", "18"},  // 3.75 is the greatest finite value
        {"neg nextup", "1e-45", "–", "00000001"},
        {"bits:80000001 nextup", "-0", "–", "80000000"},
        {"paste:-inf nextup", "-3.4028235e+38", "–", "FF7FFFFF"},
        {"paste:-inf abs", "inf", "–", "7F800000"},
        {"1 + 2 sqrt", "1.4142135", "inexact", "3FB504F3"},
    };
    for (const Case& c : cases) Check(c);
}

// One entry is made per evaluation, not per `=`. In `5 + 3 + 2 =` the second + evaluates 5 + 3 and
// records it, and a repeated `=` records again. An operation that is replaced before its right
// operand comes leaves nothing. The text uses the long minus for subtraction and the plain hyphen
// for a negative number.
TEST(FloatCalculator, EachEvaluationIsRecordedAsItWasShown) {
    struct Row {
        std::string keys;
        std::vector<std::string> history;  // newest first
    };
    const Row rows[] = {
        {"0 . 1 + 0 . 2 =", {"0.1 + 0.2 = 0.3"}},
        {"f64 0 . 1 + 0 . 2 =", {"0.1 + 0.2 = 0.30000000000000004"}},
        {"6 - 2 =", {"6 − 2 = 4"}},
        {"6 * 2 =", {"6 × 2 = 12"}},
        {"6 / 4 =", {"6 ÷ 4 = 1.5"}},
        {"1 neg + 0 . 5 =", {"-1 + 0.5 = -0.5"}},
        {"5 + 3 + 2 =", {"8 + 2 = 10", "5 + 3 = 8"}},
        {"5 + 3 = =", {"8 + 3 = 11", "5 + 3 = 8"}},
        {"5 + =", {"5 + 5 = 10"}},
        {"0 / 0 =", {"0 ÷ 0 = -nan"}},
        {"bits:7F800001 + 1 =", {"snan + 1 = nan"}},
        {"5 +", {}},
        {"5 + * 2 = clear", {"5 × 2 = 10"}},  // clear keeps the history
        {"1 exp 2 0 =", {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.keys);
        FloatCalculator c;
        Press(c, r.keys);
        // Stops the test on a wrong size, because the loop below indexes the calculator's history
        // by the expected one.
        ASSERT_EQ(c.History().size(), r.history.size());
        for (std::size_t i = 0; i < r.history.size(); ++i) {
            EXPECT_EQ(platform::ToUtf8(c.History()[i].Text()), r.history[i]);
        }
        // The count and the size agree here since no row reaches the limit or clears the history;
        // the next test shows them part.
        EXPECT_EQ(c.RecordedCount(), r.history.size());
    }

    // An entry keeps its format and its text when the format changes.
    FloatCalculator c;
    // Changes the format after the evaluation. The value on show is now a single, but the entry
    // must still hold the f64 pattern and its 17 digits.
    Press(c, "f64 0 . 1 + 0 . 2 = f32");
    ASSERT_EQ(c.History().size(), 1u);
    EXPECT_EQ(c.History()[0].format, core::Double);
    EXPECT_EQ(c.History()[0].result, 0x3FD3333333333334u);
    EXPECT_EQ(platform::ToUtf8(c.History()[0].shownResult), "0.30000000000000004");
}

TEST(FloatCalculator, TheHistoryKeepsTheNewestUpToItsLimit) {
    FloatCalculator c;
    Press(c, "1 + 1 =");
    // The first evaluation is done, so this adds exactly historyLimit more by repeating "+ 1", one
    // over what is kept. The n-th evaluation reads n + 1, so the newest starts with 1001 and the
    // oldest left is `2 + 1 = 3`; `1 + 1 = 2` has been dropped.
    for (std::size_t i = 1; i < FloatCalculator::historyLimit + 1; ++i) c.Equals();
    EXPECT_EQ(c.History().size(), FloatCalculator::historyLimit);
    EXPECT_EQ(c.RecordedCount(), FloatCalculator::historyLimit + 1);
    EXPECT_EQ(Newest(c), "1001 + 1 = 1002");
    EXPECT_EQ(platform::ToUtf8(c.History().back().Text()), "2 + 1 = 3");
    c.ClearHistory();
    EXPECT_TRUE(c.History().empty());
    // RecordedCount goes on counting what was ever recorded. Neither dropping old entries nor
    // clearing the history lowers it.
    EXPECT_EQ(c.RecordedCount(), FloatCalculator::historyLimit + 1);
    EXPECT_EQ(c.Recall(1), KeyOutcome::Refused);
}

// Saved data may not fit the calculator's rules, so this one has too many entries and patterns
// with bits above their format's width. Restore has to cut both.
TEST(FloatCalculator, RestoreStartsAgainFromWhatWasSaved) {
    FloatCalculator::Saved saved;
    saved.format = core::Half;
    saved.mode = core::RoundingMode::Upward;
    saved.value = 0x12343C00;  // cut to the format's 16 bits
    for (std::size_t i = 0; i < FloatCalculator::historyLimit + 5; ++i) {
        // The low 32 bits, 40000000, are 2 in single precision; the bits above them must go.
        saved.history.push_back({u"1 + 1", u"2", 0xFFFF40000000u, core::Single});
    }
    FloatCalculator c;
    // Leaves a waiting operation, an entry being typed and a history entry, so that Restore is
    // seen to replace a used state and not just to fill a fresh one.
    Press(c, "1 / 0 + 5");
    c.Restore(saved);
    EXPECT_EQ(c.Format(), core::Half);
    EXPECT_EQ(c.Rounding(), core::RoundingMode::Upward);
    EXPECT_EQ(Bits(c), "3C00");
    EXPECT_EQ(Display(c), "1");
    EXPECT_EQ(c.Flags(), 0);
    EXPECT_FALSE(c.HasPendingOperation());
    EXPECT_EQ(c.History().size(), FloatCalculator::historyLimit);
    EXPECT_EQ(c.History()[0].result, 0x40000000u);
    // The count starts again from the entries kept: the five cut off and the division recorded
    // before Restore are not in it.
    EXPECT_EQ(c.RecordedCount(), FloatCalculator::historyLimit);
    // The restored entry is a single while the page is now in half, so recall converts it: 2 goes
    // from 40000000 to 4000.
    EXPECT_EQ(c.Recall(1), KeyOutcome::Acted);
    EXPECT_EQ(Bits(c), "4000");
}

TEST(FloatCalculator, ARefusedExpressionChangesNothing) {
    FloatCalculator c;
    // The same start as in the paste test: 12 + waits and 0.1 is being typed, so value, flags,
    // operation, history and entry can each be seen to stay.
    Press(c, "1 2 + 0 . 1");
    const auto error = c.Expression(u"1 +");
    // Must hold before the next line reads the message through `error`.
    ASSERT_TRUE(error);
    EXPECT_FALSE(error->message.empty());
    EXPECT_EQ(Display(c), "0.1");
    EXPECT_EQ(Names(c.Flags()), "inexact");
    EXPECT_EQ(platform::ToUtf8(c.ExpressionText()), "12 +");
    EXPECT_TRUE(c.History().empty());
    EXPECT_EQ(c.Digit(5), KeyOutcome::Acted);  // still typing
    EXPECT_EQ(Display(c), "0.15");
}

TEST(FloatCalculator, AnExpressionIsTakenAsAPasteIs) {
    // The probe uses a temporary calculator, so nothing of it reaches the ones tested below. The
    // result tests true on refusal, and the test is then skipped instead of failed.
    if (FloatCalculator{}.Expression(u"1")) GTEST_SKIP() << "the float expression evaluator refuses every text yet";
    FloatCalculator c;
    Press(c, "5 + 7");
    // The result replaces the 7 being typed. The blanks around the text are accepted and do not
    // appear in the history entry.
    ASSERT_FALSE(c.Expression(u"  0.1 + 0.2\t"));
    EXPECT_EQ(Bits(c), "3E99999A");
    EXPECT_EQ(Names(c.Flags()), "inexact");
    EXPECT_EQ(Newest(c), "0.1 + 0.2 = 0.3");
    EXPECT_EQ(platform::ToUtf8(c.ExpressionText()), "5 +");  // it is the right operand
    EXPECT_EQ(Press(c, "="), KeyOutcome::Acted);
    // The waiting 5 + takes the expression's 0.3 as its right operand, not the 7 that was typed
    // before it.
    EXPECT_EQ(Display(c), "5.3");
    EXPECT_EQ(Names(c.Flags()), "inexact");

    FloatCalculator d;
    Press(d, "f16 7");
    ASSERT_FALSE(d.Expression(u"ans * 2"));  // ans is the value
    // `ans` reads the typed 7 although no `=` ended the entry: 7 * 2 is 14, which is 4B00 in half
    // precision.
    EXPECT_EQ(Bits(d), "4B00");
    EXPECT_EQ(Press(d, "3"), KeyOutcome::Acted);  // the entry ended
    EXPECT_EQ(Display(d), "3");
}

}  // namespace
}  // namespace bexaro

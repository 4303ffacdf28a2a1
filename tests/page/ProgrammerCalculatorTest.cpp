// The programmer page's calculation, key by key, without the page: the worked
// examples of its rules, and the corners where state is easy to get wrong
// (what a key forgets, what a word size change narrows, when an error clears).

#include "page/ProgrammerCalculator.h"

#include "core/WordText.h"
#include "platform/String.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace bexaro {

using core::BinaryOperation;
using core::Radix;
using core::Signedness;
using core::UnaryOperation;
using core::WordSize;

namespace {

// Presses keys named by the key-script tokens; gives the outcome of the last.
KeyOutcome Press(ProgrammerCalculator& c, const std::string& keys) {
    // Extraction with >> splits at whitespace, so no token can hold a space, not even the text
    // after "paste:".
    std::istringstream stream(keys);
    std::string t;
    // An empty script gives NoEffect, since no key was pressed.
    KeyOutcome last = KeyOutcome::NoEffect;
    const std::pair<const char*, BinaryOperation> binaries[] = {{"+", BinaryOperation::Add},
                                                                {"-", BinaryOperation::Subtract},
                                                                {"*", BinaryOperation::Multiply},
                                                                {"/", BinaryOperation::Divide},
                                                                {"mod", BinaryOperation::Modulo},
                                                                {"and", BinaryOperation::And},
                                                                {"or", BinaryOperation::Or},
                                                                {"xor", BinaryOperation::Xor},
                                                                {"nand", BinaryOperation::Nand},
                                                                {"nor", BinaryOperation::Nor},
                                                                {"shl", BinaryOperation::ShiftLeft},
                                                                {"shr", BinaryOperation::ShiftRight},
                                                                {"sar", BinaryOperation::ShiftArithmeticRight},
                                                                {"rol", BinaryOperation::RotateLeft},
                                                                {"ror", BinaryOperation::RotateRight}};
    const std::pair<const char*, UnaryOperation> unaries[] = {{"not", UnaryOperation::Not},
                                                              {"neg", UnaryOperation::Negate},
                                                              {"rcl", UnaryOperation::RotateLeftThroughCarry},
                                                              {"rcr", UnaryOperation::RotateRightThroughCarry}};
    while (stream >> t) {
        bool done = false;
        // Names must match the whole token, so "b" stays a hex digit while "bin" reaches the radix
        // branch. Setting done matters: without it an operation's token would fall through to the
        // chain below and be reported as unknown.
        for (const auto& [name, operation] : binaries) {
            if (t == name) last = c.Binary(operation), done = true;
        }
        for (const auto& [name, operation] : unaries) {
            if (t == name) last = c.Unary(operation), done = true;
        }
        if (done) continue;
        // The length test keeps words such as "ce" or "dec" from being read as digits. Any hex
        // digit is passed on whatever the radix is, so that a script can also press a digit the
        // calculator has to refuse, as in "bin 2". The cast is needed because isxdigit is
        // undefined for negative char values.
        if (t.size() == 1 && std::isxdigit(static_cast<unsigned char>(t[0]))) {
            last = c.Digit(static_cast<unsigned>(std::stoul(t, nullptr, 16)));
        } else if (t == "=") {
            last = c.Equals();
        } else if (t == "back") {
            last = c.Back();
        } else if (t == "ce") {
            last = c.ClearEntry();
        } else if (t == "clear") {
            last = c.Clear();
        } else if (t == "hex" || t == "dec" || t == "oct" || t == "bin") {
            last = c.SetRadix(t == "hex"   ? Radix::Hexadecimal
                              : t == "dec" ? Radix::Decimal
                              : t == "oct" ? Radix::Octal
                                           : Radix::Binary);
        } else if (t[0] == 'w') {
            // The number after the w is cast straight to WordSize, so sizes such as w4 and w12
            // work as well as w8 or w64. std::stoi throws if no number follows.
            const int bits = std::stoi(t.substr(1));
            last = c.SetWordSize(static_cast<WordSize>(bits));
        } else if (t == "signed" || t == "unsigned") {
            last = c.SetSignedness(t == "signed" ? Signedness::Signed : Signedness::Unsigned);
        } else if (t.starts_with("bit")) {
            // Bits count from zero: in an 8-bit word bit7 is the sign bit and bit8 lies outside.
            last = c.ToggleBit(static_cast<unsigned>(std::stoul(t.substr(3))));
        } else if (t.starts_with("paste:")) {
            std::u16string text;
            // Widens one char at a time, which is right for ASCII text only.
            for (const char ch : t.substr(6)) text += static_cast<char16_t>(ch);
            // Paste gives something that tests true when it refuses the text, so the condition
            // reads the opposite way round from a success flag.
            last = c.Paste(text) ? KeyOutcome::Refused : KeyOutcome::Acted;
        } else if (t.starts_with("recall:")) {
            // Entries are numbered from 1, the newest first; recall:0 names none and is refused.
            last = c.Recall(std::stoul(t.substr(7)));
        } else {
            // This failure is not fatal: the rest of the script still runs, and the outcome of the
            // previous key is kept.
            ADD_FAILURE() << "unknown token " << t;
        }
    }
    return last;
}

// The error is asked for first, because it stands in place of a number. Otherwise the value is
// written in the calculator's current radix, word and signedness.
std::string Shown(const ProgrammerCalculator& c) {
    return c.ErrorShown() ? "Divide by zero" : platform::ToUtf8(c.Format(c.Value()));
}

// Always two characters, carry and then overflow, with a dash for a flag that is off: "C-" is
// carry alone.
std::string Flags(const ProgrammerCalculator& c) {
    return std::string(c.Carry() ? "C" : "-") + (c.Overflow() ? "V" : "-");
}

// The front of the history is the newest entry. The empty check is required, as front() on an
// empty container is undefined; the cases use "" to say that nothing was recorded.
std::string Newest(const ProgrammerCalculator& c) {
    return c.History().empty() ? "" : platform::ToUtf8(c.History().front().Text());
}

TEST(ProgrammerCalculator, WorkedExamples) {
    struct Case {
        std::string keys, display, flags, history;
    };
    // Some results traced. In 8 bits, 80 ÷ FF is -128 ÷ -1; 128 does not fit, so the pattern stays
    // 80 with overflow set. With carry off, 81 under rcl becomes 02 with carry 1, then 05 with
    // carry 0, and unary keys record no entry. FFFF cut to 8 bits is FF, which widens to FFFFFFFF
    // when signed but to 255 when unsigned. 1 SHL 32 pushes the only set bit out into the carry
    // and leaves 0.
    const Case cases[] = {
        {"5 + 3 + 2 =", "10", "--", "8 + 2 = 10"},
        {"5 + * 3 =", "15", "--", "5 × 3 = 15"},
        {"5 + 3 = 2 =", "5", "--", "2 + 3 = 5"},
        {"5 + 3 = =", "11", "--", "8 + 3 = 11"},
        {"5 + =", "10", "--", "5 + 5 = 10"},
        {"2 1 4 7 4 8 3 6 4 7 + 1 =", "-2147483648", "-V", "2147483647 + 1 = -2147483648"},
        {"2 1 4 7 4 8 3 6 4 7 8", "2147483647", "--", ""},
        {"unsigned 0 - 1 =", "4294967295", "CV", "0 − 1 = 4294967295"},
        {"w8 hex 8 0 / F F =", "80", "-V", "80 ÷ FF = 80"},
        {"w8 hex 8 1 sar 1 =", "C0", "C-", "81 SAR 1 = C0"},
        {"w8 hex 8 1 rol 1 =", "3", "C-", "81 ROL 1 = 3"},
        {"w8 hex 8 1 rcl rcl", "5", "--", ""},
        {"1 shl 3 2 =", "0", "C-", "1 SHL 32 = 0"},
        {"hex F 0 nand 3 C =", "FFFFFFCF", "--", "F0 NAND 3C = FFFFFFCF"},
        {"w16 hex F F F F w8 w32 hex", "FFFFFFFF", "--", ""},
        {"w16 unsigned hex F F F F w8 w32 dec", "255", "--", ""},
        {"1 2 hex 3", "3", "--", ""},
        {"5 + 3 ce 4 =", "9", "--", "5 + 4 = 9"},
        {"w8 paste:-128", "-128", "--", ""},
        {"w8 paste:0x100", "0", "--", ""},
        {"2 * 3 = 1 0 + 1 = recall:2", "6", "--", "10 + 1 = 11"},
        {"2 0 0 + 5 5 = w8 w32 clear recall:1", "255", "--", "200 + 55 = 255"},
        {"2 0 0 + 5 5 = w8 w32 recall:1", "255", "--", "200 + 55 = 255"},
        {"2 0 0 + 5 5 = w8 recall:1", "-1", "--", "200 + 55 = 255"},
        {"7 / 0 = 5", "5", "--", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        // A new calculator for each case, so no word size, radix or history leaks into the next
        // one.
        ProgrammerCalculator calculator;
        Press(calculator, c.keys);
        EXPECT_EQ(Shown(calculator), c.display);
        EXPECT_EQ(Flags(calculator), c.flags);
        EXPECT_EQ(Newest(calculator), c.history);
    }
}

TEST(ProgrammerCalculator, WhatEachKeyComesTo) {
    struct Case {
        std::string keys;
        KeyOutcome last;
        std::string display;
    };
    // A refused key leaves the display as it was: in signed 8 bits 127 followed by 1 would be
    // 1271, so 127 stays. The 64-bit cases stop exactly at the largest unsigned value and then try
    // one digit more. Back on an entry already down to 0 still counts as acting, whereas after a
    // radix change there is no entry left to edit.
    const Case cases[] = {
        {"1 2 back", KeyOutcome::Acted, "1"},
        {"1 2 back back back", KeyOutcome::Acted, "0"},
        {"1 2 + back", KeyOutcome::NoEffect, "12"},  // back after an operation has no entry to edit
        {"1 2 hex back", KeyOutcome::NoEffect, "C"},
        {"bin 2", KeyOutcome::Refused, "0"},
        {"oct 8", KeyOutcome::Refused, "0"},
        {"w8 1 2 7 1", KeyOutcome::Refused, "127"},
        {"w8 unsigned 2 5 5 0", KeyOutcome::Refused, "255"},
        {"w8 hex F F 0", KeyOutcome::Refused, "FF"},
        {"w8 bit8", KeyOutcome::Refused, "0"},
        {"w8 bit7", KeyOutcome::Acted, "-128"},
        {"recall:1", KeyOutcome::Refused, "0"},
        {"1 + 1 = recall:0", KeyOutcome::Refused, "2"},
        {"w64 unsigned 1 8 4 4 6 7 4 4 0 7 3 7 0 9 5 5 1 6 1 5", KeyOutcome::Acted, "18446744073709551615"},
        {"w64 unsigned 1 8 4 4 6 7 4 4 0 7 3 7 0 9 5 5 1 6 1 5 0", KeyOutcome::Refused, "18446744073709551615"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        ProgrammerCalculator calculator;
        // Press has to come before Shown, which reads the state the script leaves behind.
        EXPECT_EQ(Press(calculator, c.keys), c.last);
        EXPECT_EQ(Shown(calculator), c.display);
    }
}

TEST(ProgrammerCalculator, TheErrorStaysUntilAKeyDoesSomething) {
    ProgrammerCalculator c;
    // The sum 9 + 1 puts one entry in the history; the failed division adds none, which is why the
    // size below is 1.
    Press(c, "9 + 1 = 7 / 0 =");
    EXPECT_EQ(Shown(c), "Divide by zero");
    EXPECT_EQ(Flags(c), "--");
    EXPECT_EQ(Press(c, "back"), KeyOutcome::NoEffect);  // nothing to edit: the message stays
    // Two keys with two outcomes: bin clears the error and leaves 0, then 2 is refused as no
    // binary digit. Press reports only the second.
    EXPECT_EQ(Press(c, "bin 2"), KeyOutcome::Refused);
    EXPECT_EQ(Shown(c), "0");           // bin did something
    EXPECT_EQ(c.History().size(), 1u);  // the history survives the reset
    EXPECT_FALSE(c.HasPendingOperation());
}

TEST(ProgrammerCalculator, AnErrorInAChainLeavesNothingPending) {
    ProgrammerCalculator c;
    // The + key has to work out 7 / 0 first and fails. Had it stayed pending, the = after 3 would
    // have calculated and recorded an entry.
    Press(c, "7 / 0 + 3 =");
    EXPECT_EQ(Shown(c), "3");
    EXPECT_EQ(c.History().size(), 0u);
}

TEST(ProgrammerCalculator, OperationsAndClearForgetTheRepeatButUnaryKeysDoNot) {
    ProgrammerCalculator a;
    // 5 + 3 gives 8, and then 8 + 8 gives 16. With the repeat still in place the result would be
    // 11.
    Press(a, "5 + 3 = + =");  // + forgets "+ 3"; = then adds the shown value
    EXPECT_EQ(Shown(a), "16");
    ProgrammerCalculator b;
    Press(b, "5 + 3 = clear 1 =");  // nothing to repeat after clear
    EXPECT_EQ(Shown(b), "1");
    // The one entry is 5 + 3 = 8: clear leaves the history alone, and = with nothing to do records
    // nothing.
    EXPECT_EQ(b.History().size(), 1u);
    ProgrammerCalculator c;
    Press(c, "5 + 3 = neg =");  // -8 + 3
    EXPECT_EQ(Shown(c), "-5");
}

TEST(ProgrammerCalculator, ChangingTheWordNarrowsEveryPatternOfTheCalculationButNoEntry) {
    ProgrammerCalculator c;
    // The sum is 1235 in 32 bits; the change to 8 bits leaves its low byte, 35.
    Press(c, "hex 1 2 3 4 + 1 = w8");
    EXPECT_EQ(Shown(c), "35");
    EXPECT_EQ(c.History().front().result, 0x1235u);  // the entry keeps its own word
    EXPECT_EQ(Bits(c.History().front().wordSize), 32u);
    Press(c, "=");  // the repeated right operand was narrowed
    EXPECT_EQ(Shown(c), "36");
    Press(c, "F F + w32");  // the pending left operand is widened with its sign
    // Reads the left operand directly, since it is the waiting FF that is under test here and not
    // the value on display.
    EXPECT_EQ(platform::ToUtf8(c.Format(c.LeftOperand())), "FFFFFFFF");
    // The repeated = added 35 + 1 = 36 as the newest entry, so 1235 has moved to second place.
    EXPECT_EQ(Press(c, "recall:2"), KeyOutcome::Acted);
    EXPECT_EQ(Shown(c), "1235");
    EXPECT_EQ(Press(c, "recall:1"), KeyOutcome::Acted);  // 35 + 1 = 36 in 8 bits, widened with its sign
    EXPECT_EQ(Shown(c), "36");
}

// Recall brings an entry's result from the entry's own word and signedness to
// the current word, as a word-size change would: cut to the low bits, or
// widened with the sign of a signed entry and with zeros for an unsigned one.
TEST(ProgrammerCalculator, RecallBringsAnEntryFromItsOwnWord) {
    struct Case {
        std::string keys, display;
    };
    // In 8 bits 120 + 10 is the pattern 82. A signed entry brings it to 32 bits as -126, an
    // unsigned one as 130, even though the calculator is signed by then. Likewise 7 + 1 in 4 bits
    // is 1000, which is -8 when widened. Cutting 12345678A to 12 bits leaves 78A.
    const Case cases[] = {
        {"2 0 0 + 5 5 = w8 unsigned recall:1", "255"},
        {"w8 1 2 0 + 1 0 = w32 recall:1", "-126"},
        {"w8 unsigned 1 2 0 + 1 0 = w32 signed recall:1", "130"},
        {"w8 0 - 1 = unsigned w16 recall:1", "65535"},
        {"w64 hex 1 2 3 4 5 6 7 8 9 + 1 = w12 recall:1", "78A"},
        {"w4 7 + 1 = w64 recall:1", "-8"},
        {"unsigned 0 - 1 = w64 recall:1", "4294967295"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        ProgrammerCalculator calculator;
        Press(calculator, c.keys);
        EXPECT_EQ(Shown(calculator), c.display);
    }
}

TEST(ProgrammerCalculator, ChangingSignednessKeepsThePattern) {
    ProgrammerCalculator c;
    Press(c, "w8 hex F F dec");
    EXPECT_EQ(Shown(c), "-1");
    Press(c, "unsigned");
    EXPECT_EQ(Shown(c), "255");
    // The value is held as a bit pattern; only its text depends on signedness.
    EXPECT_EQ(c.Value(), 0xFFu);
}

TEST(ProgrammerCalculator, TheHistoryKeepsTheNewestEntriesUpToItsLimit) {
    ProgrammerCalculator c;
    Press(c, "1 +");
    // The first = adds the shown 1 to itself and each later one repeats + 1, so after n presses
    // the result is n + 1.
    for (std::size_t i = 0; i < ProgrammerCalculator::historyLimit + 5; ++i) c.Equals();
    EXPECT_EQ(c.History().size(), ProgrammerCalculator::historyLimit);
    // This count goes on past the limit, so it includes entries that have been dropped.
    EXPECT_EQ(c.RecordedCount(), ProgrammerCalculator::historyLimit + 5);
    EXPECT_EQ(Newest(c), "1005 + 1 = 1006");
    // The 1005 results run from 2 to 1006. The five oldest, 2 to 6, are gone, which makes 7 the
    // oldest that can still be recalled.
    EXPECT_EQ(Press(c, "recall:1000"), KeyOutcome::Acted);
    EXPECT_EQ(Shown(c), "7");
    EXPECT_EQ(Press(c, "recall:1001"), KeyOutcome::Refused);
}

TEST(ProgrammerCalculator, FlagsChangeOnlyWithOperations) {
    ProgrammerCalculator c;
    Press(c, "unsigned 0 - 1 =");
    EXPECT_EQ(Flags(c), "CV");
    // One key of each kind that changes the number or its form without calculating; none may touch
    // the flags left by 0 - 1.
    Press(c, "5 hex w16 signed bit3 paste:7 ce back recall:1");
    EXPECT_EQ(Flags(c), "CV");
    // A unary key is an operation, so it sets both flags anew, here to off.
    Press(c, "not");
    EXPECT_EQ(Flags(c), "--");
    Press(c, "unsigned 0 - 1 = clear");
    EXPECT_EQ(Flags(c), "--");
}

}  // namespace
}  // namespace bexaro

// What the programmer page shows after a key: every text and state is written
// from the calculation, and only what changed tells the hosts, so that a key
// stays cheap with 64 bits and four bases on screen.

#include "page/ProgrammerPage.h"

#include "core/WordText.h"
#include "page/HistoryList.h"

#include <algorithm>
#include <bit>

namespace bexaro {

using core::Radix;
using core::Signedness;
using core::WordSize;

namespace {

constexpr std::u16string_view divideByZero = u"Divide by zero";
constexpr std::u16string_view bitOne = u"1";
constexpr std::u16string_view bitZero = u"0";

constexpr Radix allRadixes[] = {Radix::Hexadecimal, Radix::Decimal, Radix::Octal, Radix::Binary};
// Paired by index with wordSizeKeys in Render, so the order has to stay 8, 16, 32, 64 as in that
// array. The order of allRadixes is free, because radixKeys is indexed by the Radix value itself.
constexpr WordSize allWordSizes[] = {WordSize::Bits8, WordSize::Bits16, WordSize::Bits32, WordSize::Bits64};

}  // namespace

void ProgrammerPage::Render() {
    const ProgrammerCalculator& c = calculator;
    char16_t buffer[core::kMaxWordTextLength];
    const auto text = [&](uint64_t pattern, Radix radix) {
        // Each call writes over the same buffer, so a returned view holds its text just until the
        // next call: hand it on before formatting another value.
        const char16_t* end = core::FormatWordTo(pattern, c.WordSize(), c.Signedness(), radix, buffer);
        return std::u16string_view(buffer, static_cast<std::size_t>(end - buffer));
    };

    // The radix goes first: hosts read it when the text tells them it changed.
    txtDisplay->DigitRadix(c.ErrorShown() ? 0 : core::RadixValue(c.Radix()));
    txtExpression->DigitRadix(core::RadixValue(c.Radix()));
    if (c.ErrorShown()) {
        txtDisplay->AssignText(divideByZero);
    } else {
        txtDisplay->AssignText(text(c.Value(), c.Radix()));
    }
    if (c.HasPendingOperation()) {
        // "12 +", written in place: no allocation on the way of a key.
        char16_t expression[core::kMaxWordTextLength + 8];
        // The left operand is formatted anew in the current base, word size and signedness, so a
        // change of any of them rewrites it too. The 8 extra units of the array hold the space and
        // the symbol, which leaves a symbol at most 7.
        char16_t* end = core::FormatWordTo(c.LeftOperand(), c.WordSize(), c.Signedness(), c.Radix(), expression);
        *end++ = u' ';
        const std::u16string_view symbol = Symbol(c.PendingOperation());
        end = std::copy(symbol.begin(), symbol.end(), end);
        txtExpression->AssignText(std::u16string_view(expression, static_cast<std::size_t>(end - expression)));
    } else {
        txtExpression->AssignText(u"");
    }

    for (const Radix radix : allRadixes) {
        const auto& key = radixKeys[static_cast<std::size_t>(radix)];
        // While an error is shown, the base keys still take their text from Value(); just the main
        // display is replaced by the message.
        key->AssignContent(text(c.Value(), radix));
        key->IsChecked(radix == c.Radix());
    }
    for (std::size_t i = 0; i < wordSizeKeys.size(); ++i) wordSizeKeys[i]->IsChecked(allWordSizes[i] == c.WordSize());
    numWordSize->Value(static_cast<int64_t>(Bits(c.WordSize())));
    btnSigned->IsChecked(c.Signedness() == Signedness::Signed);
    btnUnsigned->IsChecked(c.Signedness() == Signedness::Unsigned);
    flgCarry->IsChecked(c.Carry());
    flgOverflow->IsChecked(c.Overflow());
    for (unsigned digit = 0; digit < digitKeys.size(); ++digit) {
        // In octal RadixValue is 8, so keys 0 to 7 are enabled and 8 to 15 disabled.
        digitKeys[digit]->IsEnabled(digit < core::RadixValue(c.Radix()));
    }
    RenderBits();
    RenderHistory();
}

void ProgrammerPage::RenderBits() {
    const uint64_t value = calculator.Value();
    const unsigned wordBits = Bits(calculator.WordSize());
    // XOR leaves a one where the grid differs from the value, and changed &= changed - 1 clears
    // the lowest one each round. From 0101 to 0110, changed is 0011: bit 0 becomes "0", bit 1
    // becomes "1", and the other keys are not touched.
    for (uint64_t changed = value ^ shownBits; changed != 0; changed &= changed - 1) {
        const auto bit = static_cast<unsigned>(std::countr_zero(changed));
        const bool set = (value >> bit) & 1;
        bitKeys[bit]->AssignContent(set ? bitOne : bitZero);
        bitKeys[bit]->IsChecked(set);
    }
    shownBits = value;
    // This relies on shownWordBits matching the keys' real state: it starts at 64, so a first
    // render in a 64-bit word leaves their enabled state alone.
    if (wordBits != shownWordBits) {
        for (unsigned bit = 0; bit < bitKeys.size(); ++bit) bitKeys[bit]->IsEnabled(bit < wordBits);
        shownWordBits = wordBits;
    }
}

void ProgrammerPage::RenderHistory() {
    const auto line = ShowHistory(*lstHistory, calculator.History(), calculator.RecordedCount(), shownRecords,
                                  [](const ProgrammerCalculator::HistoryEntry& entry) {
                                      // An entry whose base is unknown gives 0, the value Render
                                      // also passes to the display for an error message.
                                      return entry.radix ? core::RadixValue(*entry.radix) : 0u;
                                  });
    if (line) RaiseRecorded(*line);
}

}  // namespace bexaro

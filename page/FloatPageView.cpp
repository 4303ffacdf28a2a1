// What the float page shows after a key: every text and state is written from
// the calculation, and only what changed tells the hosts. Its trace fields too:
// they are read from the calculation, never from a shown text.

#include "page/FloatPage.h"

#include "core/FloatText.h"
#include "page/HistoryList.h"

#include <algorithm>
#include <array>
#include <bit>
#include <string>
#include <utility>

namespace bexaro {

using core::FloatClass;
using core::FloatFormat;

namespace {

constexpr std::u16string_view bitOne = u"1";
constexpr std::u16string_view bitZero = u"0";
// What the unbiased exponent shows for zeros, infinities and NaNs, which have none.
constexpr std::u16string_view noExponent = u"–";

constexpr std::array<FloatFormat, 6> listedFormats{core::Half,   core::BFloat16, core::Single,
                                                   core::Double, core::E5M2,     core::E4M3};
constexpr std::array<core::FloatFlags, 5> flagBits{core::FlagInvalid, core::FlagDivideByZero, core::FlagOverflow,
                                                   core::FlagUnderflow, core::FlagInexact};
constexpr std::array<const char*, 5> flagNames{"invalid", "divbyzero", "overflow", "underflow", "inexact"};

platform::String Wide(const std::string& text) { return platform::FromUtf8(text); }

// The class as the page's words say it.
std::u16string_view ClassWords(FloatClass kind) {
    switch (kind) {
    case FloatClass::Zero: return u"zero";
    case FloatClass::Subnormal: return u"subnormal";
    case FloatClass::Normal: return u"normal";
    case FloatClass::Infinity: return u"infinity";
    case FloatClass::QuietNaN: return u"quiet NaN";
    case FloatClass::SignalingNaN: return u"signaling NaN";
    }
    return u"normal";
}

// Which field a bit of the pattern belongs to.
platform::Accent FieldOfBit(FloatFormat format, unsigned bit) {
    if (bit >= format.Width()) return platform::Accent::None;
    if (bit == format.Width() - 1) return platform::Accent::First;
    return bit >= format.fractionBits ? platform::Accent::Second : platform::Accent::Third;
}

// What the field of a bit is called, for a screen reader. Built once: a format key gives each of
// the 64 bits its words again.
const platform::Message& FieldWords(platform::Accent field) {
    static const platform::Message none;
    static const platform::Message sign(u"sign bit");
    static const platform::Message exponent(u"exponent bit");
    static const platform::Message fraction(u"fraction bit");
    switch (field) {
    case platform::Accent::None: return none;
    case platform::Accent::First: return sign;
    case platform::Accent::Second: return exponent;
    case platform::Accent::Third: return fraction;
    }
    return none;
}

}  // namespace

void FloatPage::Render() {
    const FloatCalculator& c = calculator;
    const FloatFormat format = c.Format();
    const uint64_t value = c.Value();
    txtDisplay->AssignText(c.DisplayText());
    txtExpression->AssignText(c.ExpressionText());
    RenderValue(format, value);
    for (std::size_t i = 0; i < flagKeys.size(); ++i) flagKeys[i]->IsChecked((c.Flags() & flagBits[i]) != 0);
    for (std::size_t mode = 0; mode < roundingKeys.size(); ++mode)
        roundingKeys[mode]->IsChecked(static_cast<std::size_t>(c.Rounding()) == mode);
    RenderFormat();
    RenderBits();
    RenderHistory();
}

void FloatPage::RenderValue(FloatFormat format, uint64_t value) {
    // Most keys (digits, operations, flags) leave the pattern as it was, and its texts are the dear
    // part of a key: an exact double runs to hundreds of digits.
    if (shownValue == std::pair{format, value}) return;
    shownValue = {format, value};
    txtExact->AssignText(Wide(core::ExactText(format, value)));
    txtHexFloat->AssignText(Wide(core::HexFloatText(format, value)));
    txtBits->DigitRadix(16);
    txtBits->AssignText(Wide(core::BitsText(format, value)));

    const core::FloatFields fields = core::Fields(format, value);
    txtSign->AssignText(fields.sign ? u"1" : u"0");
    txtExponent->AssignText(Wide(std::to_string(fields.exponent)));
    const auto unbiased = core::UnbiasedExponent(format, value);
    txtUnbiased->AssignText(unbiased ? Wide(std::to_string(*unbiased)) : platform::String(noExponent));
    txtFraction->AssignText(Wide(core::FractionText(format, value)));
    txtClass->Text(platform::String(ClassWords(core::Classify(format, value))));
}

void FloatPage::RenderFormat() {
    const FloatFormat format = calculator.Format();
    for (std::size_t i = 0; i < formatKeys.size(); ++i) formatKeys[i]->IsChecked(listedFormats[i] == format);
    showingFormat = true;
    numExponentBits->Value(static_cast<int64_t>(format.exponentBits));
    numFractionBits->Value(static_cast<int64_t>(format.fractionBits));
    showingFormat = false;
}

void FloatPage::RenderBits() {
    const FloatFormat format = calculator.Format();
    const uint64_t value = calculator.Value();
    for (uint64_t changed = value ^ shownBits; changed != 0; changed &= changed - 1) {
        const auto bit = static_cast<unsigned>(std::countr_zero(changed));
        const bool set = (value >> bit) & 1;
        bitKeys[bit]->AssignContent(set ? bitOne : bitZero);
        bitKeys[bit]->IsChecked(set);
    }
    shownBits = value;
    if (shownFormat != format) {
        for (unsigned bit = 0; bit < bitKeys.size(); ++bit) {
            bitKeys[bit]->IsEnabled(bit < format.Width());
            const platform::Accent field = FieldOfBit(format, bit);
            bitKeys[bit]->Accent(field, FieldWords(field));
        }
        shownFormat = format;
    }
}

void FloatPage::RenderHistory() {
    // Float texts are not spaced into digit groups: no radix.
    const auto line = ShowHistory(*lstHistory, calculator.History(), calculator.RecordedCount(), shownRecords,
                                  [](const FloatCalculator::HistoryEntry&) { return 0u; });
    if (line) RaiseRecorded(*line);
}

bool FloatPage::Describe(platform::StateWriter& writer) const {
    const FloatCalculator& c = calculator;
    const FloatFormat format = c.Format();
    const uint64_t value = c.Value();
    std::u16string enabled;
    for (std::size_t digit = 0; digit < digitKeys.size(); ++digit) {
        if (digitKeys[digit]->IsEnabled()) enabled += static_cast<char16_t>(u'0' + digit);
    }
    const core::FloatFields fields = core::Fields(format, value);
    writer.Field("page", platform::String(u"float"));
    writer.Field("display", txtDisplay->Text());
    writer.Field("expression", txtExpression->Text());
    writer.Field("format", Wide(core::FloatFormatToken(format)));
    writer.Field("rounding", Wide(std::string(core::RoundingModeToken(c.Rounding()))));
    writer.Field("value", Wide(core::ValueText(format, value)));
    writer.Field("exact", Wide(core::ExactText(format, value)));
    writer.Field("hexfloat", Wide(core::HexFloatText(format, value)));
    writer.Field("bits", Wide(core::BitsText(format, value)));
    writer.Field("sign", static_cast<int64_t>(fields.sign ? 1 : 0));
    writer.Field("exponent", static_cast<int64_t>(fields.exponent));
    writer.Field("fraction", Wide(core::FractionText(format, value)));
    writer.Field("class", Wide(std::string(core::ClassName(core::Classify(format, value)))));
    for (std::size_t i = 0; i < flagBits.size(); ++i) writer.Field(flagNames[i], (c.Flags() & flagBits[i]) != 0);
    writer.Field("enabled", enabled);
    return true;
}

}  // namespace bexaro

// Reads pasted text in one pass: trim, sign, prefix, digits with separators, then the range check
// that depends on whether the text was decimal. Any length is read in linear time; a magnitude
// past 64 bits is only remembered as too big, so the digits after it are still checked.
#include "core/PasteReader.h"

#include "core/DigitReader.h"
#include "core/WordText.h"

#include <limits>
#include <utility>

namespace bexaro::core {
namespace {

// The Unicode White_Space characters.
constexpr bool IsWhiteSpace(char16_t c) noexcept {
    return c == u' ' || (c >= u'\t' && c <= u'\r') || c == u'\u0085' || c == u'\u00A0' || c == u'\u1680' ||
           (c >= u'\u2000' && c <= u'\u200A') || c == u'\u2028' || c == u'\u2029' || c == u'\u202F' || c == u'\u205F' ||
           c == u'\u3000';
}

// Digit group separators people write or copy: underscores, commas, apostrophes, and the spaces
// that number formatting puts between groups.
constexpr bool IsSeparator(char16_t c) noexcept {
    return c == u'_' || c == u',' || c == u'\'' || c == u' ' || c == u'\u00A0' || c == u'\u2009' || c == u'\u202F';
}

std::optional<Radix> PrefixRadix(char16_t letter) noexcept {
    switch (letter) {
    case u'x':
    case u'X': return Radix::Hexadecimal;
    case u'o':
    case u'O': return Radix::Octal;
    case u'b':
    case u'B': return Radix::Binary;
    default: return std::nullopt;
    }
}

std::string_view NotANumber(Radix radix) {
    switch (radix) {
    case Radix::Hexadecimal: return "not a hexadecimal number";
    case Radix::Decimal: return "not a decimal number";
    case Radix::Octal: return "not an octal number";
    case Radix::Binary: return "not a binary number";
    }
    return "not a number";
}

PasteResult Refuse(std::string_view wording, std::string argument = {}) {
    std::string reason(wording);
    if (const std::size_t at = reason.find("%1"); at != std::string::npos) reason.replace(at, 2, argument);
    return {std::nullopt, std::move(reason), wording, std::move(argument)};
}

PasteResult OutOfSignedRange(WordSize size, bool negative) {
    return Refuse(negative ? "too small for %1-bit signed" : "too big for %1-bit signed", std::to_string(Bits(size)));
}

PasteResult TooBig(WordSize size) {
    return Refuse(Bits(size) == 1 ? "too big for %1 bit" : "too big for %1 bits", std::to_string(Bits(size)));
}

constexpr std::string_view kNeedsSigned = "negative numbers need signed mode";
constexpr std::string_view kLinesDisagree = "the lines name different values";

constexpr bool IsLineBreak(char16_t c) noexcept {
    return (c >= u'\n' && c <= u'\r') || c == u'\u0085' || c == u'\u2028' || c == u'\u2029';
}

std::u16string_view Trimmed(std::u16string_view text) noexcept {
    while (!text.empty() && IsWhiteSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsWhiteSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Whether trimmed text starts, after its sign, with a base's prefix.
bool HasPrefix(std::u16string_view text) noexcept {
    if (!text.empty() && (text.front() == u'+' || text.front() == u'-')) text.remove_prefix(1);
    return text.size() >= 2 && text[0] == u'0' && PrefixRadix(text[1]).has_value();
}

// Calls each(line) for every line of text that holds more than white space, trimmed, until each
// returns false.
template <typename Each>
void ForEachLine(std::u16string_view text, Each each) {
    while (!text.empty()) {
        std::size_t end = 0;
        while (end < text.size() && !IsLineBreak(text[end])) ++end;
        const std::u16string_view line = Trimmed(text.substr(0, end));
        if (!line.empty() && !each(line)) return;
        text.remove_prefix(end < text.size() ? end + 1 : end);
    }
}

PasteResult ReadLine(std::u16string_view text, Radix radix, WordSize size, Signedness signedness);

// The lines must each be a number of the word, all the same one. As the copy in all four bases
// writes them, a prefix names each line's base but decimal's: when some line has a prefix, a line
// without one is decimal, whatever the current base.
PasteResult ReadLines(std::u16string_view text, Radix radix, WordSize size, Signedness signedness) {
    bool anyPrefixed = false;
    ForEachLine(text, [&anyPrefixed](std::u16string_view line) {
        anyPrefixed = HasPrefix(line);
        return !anyPrefixed;
    });
    const Radix unprefixed = anyPrefixed ? Radix::Decimal : radix;
    PasteResult result;
    ForEachLine(text, [&](std::u16string_view line) {
        PasteResult read = ReadLine(line, unprefixed, size, signedness);
        if (!read.value) {
            result = std::move(read);
            return false;
        }
        if (result.value && *result.value != *read.value) {
            result = Refuse(kLinesDisagree);
            return false;
        }
        result.value = read.value;
        return true;
    });
    return result;
}

PasteResult ReadLine(std::u16string_view text, Radix radix, WordSize size, Signedness signedness) {
    bool negative = false;
    if (text.front() == u'+' || text.front() == u'-') {
        negative = text.front() == u'-';
        text.remove_prefix(1);
    }
    bool prefixed = false;
    if (text.size() >= 2 && text[0] == u'0') {
        if (const std::optional<Radix> prefixRadix = PrefixRadix(text[1])) {
            radix = *prefixRadix;
            prefixed = true;
            text.remove_prefix(2);
        }
    }
    if (text.empty()) return Refuse("no digits");

    const unsigned base = RadixValue(radix);
    if (!DigitValue(text.front(), base)) return Refuse(NotANumber(radix));
    DigitAccumulator accumulator(base, std::numeric_limits<uint64_t>::max());
    for (const char16_t c : text) {
        const std::optional<unsigned> digit = DigitValue(c, base);
        if (!digit) {
            if (IsSeparator(c)) continue;
            return Refuse(NotANumber(radix));
        }
        accumulator.Append(*digit);
    }
    const uint64_t magnitude = accumulator.Value();
    const bool pastSixtyFourBits = accumulator.TooBig();

    const uint64_t mask = WordMask(size);
    const bool isSigned = signedness == Signedness::Signed;
    // Largest magnitude allowed: in signed mode 2^(W-1) below zero and 2^(W-1) - 1 above; the
    // unsigned limit 2^W - 1 for everything else except negatives in unsigned mode.
    const uint64_t signedLimit = negative ? SignMask(size) : SignedMaxPattern(size);
    if (radix == Radix::Decimal && !prefixed) {
        if (isSigned) {
            if (pastSixtyFourBits || magnitude > signedLimit) {
                return OutOfSignedRange(size, negative);
            }
        } else {
            // "-0" is zero, which lies in any range.
            if (negative && (pastSixtyFourBits || magnitude != 0)) {
                return Refuse(kNeedsSigned);
            }
            if (pastSixtyFourBits || magnitude > mask) return TooBig(size);
        }
    } else if (negative) {
        if (!isSigned) return Refuse(kNeedsSigned);
        if (pastSixtyFourBits || magnitude > signedLimit) return OutOfSignedRange(size, true);
    } else if (pastSixtyFourBits || magnitude > mask) {
        return TooBig(size);
    }
    return {(negative ? 0 - magnitude : magnitude) & mask, {}, {}, {}};
}

}  // namespace

PasteResult ReadPaste(std::u16string_view text, Radix radix, WordSize size, Signedness signedness) {
    text = Trimmed(text);
    if (text.empty()) return Refuse("nothing to paste");
    for (const char16_t c : text) {
        if (IsLineBreak(c)) return ReadLines(text, radix, size, signedness);
    }
    return ReadLine(text, radix, size, signedness);
}

}  // namespace bexaro::core

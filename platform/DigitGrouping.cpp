/*
 * Finds the numbers in a text and spaces out their digits, and keeps each host's choice of whether
 * to do so. GroupDigits cuts the text into words in one pass; a word that its prefix or the text's
 * radix makes a number goes through AppendGrouped, and the rest is copied unchanged.
 */
#include "platform/DigitGrouping.h"

#include "platform/ApplicationData.h"
#include "platform/Digits.h"
#include "platform/FrameworkElement.h"
#include "platform/Page.h"

namespace bexaro::platform {
namespace {

// The setting's name in the settings file.
constexpr std::u16string_view groupDigitsKey = u"GroupDigits";

// A point is no word character, so the digits on each side of it group apart: "1234.5678" in radix
// 10 gives "1 234.5 678".
bool IsWordCharacter(char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

bool IsDigitOf(char16_t c, unsigned radix) { return DigitValue(c, radix) >= 0; }

bool AllDigitsOf(std::u16string_view word, unsigned radix) {
    if (word.empty()) return false;
    for (const char16_t c : word) {
        if (!IsDigitOf(c, radix)) return false;
    }
    return true;
}

// The radix a "0x", "0o" or "0b" word's digits are in, or 0 for a word without a prefix.
unsigned PrefixRadix(std::u16string_view word) {
    // At least one digit must follow the prefix, so "0x" alone gives 0.
    if (word.size() < 3 || word[0] != u'0') return 0;
    switch (Lower(word[1])) {
    case u'x': return AllDigitsOf(word.substr(2), 16) ? 16 : 0;
    case u'o': return AllDigitsOf(word.substr(2), 8) ? 8 : 0;
    case u'b': return AllDigitsOf(word.substr(2), 2) ? 2 : 0;
    default: return 0;
    }
}

void AppendGrouped(String& out, std::u16string_view digits, unsigned size, char16_t separator) {
    if (size == 0) {
        out += digits;
        return;
    }
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // Counts the digits still to come, so that the short group comes first: "1234567" in
        // threes breaks at i = 1 and i = 4, giving "1 234 567".
        if (i > 0 && (digits.size() - i) % size == 0) out += separator;
        out += digits[i];
    }
}

}  // namespace

unsigned DigitGroupSize(unsigned radix) {
    switch (radix) {
    case 2:
    case 16: return 4;
    case 8:
    case 10: return 3;
    default: return 0;
    }
}

String GroupDigits(std::u16string_view text, unsigned radix, char16_t separator, unsigned groupSize) {
    // Without a group size for the radix, even prefixed words stay as they are, whatever groupSize
    // says.
    if (DigitGroupSize(radix) == 0) return String(text);
    String out;
    out.reserve(text.size() + text.size() / 3);
    for (std::size_t i = 0; i < text.size();) {
        if (!IsWordCharacter(text[i])) {
            out += text[i++];
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && IsWordCharacter(text[end])) ++end;
        const std::u16string_view word = text.substr(i, end - i);
        // The prefix is tried before the text's radix: in radix 16, "0b10101" consists of
        // hexadecimal digits throughout, yet it is read as binary and gives "0b1 0101".
        if (const unsigned prefixed = PrefixRadix(word)) {
            out += word.substr(0, 2);
            AppendGrouped(out, word.substr(2), DigitGroupSize(prefixed), separator);
        } else if (AllDigitsOf(word, radix)) {
            AppendGrouped(out, word, groupSize != 0 ? groupSize : DigitGroupSize(radix), separator);
        } else {
            out += word;
        }
        i = end;
    }
    return out;
}

unsigned DigitRadixOf(const FrameworkElement& element, const Page& page) { return page.ValueRadix(element); }

bool DigitGroupingWanted(std::u16string_view host) {
    const auto& settings = ApplicationData::Current()->LocalSettings();
    const bool shared = settings->Values().Lookup<bool>(groupDigitsKey, true);
    // The shared value is only the fallback: false there and nothing under the host gives false,
    // while true under the host wins. Asking also makes the host's section if it is missing.
    return settings->CreateContainer(host)->Values().Lookup<bool>(groupDigitsKey, shared);
}

void DigitGroupingWanted(std::u16string_view host, bool wanted) {
    ApplicationData::Current()->LocalSettings()->CreateContainer(host)->Values().Insert(String(groupDigitsKey), wanted);
}

}  // namespace bexaro::platform

#include "page/DisplayedWords.h"

#include "platform/Translation.h"

#include <optional>
#include <string>
#include <vector>

namespace bexaro {

using platform::TrNoop;
using platform::TrPluralNoop;
namespace {

// TrNoop marks each for xgettext. A reason with a count has the wording
// English uses for that count; where that is the plural, the entry is a plural
// one (its msgid and msgid_plural the same), so that the catalogue gives every
// form its language has for counts other than one.
constexpr DisplayedWord words[] = {
    // TRANSLATORS: the pages' names, in the View menu, on the window's page tabs and in the terminal's help line
    {TrNoop("basic"), false},
    {TrNoop("programmer"), false},
    {TrNoop("float"), false},
    // TRANSLATORS: the display's notice after a division by zero, in place of a number
    {TrNoop("Divide by zero"), false},
    // TRANSLATORS: a reason an input was refused, shown as "Not taken: %1" and the like
    {TrNoop("there is no such entry in the history"), false},
    {TrNoop("no such word size"), false},
    {TrNoop("the word size does not apply here"), false},
    {TrNoop("the key does not apply here"), false},
    {TrNoop("the number would not fit the word"), false},
    {TrNoop("the bit is outside the word"), false},
    // TRANSLATORS: reasons pasted text was refused
    {TrNoop("nothing to paste"), false},
    {TrNoop("no digits"), false},
    {TrNoop("not a hexadecimal number"), false},
    {TrNoop("not a decimal number"), false},
    {TrNoop("not an octal number"), false},
    {TrNoop("not a binary number"), false},
    // TRANSLATORS: %1 is 1: the word has one bit
    {TrNoop("too big for %1 bit"), false},
    // TRANSLATORS: %1 is the word size in bits (2 to 64)
    {TrPluralNoop("too big for %1 bits", "too big for %1 bits"), true},
    // TRANSLATORS: %1 is the word size in bits: the number does not fit a signed word of that size
    {TrNoop("too big for %1-bit signed"), false},
    // TRANSLATORS: %1 is the word size in bits: the number does not fit a signed word of that size
    {TrNoop("too small for %1-bit signed"), false},
    {TrNoop("negative numbers need signed mode"), false},
    // TRANSLATORS: a pasted text of several lines (a value in several bases) whose lines are not one value
    {TrNoop("the lines name different values"), false},
    // TRANSLATORS: reasons a typed expression was refused; %1 in quotes is the text or character in question; keep the
    // names bswap and the characters in quotes
    {TrNoop("expression too long"), false},
    {TrNoop("expected a number or '%1'"), false},
    {TrNoop("expected an operator"), false},
    {TrNoop("expected '%1'"), false},
    {TrNoop("too deeply nested"), false},
    {TrNoop("empty expression"), false},
    {TrNoop("bswap needs whole bytes"), false},
    {TrNoop("unknown name '%1'"), false},
    {TrNoop("unexpected character '%1'"), false},
    {TrNoop("not a hexadecimal number: '%1'"), false},
    {TrNoop("not a decimal number: '%1'"), false},
    {TrNoop("not an octal number: '%1'"), false},
    {TrNoop("not a binary number: '%1'"), false},
    // TRANSLATORS: reasons a typed expression on the float page was refused; keep the characters in quotes
    {TrNoop("not a number: '%1'"), false},
    // TRANSLATORS: reasons a number pasted on the float page was refused
    {TrNoop("not a number"), false},
    {TrNoop("number too long"), false},
    // TRANSLATORS: a reason a bit pattern typed on the float page was refused; %1 is the format's width in bits
    // (4 to 64)
    {TrPluralNoop("not a pattern of %1 bits", "not a pattern of %1 bits"), true},
    // TRANSLATORS: reasons an input on the float page was refused
    {TrNoop("the bit is outside the format"), false},
    {TrNoop("no such format"), false},
    // TRANSLATORS: what a screen reader says of a key of the float page's bit grid after its name ("Bit 31")
    {TrNoop("sign bit"), false},
    {TrNoop("exponent bit"), false},
    {TrNoop("fraction bit"), false},
    // TRANSLATORS: the class of the float page's value, shown beside its fields
    {TrNoop("zero"), false},
    {TrNoop("subnormal"), false},
    {TrNoop("normal"), false},
    {TrNoop("infinity"), false},
    {TrNoop("quiet NaN"), false},
    {TrNoop("signaling NaN"), false},
    // TRANSLATORS: a reason a typed expression was refused (%1), with the column of the text where it went wrong
    {TrNoop("%1 (column %2)"), false},
};

}  // namespace

std::span<const DisplayedWord> DisplayedWords() { return words; }

platform::Message Words(std::string_view wording, std::string_view argument) {
    std::optional<unsigned long> count;
    for (const DisplayedWord& word : words) {
        if (word.counted && wording == word.text) {
            unsigned long n = 0;
            for (const char c : argument) {
                if (c < '0' || c > '9' || n >= 1'000'000) break;
                n = n * 10 + static_cast<unsigned long>(c - '0');
            }
            count = n;
        }
    }
    std::vector<platform::Message> arguments;
    if (!argument.empty()) arguments.push_back(platform::Message::Value(platform::FromUtf8(argument)));
    return platform::Message(platform::FromUtf8(wording), std::move(arguments), count);
}

platform::Message ExpressionErrorWords(const core::ExpressionError& error) {
    return error.wording.empty() ? platform::Message(platform::FromUtf8(error.message))
                                 : Words(error.wording, error.argument);
}

platform::Message AtColumn(platform::Message reason, std::size_t column) {
    std::vector<platform::Message> arguments;
    arguments.push_back(std::move(reason));
    arguments.push_back(platform::Message::Value(platform::FromUtf8(std::to_string(column))));
    return platform::Message(u"%1 (column %2)", std::move(arguments));
}

}  // namespace bexaro

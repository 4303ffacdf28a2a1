// Reads the tokens that the header leaves: names, numbers with a prefix or a separator, the
// symbols of more than one byte, and every error. Every error names the token's column and quotes
// what it could not read, cut and escaped so that the message stays one readable line.
#include "core/ExpressionReader.h"

#include "core/DigitReader.h"
#include "core/Utf8.h"

#include <cstddef>
#include <string>

namespace bexaro::core {
namespace {

using NumberReading = ExpressionReader::NumberReading;

constexpr char Lower(char c) noexcept { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Up to eight bytes packed into one number, the first in the low byte, letters in lower case as
// the spellings are. Words hold no NUL, so words of different lengths never pack alike.
uint64_t Pack(std::string_view bytes) noexcept {
    uint64_t packed = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        packed |= uint64_t{static_cast<unsigned char>(Lower(bytes[i]))} << (8 * i);
    }
    return packed;
}

std::string_view NotANumber(unsigned base) noexcept {
    switch (base) {
    case 2: return "not a binary number: '%1'";
    case 8: return "not an octal number: '%1'";
    case 16: return "not a hexadecimal number: '%1'";
    default: return "not a decimal number: '%1'";
    }
}

}  // namespace

std::size_t ColumnAt(std::string_view text, std::size_t offset) noexcept {
    std::size_t column = 1;
    for (const char c : text.substr(0, offset)) column += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return column;
}

bool ExpressionReader::FailQuotingWord(ExpressionToken& token, ExpressionError& error, std::string_view wording) const {
    // Words are ASCII, so each byte is one character.
    const std::string_view word = Text(token);
    error.argument.clear();
    for (const char c : word.substr(0, kMaxQuotedCharacters)) AppendEscaped(error.argument, static_cast<char32_t>(c));
    return FailWithArgument(error, ColumnAt(text_, token.start), wording);
}

// Digits of base from stop on, to the end of the word, going on from value, the value of the
// digits from digitsStart to stop. '_' and '\'' may stand only between two digits. A magnitude
// past the word is only remembered, so a bad character after it still makes the word no number.
ExpressionReader::NumberReading ExpressionReader::ReadDigits(std::size_t digitsStart, std::size_t stop, uint64_t value,
                                                             unsigned base, uint64_t& result) {
    DigitAccumulator accumulator(base, mask_, value);
    bool afterDigit = stop > digitsStart;
    bool number = true;
    std::size_t position = stop;
    for (; position < text_.size() && detail::IsWordByte(text_[position]); ++position) {
        const char c = text_[position];
        if (c == '_' || c == '\'') {
            number = number && afterDigit;
            afterDigit = false;
            continue;
        }
        const unsigned digit = detail::DigitOrSixteen(static_cast<unsigned char>(c), base);
        if (digit >= base) {
            number = false;
            continue;
        }
        accumulator.Append(digit);
        afterDigit = true;
    }
    position_ = position;
    // Also refuses an empty run, and a separator at the end.
    if (!number || !afterDigit) return NumberReading::NotANumber;
    result = accumulator.Value();
    return accumulator.TooBig() ? NumberReading::TooBig : NumberReading::Number;
}

// A word whose digits read as a number, or as one too big for the word.
bool ExpressionReader::FinishNumber(NumberReading reading, uint64_t number, ExpressionToken& token,
                                    ExpressionError& error) const {
    if (reading == NumberReading::TooBig) return FailTooBig(error, ColumnAt(text_, token.start), size_);
    token.kind = ExpressionTokenKind::Number;
    token.number = number;
    return true;
}

bool ExpressionReader::ReadNumberFrom(std::size_t digitsStart, std::size_t stop, uint64_t value, unsigned base,
                                      ExpressionToken& token, ExpressionError& error) {
    uint64_t number = 0;
    const NumberReading reading = ReadDigits(digitsStart, stop, value, base, number);
    if (reading != NumberReading::NotANumber) return FinishNumber(reading, number, token, error);
    return FailQuotingWord(token, error, NotANumber(base));
}

// A word that begins with a letter, '_' or '\'': an operator's name, a number in hex ("ff",
// "add"), or an unknown name.
bool ExpressionReader::ReadName(ExpressionToken& token, ExpressionError& error) {
    const std::size_t start = position_;
    std::size_t end = start;
    while (end < text_.size() && detail::IsWordByte(text_[end])) ++end;
    const std::size_t length = end - start;
    if (length <= detail::kMaxSpellingBytes) {
        const uint64_t packed = Pack(text_.substr(start, length));
        for (const detail::Spelling& spelling : detail::kNames) {
            if (spelling.packed == packed) {
                position_ = end;
                token.kind = ExpressionTokenKind::Operator;
                token.row = spelling.row;
                return true;
            }
        }
    }
    position_ = end;
    if (radix_ == Radix::Hexadecimal) {
        uint64_t number = 0;
        const NumberReading reading = ReadDigits(start, start, 0, 16, number);
        if (reading != NumberReading::NotANumber) return FinishNumber(reading, number, token, error);
    }
    return FailQuotingWord(token, error, "unknown name '%1'");
}

// The symbols of more than one byte, longest first, and every character that starts no token.
bool ExpressionReader::ReadSymbol(ExpressionToken& token, ExpressionError& error) {
    const std::string_view rest = text_.substr(position_);
    const uint64_t packed = Pack(rest.substr(0, detail::kMaxSpellingBytes));
    for (const detail::Spelling& spelling : detail::kSymbols) {
        // Symbols are longest first, so the first whose bytes begin the rest is the longest.
        const uint64_t mask = spelling.length == 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * spelling.length)) - 1;
        if (spelling.length > rest.size() || (packed & mask) != spelling.packed) continue;
        position_ += spelling.length;
        token.kind = ExpressionTokenKind::Operator;
        token.row = spelling.row;
        return true;
    }
    error.argument.clear();
    AppendEscaped(error.argument, Utf8CharacterAt(text_, position_));
    return FailWithArgument(error, ColumnAt(text_, token.start), "unexpected character '%1'");
}

}  // namespace bexaro::core

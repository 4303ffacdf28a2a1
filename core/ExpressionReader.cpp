// Reads an expression's tokens: white space, words (keywords, function names, numbers with or
// without a prefix) and symbols, longest first. Every error names the token's column and quotes
// what it could not read, cut and escaped so that the message stays one readable line.
#include "core/ExpressionReader.h"

#include "core/DigitReader.h"
#include "core/Utf8.h"
#include "core/WordText.h"

#include <array>
#include <optional>
#include <string>
#include <utility>

namespace bexaro::core {
namespace {

using NumberReading = ExpressionReader::NumberReading;

// A quoted name or text shows at most this many characters.
constexpr std::size_t kMaxQuotedCharacters = 32;

constexpr bool IsDecimalDigit(char c) noexcept { return c >= '0' && c <= '9'; }

constexpr char Lower(char c) noexcept { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool Fail(ExpressionError& error, std::size_t column, std::string_view message) {
    return FailWith(error, column, message);
}

bool FailTooBigForWord(ExpressionError& error, std::size_t column, WordSize size) {
    const unsigned bits = Bits(size);
    return FailWith(error, column, bits == 1 ? "too big for %1 bit" : "too big for %1 bits", std::to_string(bits));
}

// Control characters (C0, DEL and C1) would break the line or vanish, so they are spelt out.
void AppendQuotedCharacter(std::string& out, char32_t c) {
    if (c <= 0x1F || (c >= 0x7F && c <= 0x9F)) {
        constexpr std::string_view hex = "0123456789abcdef";
        out += "\\x";
        out += hex[(c >> 4) & 0xF];
        out += hex[c & 0xF];
    } else {
        AppendUtf8(out, c);
    }
}

// Words are ASCII, so each byte is one character.
void AppendQuotedWord(std::string& out, std::string_view word) {
    out += '\'';
    for (const char c : word.substr(0, kMaxQuotedCharacters)) AppendQuotedCharacter(out, static_cast<char32_t>(c));
    out += '\'';
}

std::string_view NotANumberQuoted(unsigned base) noexcept {
    switch (base) {
    case 2: return "not a binary number: '%1'";
    case 8: return "not an octal number: '%1'";
    case 16: return "not a hexadecimal number: '%1'";
    default: return "not a decimal number: '%1'";
    }
}

std::string_view NotANumber(unsigned base) noexcept {
    switch (base) {
    case 2: return "not a binary number: ";
    case 8: return "not an octal number: ";
    case 16: return "not a hexadecimal number: ";
    default: return "not a decimal number: ";
    }
}

void SetBinary(ExpressionToken& token, BinaryOperation operation, uint8_t level) noexcept {
    token.kind = ExpressionTokenKind::Operator;
    token.op = detail::BinaryOperator(operation, level);
}

void SetPrefix(ExpressionToken& token, PrefixOperation operation) noexcept {
    token.kind = ExpressionTokenKind::Operator;
    token.op = detail::PrefixOperator(operation);
}

using detail::kAddLevel;
using detail::kAndLevel;
using detail::kMultiplyLevel;
using detail::kOrLevel;
using detail::kShiftLevel;
using detail::kXorLevel;

enum class Keyword : uint8_t {
    And,
    Or,
    Xor,
    Nand,
    Nor,
    Mod,
    Shl,
    Shr,
    Sar,
    Rol,
    Ror,
    Not,
    Neg,
    Ans,
    PopCount,
    Clz,
    Ctz,
    Bswap,
    Bitrev
};

constexpr std::array<std::pair<std::string_view, Keyword>, 19> kKeywords = {{
    {"and", Keyword::And}, {"or", Keyword::Or},       {"xor", Keyword::Xor},           {"nand", Keyword::Nand},
    {"nor", Keyword::Nor}, {"mod", Keyword::Mod},     {"shl", Keyword::Shl},           {"shr", Keyword::Shr},
    {"sar", Keyword::Sar}, {"rol", Keyword::Rol},     {"ror", Keyword::Ror},           {"not", Keyword::Not},
    {"neg", Keyword::Neg}, {"ans", Keyword::Ans},     {"popcount", Keyword::PopCount}, {"clz", Keyword::Clz},
    {"ctz", Keyword::Ctz}, {"bswap", Keyword::Bswap}, {"bitrev", Keyword::Bitrev},
}};

constexpr std::size_t kLongestKeyword = 8;

// Up to eight characters packed into one number, the first in the low byte. Words hold no NUL,
// so words of different lengths never pack alike, and a keyword is found with integer compares.
constexpr uint64_t Pack(std::string_view word) noexcept {
    uint64_t packed = 0;
    for (std::size_t i = 0; i < word.size(); ++i) packed |= uint64_t{static_cast<unsigned char>(word[i])} << (8 * i);
    return packed;
}

constexpr std::array<uint64_t, kKeywords.size()> kPackedKeywords = [] {
    std::array<uint64_t, kKeywords.size()> packed{};
    for (std::size_t i = 0; i < kKeywords.size(); ++i) packed[i] = Pack(kKeywords[i].first);
    return packed;
}();

// Names are not case sensitive.
std::optional<Keyword> FindKeyword(std::string_view word) noexcept {
    if (word.size() > kLongestKeyword) return std::nullopt;
    std::array<char, kLongestKeyword> lower{};
    for (std::size_t i = 0; i < word.size(); ++i) lower[i] = Lower(word[i]);
    const uint64_t packed = Pack({lower.data(), word.size()});
    for (std::size_t i = 0; i < kPackedKeywords.size(); ++i) {
        if (kPackedKeywords[i] == packed) return kKeywords[i].second;
    }
    return std::nullopt;
}

std::optional<unsigned> PrefixBase(char letter) noexcept {
    switch (Lower(letter)) {
    case 'x': return 16;
    case 'o': return 8;
    case 'b': return 2;
    default: return std::nullopt;
    }
}

// Digits of base where '_' and '\'' may stand only between two digits; the value must be at most
// limit. A magnitude past the limit is only remembered, so a bad character after it still makes
// the word no number at all.
NumberReading ReadDigits(std::string_view digits, unsigned base, uint64_t limit, uint64_t& value) noexcept {
    DigitAccumulator accumulator(base, limit);
    bool afterDigit = false;
    for (const char c : digits) {
        if (c == '_' || c == '\'') {
            if (!afterDigit) return NumberReading::NotANumber;
            afterDigit = false;
            continue;
        }
        const std::optional<unsigned> digit = DigitValue(static_cast<char32_t>(c), base);
        if (!digit) return NumberReading::NotANumber;
        accumulator.Append(*digit);
        afterDigit = true;
    }
    // Also refuses an empty run, and a separator at the end.
    if (!afterDigit) return NumberReading::NotANumber;
    value = accumulator.Value();
    return accumulator.TooBig() ? NumberReading::TooBig : NumberReading::Number;
}

}  // namespace

bool ExpressionReader::FailTooBig(ExpressionToken& token, ExpressionError& error) const {
    return FailTooBigForWord(error, token.column, size_);
}

// Kept out of line, apart from the plain numbers that the header reads, so that they do not pay
// for setting up all this.
bool ExpressionReader::ReadAnyWord(ExpressionToken& token, ExpressionError& error) {
    const std::size_t start = position_;
    while (position_ < text_.size() && detail::IsWordByte(text_[position_])) ++position_;
    const std::string_view word = text_.substr(start, position_ - start);

    if (IsDecimalDigit(word.front())) {
        // A prefix decides the base even when nothing valid follows it: "0b" and "0b1F" are errors.
        if (word.size() >= 2 && word[0] == '0') {
            if (const std::optional<unsigned> base = PrefixBase(word[1])) {
                return ReadNumber(word, word.substr(2), *base, token, error);
            }
        }
        return ReadNumber(word, word, RadixValue(radix_), token, error);
    }

    if (const std::optional<Keyword> keyword = FindKeyword(word)) {
        const auto function = [&token](WordFunction which) {
            token.kind = ExpressionTokenKind::Function;
            token.function = which;
        };
        switch (*keyword) {
        case Keyword::And: SetBinary(token, BinaryOperation::And, kAndLevel); break;
        case Keyword::Or: SetBinary(token, BinaryOperation::Or, kOrLevel); break;
        case Keyword::Xor: SetBinary(token, BinaryOperation::Xor, kXorLevel); break;
        case Keyword::Nand: SetBinary(token, BinaryOperation::Nand, kAndLevel); break;
        case Keyword::Nor: SetBinary(token, BinaryOperation::Nor, kOrLevel); break;
        case Keyword::Mod: SetBinary(token, BinaryOperation::Modulo, kMultiplyLevel); break;
        case Keyword::Shl: SetBinary(token, BinaryOperation::ShiftLeft, kShiftLevel); break;
        case Keyword::Shr: SetBinary(token, BinaryOperation::ShiftRight, kShiftLevel); break;
        case Keyword::Sar: SetBinary(token, BinaryOperation::ShiftArithmeticRight, kShiftLevel); break;
        case Keyword::Rol: SetBinary(token, BinaryOperation::RotateLeft, kShiftLevel); break;
        case Keyword::Ror: SetBinary(token, BinaryOperation::RotateRight, kShiftLevel); break;
        case Keyword::Not: SetPrefix(token, PrefixOperation::Not); break;
        case Keyword::Neg: SetPrefix(token, PrefixOperation::Negate); break;
        case Keyword::Ans:
            token.kind = ExpressionTokenKind::Number;
            token.number = ans_;
            break;
        case Keyword::PopCount: function(WordFunction::PopCount); break;
        case Keyword::Clz: function(WordFunction::CountLeadingZeros); break;
        case Keyword::Ctz: function(WordFunction::CountTrailingZeros); break;
        case Keyword::Bswap:
            // Refused where it is written, like an unknown name, whatever its argument would be.
            if (!HasWholeBytes(size_)) return Fail(error, token.column, "bswap needs whole bytes");
            function(WordFunction::ByteSwap);
            break;
        case Keyword::Bitrev: function(WordFunction::BitReverse); break;
        }
        return true;
    }

    // In hex a word of letters can be a number: "ff", "add".
    if (radix_ == Radix::Hexadecimal) {
        uint64_t value = 0;
        const NumberReading reading = ReadDigits(word, 16, mask_, value);
        if (reading != NumberReading::NotANumber) return FinishNumber(word, 16, reading, value, token, error);
    }
    std::string quoted;
    AppendQuotedWord(quoted, word);
    return FailWith(error, token.column, "unknown name '%1'", quoted.substr(1, quoted.size() - 2));
}

bool ExpressionReader::ReadNumber(std::string_view word, std::string_view digits, unsigned base, ExpressionToken& token,
                                  ExpressionError& error) const {
    uint64_t value = 0;
    const NumberReading reading = ReadDigits(digits, base, mask_, value);
    return FinishNumber(word, base, reading, value, token, error);
}

bool ExpressionReader::FinishNumber(std::string_view word, unsigned base, NumberReading reading, uint64_t value,
                                    ExpressionToken& token, ExpressionError& error) const {
    switch (reading) {
    case NumberReading::Number:
        token.kind = ExpressionTokenKind::Number;
        token.number = value;
        return true;
    case NumberReading::NotANumber: {
        std::string quoted;
        AppendQuotedWord(quoted, word);
        return FailWith(error, token.column, NotANumberQuoted(base), quoted.substr(1, quoted.size() - 2));
    }
    case NumberReading::TooBig: return FailTooBigForWord(error, token.column, size_);
    }
    return Fail(error, token.column, NotANumber(base));
}

// The symbols of more than one character, and every character that starts no token; the
// one-character operators and the parentheses are read inline.
bool ExpressionReader::ReadSymbol(ExpressionToken& token, ExpressionError& error) {
    const std::string_view rest(text_.data() + position_, text_.size() - position_);
    std::size_t length = 2;
    switch (rest.front()) {
    case '<':
        if (!rest.starts_with("<<")) return FailWith(error, token.column, "unexpected character '%1'", "<");
        SetBinary(token, BinaryOperation::ShiftLeft, kShiftLevel);
        break;
    case '>':
        if (rest.starts_with(">>>")) {
            SetBinary(token, BinaryOperation::ShiftRight, kShiftLevel);
            length = 3;
        } else if (rest.starts_with(">>")) {
            // As in C: arithmetic on signed words, logical on unsigned ones.
            SetBinary(
                token,
                signedness_ == Signedness::Signed ? BinaryOperation::ShiftArithmeticRight : BinaryOperation::ShiftRight,
                kShiftLevel);
        } else {
            return FailWith(error, token.column, "unexpected character '%1'", ">");
        }
        break;
    default: {
        std::string quoted;
        AppendQuotedCharacter(quoted, Utf8CharacterAt(text_, position_));
        return FailWith(error, token.column, "unexpected character '%1'", quoted);
    }
    }
    position_ += length;
    return true;
}

}  // namespace bexaro::core

// Splits an expression's UTF-8 text into tokens, one at a time as the parser asks for them, so
// that the leftmost error of reading is the one reported. Knows words, numbers and symbols; how
// tokens combine is the parser's business.
//
// Only ASCII can make a token (names and numbers are ASCII words, the white space is space and
// tab), so the first character outside ASCII ends the reading with "unexpected character". Every
// column the reader reports therefore lies in an ASCII prefix of the text, where the byte offset
// + 1 is the column in code points.
//
// The common tokens (white space, a one-character operator, a plain number in the input base) are
// read inline here, in the parser's loop, as a call per token cost more than reading most of them;
// every other word and symbol, and every error, is read out of line.
#pragma once

#include "core/DigitReader.h"
#include "core/ExpressionContext.h"
#include "core/WordOperations.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace bexaro::core {

enum class ExpressionTokenKind : uint8_t { End, Number, Operator, Function, OpenParenthesis, CloseParenthesis };

// The operators of an operand's position: unary plus does nothing.
enum class PrefixOperation : uint8_t { Plus, Negate, Not };

// What an operator means between two operands (isBinary, at precedence level 1, the loosest, to
// 6) and before one (isPrefix). `-` is both; `*` only binary; `~` only prefix.
struct ExpressionOperator {
    bool isBinary = false;
    bool isPrefix = false;
    uint8_t level = 0;
    BinaryOperation binary = BinaryOperation::Add;
    PrefixOperation prefix = PrefixOperation::Plus;
};

// Only the fields of its kind are set: the reader writes no more than the parser reads.
struct ExpressionToken {
    uint64_t number = 0;  // Number: the W-bit pattern (`ans` too).
    uint32_t column = 0;
    ExpressionTokenKind kind = ExpressionTokenKind::End;
    ExpressionOperator op;                           // Operator.
    WordFunction function = WordFunction::PopCount;  // Function.
};

namespace detail {

// The precedence levels of the binary operators, loosest first.
inline constexpr uint8_t kOrLevel = 1;
inline constexpr uint8_t kXorLevel = 2;
inline constexpr uint8_t kAndLevel = 3;
inline constexpr uint8_t kShiftLevel = 4;
inline constexpr uint8_t kAddLevel = 5;
inline constexpr uint8_t kMultiplyLevel = 6;

constexpr ExpressionOperator BinaryOperator(BinaryOperation operation, uint8_t level) noexcept {
    return {true, false, level, operation, PrefixOperation::Plus};
}

constexpr ExpressionOperator PrefixOperator(PrefixOperation operation) noexcept {
    return {false, true, 0, BinaryOperation::Add, operation};
}

// What each byte means when it starts a token, so that the common tokens take one look-up.
enum class TokenStart : uint8_t { Other, Blank, Digit, Letter, Operator, OpenParenthesis, CloseParenthesis };

struct ByteMeaning {
    TokenStart start = TokenStart::Other;
    ExpressionOperator op;  // Operator: the operator the byte alone makes.
};

inline constexpr std::array<ByteMeaning, 256> kByteMeanings = [] {
    std::array<ByteMeaning, 256> meanings{};
    const auto set = [&meanings](char c, TokenStart start, ExpressionOperator op = {}) {
        meanings[static_cast<unsigned char>(c)] = {start, op};
    };
    set(' ', TokenStart::Blank);
    set('\t', TokenStart::Blank);
    for (char c = '0'; c <= '9'; ++c) set(c, TokenStart::Digit);
    for (char c = 'a'; c <= 'z'; ++c) set(c, TokenStart::Letter);
    for (char c = 'A'; c <= 'Z'; ++c) set(c, TokenStart::Letter);
    set('_', TokenStart::Letter);
    set('\'', TokenStart::Letter);
    set('+', TokenStart::Operator, {true, true, kAddLevel, BinaryOperation::Add, PrefixOperation::Plus});
    set('-', TokenStart::Operator, {true, true, kAddLevel, BinaryOperation::Subtract, PrefixOperation::Negate});
    set('*', TokenStart::Operator, BinaryOperator(BinaryOperation::Multiply, kMultiplyLevel));
    set('/', TokenStart::Operator, BinaryOperator(BinaryOperation::Divide, kMultiplyLevel));
    set('%', TokenStart::Operator, BinaryOperator(BinaryOperation::Modulo, kMultiplyLevel));
    set('&', TokenStart::Operator, BinaryOperator(BinaryOperation::And, kAndLevel));
    set('|', TokenStart::Operator, BinaryOperator(BinaryOperation::Or, kOrLevel));
    set('^', TokenStart::Operator, BinaryOperator(BinaryOperation::Xor, kXorLevel));
    set('~', TokenStart::Operator, PrefixOperator(PrefixOperation::Not));
    set('(', TokenStart::OpenParenthesis);
    set(')', TokenStart::CloseParenthesis);
    // '<' and '>' start operators of two or three characters, read out of line.
    return meanings;
}();

// Which bytes make words: ASCII letters, digits, '_' and '\''.
constexpr bool IsWordByte(char c) noexcept {
    const TokenStart start = kByteMeanings[static_cast<unsigned char>(c)].start;
    return start == TokenStart::Digit || start == TokenStart::Letter;
}

// The most digits of a base whose value always fits 64 bits: 19 decimal digits stay below
// 10^19 < 2^64, and so on.
constexpr std::size_t SafeDigits(unsigned base) noexcept {
    switch (base) {
    case 2: return 64;
    case 8: return 21;
    case 16: return 16;
    default: return 19;
    }
}

}  // namespace detail

class ExpressionReader {
public:
    // text must outlive the reader and be at most kMaxExpressionBytes long.
    ExpressionReader(std::string_view text, const ExpressionContext& context) noexcept
        : text_(text), size_(context.size), signedness_(context.signedness), radix_(context.radix),
          mask_(WordMask(context.size)), ans_(context.ans & mask_) {}

    // Reads the next token; at the end of the text, End at the text's length + 1 (and again on
    // every later call). On an error of reading, fills error and returns false.
    bool Next(ExpressionToken& token, ExpressionError& error);

    // What the digits of a word came to.
    enum class NumberReading : uint8_t { Number, NotANumber, TooBig };

private:
    // A plain number's value and where it ends; end is 0 for a word that is not one, as a plain
    // number has at least one digit. Two words, so that it comes back in registers: the end of
    // each number is on the path from one token to the next.
    struct PlainNumber {
        uint64_t value;
        std::size_t end;
    };
    template <unsigned base>
    PlainNumber ReadPlainDigits(std::size_t start) const noexcept;
    bool ReadWord(ExpressionToken& token, ExpressionError& error);
    bool ReadAnyWord(ExpressionToken& token, ExpressionError& error);
    bool ReadNumber(std::string_view word, std::string_view digits, unsigned base, ExpressionToken& token,
                    ExpressionError& error) const;
    bool FinishNumber(std::string_view word, unsigned base, NumberReading reading, uint64_t value,
                      ExpressionToken& token, ExpressionError& error) const;
    bool FailTooBig(ExpressionToken& token, ExpressionError& error) const;
    bool ReadSymbol(ExpressionToken& token, ExpressionError& error);

    std::string_view text_;
    std::size_t position_ = 0;
    WordSize size_;
    Signedness signedness_;
    Radix radix_;
    uint64_t mask_;  // The largest number of the word.
    uint64_t ans_;
};

inline bool ExpressionReader::Next(ExpressionToken& token, ExpressionError& error) {
    // Locals: stores through token could alias the members, which would then be reloaded.
    const char* const text = text_.data();
    const std::size_t size = text_.size();
    std::size_t position = position_;
    while (position < size && (text[position] == ' ' || text[position] == '\t')) ++position;
    position_ = position;
    token.column = static_cast<uint32_t>(position + 1);
    if (position == size) {
        token.kind = ExpressionTokenKind::End;
        return true;
    }
    // Tested in the order of how common they are, which a jump table would not take into account.
    const detail::ByteMeaning& meaning = detail::kByteMeanings[static_cast<unsigned char>(text[position])];
    if (meaning.start == detail::TokenStart::Digit) return ReadWord(token, error);
    if (meaning.start == detail::TokenStart::Operator) {
        token.kind = ExpressionTokenKind::Operator;
        token.op = meaning.op;
        position_ = position + 1;
        return true;
    }
    if (meaning.start == detail::TokenStart::OpenParenthesis) {
        token.kind = ExpressionTokenKind::OpenParenthesis;
        position_ = position + 1;
        return true;
    }
    if (meaning.start == detail::TokenStart::CloseParenthesis) {
        token.kind = ExpressionTokenKind::CloseParenthesis;
        position_ = position + 1;
        return true;
    }
    if (meaning.start == detail::TokenStart::Letter) return ReadAnyWord(token, error);
    return ReadSymbol(token, error);
}

namespace detail {

// Decimal digits eight bytes at a time, the first in the low byte as a little-endian load puts it.
// The bytes of the digit values, each 0 to 9, become their number in three multiplications.
constexpr uint64_t EightDigitsValue(uint64_t digitValues) noexcept {
    digitValues = digitValues * 10 + (digitValues >> 8);  // Pairs, in every other 16 bits.
    constexpr uint64_t kPairMask = 0x0000'00FF'0000'00FF;
    constexpr uint64_t kHundredAndMillion = 100 + (uint64_t{1'000'000} << 32);
    constexpr uint64_t kOneAndTenThousand = 1 + (uint64_t{10'000} << 32);
    return ((digitValues & kPairMask) * kHundredAndMillion + ((digitValues >> 16) & kPairMask) * kOneAndTenThousand) >>
           32;
}

inline constexpr std::array<uint64_t, 9> kPowersOfTen = {1,       10,        100,        1'000,      10'000,
                                                         100'000, 1'000'000, 10'000'000, 100'000'000};

// How many of the eight bytes of chunk, the first in the low byte, are decimal digits before the
// first that is not, and their number.
constexpr unsigned LeadingDecimalDigits(uint64_t chunk, uint64_t& value) noexcept {
    constexpr uint64_t kZeros = 0x3030'3030'3030'3030;
    constexpr uint64_t kLowSeven = 0x7F7F'7F7F'7F7F'7F7F;
    constexpr uint64_t kHigh = 0x8080'8080'8080'8080;
    constexpr uint64_t kSix = 0x7676'7676'7676'7676;  // 0x80 - 10 in every byte.
    const uint64_t digitValues = chunk ^ kZeros;
    // The top bit of each byte that is no digit: a byte past 9, whether or not its own top bit is
    // set. Adding to the low seven bits carries into no other byte.
    const uint64_t notDigits = (digitValues | ((digitValues & kLowSeven) + kSix)) & kHigh;
    if (notDigits == 0) {
        value = EightDigitsValue(digitValues);
        return 8;
    }
    const auto count = static_cast<unsigned>(std::countr_zero(notDigits)) / 8;
    // Shifted up, the digits take the high bytes and zeros come before them.
    value = count == 0 ? 0 : EightDigitsValue(digitValues << (64 - 8 * count));
    return count;
}

}  // namespace detail

// The digits of base from start, without a check per digit. Not a plain number when the word goes
// on with something else (a separator, a letter) or when the run is too long to be sure it stays
// below 2^64: the rules for every word read it again then.
template <unsigned base>
ExpressionReader::PlainNumber ExpressionReader::ReadPlainDigits(std::size_t start) const noexcept {
    const char* const text = text_.data();
    const std::size_t size = text_.size();
    uint64_t sum = 0;
    std::size_t position = start;
    if constexpr (base == 10 && std::endian::native == std::endian::little) {
        // Decimal numbers, the most common, eight bytes at a time: a loop that stops at the first
        // byte that is no digit mispredicts its end at almost every number, which costs more than
        // reading the number.
        for (;;) {
            const std::size_t left = size - position;
            uint64_t chunk = 0;
            if (left >= 8) {
                std::memcpy(&chunk, text + position, sizeof chunk);
            } else if (left > 0 && size >= 8) {
                // The text's last eight bytes, shifted down past those before position: the zero
                // bytes that come in are no digits.
                std::memcpy(&chunk, text + size - 8, sizeof chunk);
                chunk >>= 8 * (8 - left);
            } else {
                for (std::size_t i = 0; i < left; ++i)
                    chunk |= uint64_t{static_cast<unsigned char>(text[position + i])} << (8 * i);
            }
            uint64_t chunkValue = 0;
            const unsigned count = detail::LeadingDecimalDigits(chunk, chunkValue);
            // Past 19 digits the sum wraps, but such a run is read again anyway.
            sum = sum * detail::kPowersOfTen[count] + chunkValue;
            position += count;
            if (count < 8) break;
        }
    } else {
        for (; position < size; ++position) {
            // The plain value, not DigitValue's std::optional, which GCC would keep in memory here.
            const unsigned digit = detail::DigitOrSixteen(static_cast<unsigned char>(text[position]), base);
            if (digit >= base) break;
            // A base known when compiling multiplies by shifts and adds, not by a multiplication.
            sum = sum * base + digit;
        }
    }
    const bool plain =
        (position == size || !detail::IsWordByte(text[position])) && position - start <= detail::SafeDigits(base);
    return {sum, plain ? position : 0};
}

inline bool ExpressionReader::ReadWord(ExpressionToken& token, ExpressionError& error) {
    const std::size_t start = position_;
    const char* const text = text_.data();
    const std::size_t size = text_.size();
    // Most words are plain numbers in the input base, read in one pass; a prefix, and anything
    // ReadPlainDigits leaves, is read by the rules for every word.
    if (text[start] == '0' && start + 1 < size) {
        const char second = static_cast<char>(text[start + 1] | 0x20);
        if (second == 'x' || second == 'o' || second == 'b') return ReadAnyWord(token, error);
    }
    PlainNumber number{0, 0};
    switch (radix_) {
    case Radix::Hexadecimal: number = ReadPlainDigits<16>(start); break;
    case Radix::Decimal: number = ReadPlainDigits<10>(start); break;
    case Radix::Octal: number = ReadPlainDigits<8>(start); break;
    case Radix::Binary: number = ReadPlainDigits<2>(start); break;
    }
    if (number.end == 0) return ReadAnyWord(token, error);
    position_ = number.end;
    if (number.value > mask_) return FailTooBig(token, error);
    token.kind = ExpressionTokenKind::Number;
    token.number = number.value;
    return true;
}

}  // namespace bexaro::core

// Splits an expression's UTF-8 text into tokens, one at a time as the parser asks for them, so
// that the leftmost error of reading is the one reported. A token is a span of the text (from
// its start to where the reader then stands) with its kind: a number (with its value, read in the word), an operator of
// core/Operators.h (with its row), a parenthesis, the end. What an operator means (`>>` by signedness, `ans`, whether
// `bswap` can be done) is the parser's business.
//
// Names, numbers and white space are ASCII; the only characters beyond ASCII that make a token
// are the operators' symbols (−, ×, ÷). Tokens say where they are in bytes; the column in
// characters that an error names is counted only when there is an error (ColumnAt).
//
// The common tokens (white space, a one-character operator, a plain number in the input base) are
// read inline here, in the parser's loop, as a call per token cost more than reading most of them.
// Every number is read in one pass: the fast loop of plain digits hands what it has read to the
// loop that knows separators, prefixes and errors, which goes on from where it stopped.
#pragma once

#include "core/DigitReader.h"
#include "core/ExpressionContext.h"
#include "core/ExpressionErrorText.h"
#include "core/Operators.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string_view>
#include <utility>

namespace bexaro::core {

enum class ExpressionTokenKind : uint8_t { End, Number, Operator, OpenParenthesis, CloseParenthesis };

// Only the fields of its kind are set besides the span: the reader writes no more than the parser
// reads.
struct ExpressionToken {
    uint64_t number = 0;  // Number: the W-bit pattern.
    uint32_t start = 0;   // Where it starts, in bytes of the text; it ends where the reader stands.
    ExpressionTokenKind kind = ExpressionTokenKind::End;
    uint8_t row = 0;  // Operator: its row of kOperators.
};

namespace detail {

// What each byte means when it starts a token, so that the common tokens take one look-up.
enum class TokenStart : uint8_t {
    Other,
    Blank,
    Digit,
    Letter,
    Operator,  // The whole of a one-byte operator.
    OpenParenthesis,
    CloseParenthesis,
    Symbol  // The first byte of a longer symbol (`<<`, `×`), read out of line.
};

struct ByteMeaning {
    TokenStart start = TokenStart::Other;
    uint8_t row = 0;  // Operator: its row of kOperators.
};

constexpr bool IsWordCharacter(char16_t c) noexcept {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_' || c == u'\'';
}

// An operator's spelling as expressions read it: its UTF-8 bytes packed into one number, the first
// in the low byte (letters in lower case, as names are not case sensitive), and their count.
struct Spelling {
    uint64_t packed = 0;
    uint8_t length = 0;
    uint8_t row = 0;
    bool isName = false;  // Made of word characters: read as a whole word, not as a symbol.
};

inline constexpr std::size_t kMaxSpellingBytes = 8;

constexpr Spelling SpellingOf(std::u16string_view text, std::size_t row) {
    Spelling spelling;
    spelling.row = static_cast<uint8_t>(row);
    spelling.isName = IsWordCharacter(text.front());
    const auto put = [&spelling](unsigned byte) {
        if (spelling.length == kMaxSpellingBytes) throw "a spelling longer than eight bytes";
        spelling.packed |= uint64_t{byte & 0xFF} << (8 * spelling.length++);
    };
    for (const char16_t c : text) {
        if (c < 0x80) {
            put(c >= u'A' && c <= u'Z' ? c - u'A' + u'a' : c);
        } else if (c < 0x800) {
            put(0xC0 | (c >> 6));
            put(0x80 | (c & 0x3F));
        } else {
            put(0xE0 | (c >> 12));
            put(0x80 | ((c >> 6) & 0x3F));
            put(0x80 | (c & 0x3F));
        }
    }
    return spelling;
}

constexpr std::size_t CountSpellings() {
    std::size_t count = 0;
    for (const Operator& op : kOperators) {
        for (const std::u16string_view text : {op.symbol, op.spelling, op.otherSpelling})
            count += text.empty() ? 0u : 1u;
    }
    return count;
}

// Every spelling of every operator, the symbols longest first so that the first that matches is
// the longest (`>>>` before `>>`).
inline constexpr auto kSpellings = [] {
    std::array<Spelling, CountSpellings()> spellings{};
    std::size_t count = 0;
    for (std::size_t row = 0; row < kOperators.size(); ++row) {
        for (const std::u16string_view text :
             {kOperators[row].symbol, kOperators[row].spelling, kOperators[row].otherSpelling}) {
            if (!text.empty()) spellings[count++] = SpellingOf(text, row);
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        for (std::size_t j = i + 1; j < count; ++j) {
            if (spellings[j].length > spellings[i].length) std::swap(spellings[i], spellings[j]);
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        for (std::size_t j = i + 1; j < count; ++j) {
            if (spellings[i].packed == spellings[j].packed) throw "two operators spelt alike";
        }
    }
    return spellings;
}();

// The spellings of one sort, names or symbols, apart: each reader looks only through its own.
template <bool names>
constexpr auto SpellingsOfSort() {
    constexpr std::size_t count = [] {
        std::size_t n = 0;
        for (const Spelling& spelling : kSpellings) n += spelling.isName == names ? 1u : 0u;
        return n;
    }();
    std::array<Spelling, count> sorted{};
    std::size_t next = 0;
    for (const Spelling& spelling : kSpellings) {
        if (spelling.isName == names) sorted[next++] = spelling;
    }
    return sorted;
}

inline constexpr auto kNames = SpellingsOfSort<true>();
inline constexpr auto kSymbols = SpellingsOfSort<false>();

inline constexpr std::array<ByteMeaning, 256> kByteMeanings = [] {
    std::array<ByteMeaning, 256> meanings{};
    const auto set = [&meanings](unsigned char c, TokenStart start, uint8_t row = 0) { meanings[c] = {start, row}; };
    set(' ', TokenStart::Blank);
    set('\t', TokenStart::Blank);
    for (unsigned char c = '0'; c <= '9'; ++c) set(c, TokenStart::Digit);
    for (unsigned char c = 'a'; c <= 'z'; ++c) set(c, TokenStart::Letter);
    for (unsigned char c = 'A'; c <= 'Z'; ++c) set(c, TokenStart::Letter);
    set('_', TokenStart::Letter);
    set('\'', TokenStart::Letter);
    set('(', TokenStart::OpenParenthesis);
    set(')', TokenStart::CloseParenthesis);
    for (const Spelling& spelling : kSymbols) {
        const auto first = static_cast<unsigned char>(spelling.packed & 0xFF);
        // A byte that begins a longer symbol is read out of line, where the longest match wins.
        if (spelling.length > 1) {
            set(first, TokenStart::Symbol);
        } else if (meanings[first].start != TokenStart::Symbol) {
            set(first, TokenStart::Operator, spelling.row);
        }
    }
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

// The 1-based column, in characters, of the byte at offset, which starts a token or is the text's
// end. What comes before it has been read as tokens, so it is valid UTF-8: its characters are its
// bytes that do not continue one.
std::size_t ColumnAt(std::string_view text, std::size_t offset) noexcept;

class ExpressionReader {
public:
    // text must outlive the reader and be at most kMaxExpressionBytes long.
    ExpressionReader(std::string_view text, const ExpressionContext& context) noexcept
        : text_(text), size_(context.size), radix_(context.radix), mask_(WordMask(context.size)) {}

    // Reads the next token; at the end of the text, End at the text's length + 1 (and again on
    // every later call). On an error of reading, fills error and returns false.
    [[gnu::always_inline]] bool Next(ExpressionToken& token, ExpressionError& error);

    // The text of the token just read, until the next is read.
    std::string_view Text(const ExpressionToken& token) const noexcept {
        return text_.substr(token.start, position_ - token.start);
    }

    // What the digits of a word came to.
    enum class NumberReading : uint8_t { Number, NotANumber, TooBig };

private:
    // Digits read so far: their value and where they stopped. Two words, so that it comes back
    // in registers: the end of each number is on the path from one token to the next.
    struct Digits {
        uint64_t value;
        std::size_t end;
    };
    template <unsigned base>
    Digits ReadPlainDigits(std::size_t start) const noexcept;
    // Inlined in the parser's loop, where a call per number cost more than reading most of them.
    [[gnu::always_inline]] bool ReadNumber(ExpressionToken& token, ExpressionError& error);
    template <unsigned base>
    [[gnu::always_inline]] bool ReadNumberIn(std::size_t start, ExpressionToken& token, ExpressionError& error);
    bool ReadNumberFrom(std::size_t digitsStart, std::size_t stop, uint64_t value, unsigned base,
                        ExpressionToken& token, ExpressionError& error);
    NumberReading ReadDigits(std::size_t digitsStart, std::size_t stop, uint64_t value, unsigned base,
                             uint64_t& result);
    bool FinishNumber(NumberReading reading, uint64_t number, ExpressionToken& token, ExpressionError& error) const;
    bool ReadName(ExpressionToken& token, ExpressionError& error);
    bool ReadSymbol(ExpressionToken& token, ExpressionError& error);
    bool FailQuotingWord(ExpressionToken& token, ExpressionError& error, std::string_view wording) const;

    std::string_view text_;
    std::size_t position_ = 0;
    WordSize size_;
    Radix radix_;
    uint64_t mask_;  // The largest number of the word.
};

inline bool ExpressionReader::Next(ExpressionToken& token, ExpressionError& error) {
    // Locals: stores through token could alias the members, which would then be reloaded.
    const char* const text = text_.data();
    const std::size_t size = text_.size();
    std::size_t position = position_;
    while (position < size && (text[position] == ' ' || text[position] == '\t')) ++position;
    position_ = position;
    token.start = static_cast<uint32_t>(position);
    if (position == size) {
        token.kind = ExpressionTokenKind::End;
        return true;
    }
    // Tested in the order of how common they are, which a jump table would not take into account.
    const detail::ByteMeaning meaning = detail::kByteMeanings[static_cast<unsigned char>(text[position])];
    if (meaning.start == detail::TokenStart::Digit) return ReadNumber(token, error);
    if (meaning.start == detail::TokenStart::Operator) {
        token.kind = ExpressionTokenKind::Operator;
        token.row = meaning.row;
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
    if (meaning.start == detail::TokenStart::Letter) return ReadName(token, error);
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

// The digits of base from start, without a check per digit, up to the first byte that is no digit
// of base. Past SafeDigits(base) digits the value may have wrapped; the caller knows by the count.
template <unsigned base>
ExpressionReader::Digits ExpressionReader::ReadPlainDigits(std::size_t start) const noexcept {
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
    return {sum, position};
}

// A word that begins with a digit. Most are plain numbers in the input base, read by the fast
// loop alone; the rest go on where it stopped.
inline bool ExpressionReader::ReadNumber(ExpressionToken& token, ExpressionError& error) {
    const std::size_t start = position_;
    const char* const text = text_.data();
    const std::size_t size = text_.size();
    if (text[start] == '0' && start + 1 < size) {
        // A prefix decides the base even when nothing valid follows it: "0b" and "0b1F" are errors.
        const char second = static_cast<char>(text[start + 1] | 0x20);
        if (second == 'x') return ReadNumberFrom(start + 2, start + 2, 0, 16, token, error);
        if (second == 'o') return ReadNumberFrom(start + 2, start + 2, 0, 8, token, error);
        if (second == 'b') return ReadNumberFrom(start + 2, start + 2, 0, 2, token, error);
    }
    switch (radix_) {
    case Radix::Hexadecimal: return ReadNumberIn<16>(start, token, error);
    case Radix::Decimal: break;
    case Radix::Octal: return ReadNumberIn<8>(start, token, error);
    case Radix::Binary: return ReadNumberIn<2>(start, token, error);
    }
    return ReadNumberIn<10>(start, token, error);
}

// A number in the input base from start, its base known when compiling.
template <unsigned base>
inline bool ExpressionReader::ReadNumberIn(std::size_t start, ExpressionToken& token, ExpressionError& error) {
    const Digits digits = ReadPlainDigits<base>(start);
    const bool safe = digits.end - start <= detail::SafeDigits(base);
    if (!safe || (digits.end < text_.size() && detail::IsWordByte(text_[digits.end]))) {
        // A separator, a letter, or a run too long to be sure it did not wrap: a long run is summed
        // again from its first digit, with the checks that never wrap.
        return safe ? ReadNumberFrom(start, digits.end, digits.value, base, token, error)
                    : ReadNumberFrom(start, start, 0, base, token, error);
    }
    position_ = digits.end;
    if (digits.value > mask_) return FailTooBig(error, ColumnAt(text_, start), size_);
    token.kind = ExpressionTokenKind::Number;
    token.number = digits.value;
    return true;
}

}  // namespace bexaro::core

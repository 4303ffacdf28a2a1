// Words, numbers and symbols of float expressions. A number is whatever run of characters could
// belong to one (so that "1.5x" is one token that is no number, not a number and a name), read
// whole by the float reader; every error names the token's column and quotes what it could not
// read, cut and escaped so that the message stays one readable line.
#include "core/FloatExpressionReader.h"

#include "core/ExpressionErrorText.h"
#include "core/ExpressionReader.h"
#include "core/FloatMachineDouble.h"
#include "core/FloatQuickDecimal.h"
#include "core/FloatReader.h"
#include "core/FloatRounding.h"
#include "core/Utf8.h"

#include <array>
#include <optional>
#include <utility>

namespace bexaro::core {
namespace {

constexpr bool IsLetter(char c) noexcept { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
constexpr bool IsDigit(char c) noexcept { return c >= '0' && c <= '9'; }
constexpr bool IsWordCharacter(char c) noexcept { return IsLetter(c) || IsDigit(c) || c == '_' || c == '\''; }
constexpr char Lower(char c) noexcept { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

using Function = FloatExpressionFunction;

constexpr std::array<std::pair<std::string_view, Function>, 6> kFunctions{{
    {"sqrt", Function::SquareRoot},
    {"abs", Function::Absolute},
    {"rint", Function::RoundToIntegral},
    {"nextup", Function::NextUp},
    {"nextdown", Function::NextDown},
    {"fma", Function::FusedMultiplyAdd},
}};

constexpr std::array<std::string_view, 4> kConstants{"inf", "infinity", "nan", "snan"};

// The longest name worth comparing: "infinity", "nextdown", "e11m52".
constexpr std::size_t kLongestName = 8;

// The history's symbols, read as the ASCII ones.
constexpr std::string_view kMinusSign = "\u2212";
constexpr std::string_view kMultiplicationSign = "\u00D7";
constexpr std::string_view kDivisionSign = "\u00F7";

}  // namespace

std::size_t FloatExpressionReader::Column(std::size_t offset) const noexcept { return ColumnAt(text_, offset); }

bool FloatExpressionReader::Next(FloatToken& token, ExpressionError& error) {
    while (position_ < text_.size() && (text_[position_] == ' ' || text_[position_] == '\t')) ++position_;
    token.start = static_cast<uint32_t>(position_);
    if (position_ == text_.size()) {
        token.kind = FloatTokenKind::End;
        return true;
    }
    const char c = text_[position_];
    if (IsDigit(c) || c == '.') return ReadNumber(token, error);
    if (IsWordCharacter(c)) return ReadName(token, error);
    const auto single = [&](FloatTokenKind kind) {
        token.kind = kind;
        ++position_;
        return true;
    };
    switch (c) {
    case '+': return single(FloatTokenKind::Plus);
    case '-': return single(FloatTokenKind::Minus);
    case '*': return single(FloatTokenKind::Times);
    case '/': return single(FloatTokenKind::Divide);
    case '(': return single(FloatTokenKind::OpenParenthesis);
    case ')': return single(FloatTokenKind::CloseParenthesis);
    case ',': return single(FloatTokenKind::Comma);
    default: return ReadSymbol(token, error);
    }
}

bool FloatExpressionReader::FailQuoting(const FloatToken& token, ExpressionError& error,
                                        std::string_view wording) const {
    // Numbers and names are ASCII, so each byte is one character.
    const std::string_view word = text_.substr(token.start, position_ - token.start);
    error.argument.clear();
    for (const char c : word.substr(0, kMaxQuotedCharacters)) AppendEscaped(error.argument, static_cast<char32_t>(c));
    return FailWithArgument(error, Column(token.start), wording);
}

// Runs over letters, digits, '.', '_', '\'' and a sign right after a decimal number's `e` or a
// hex number's `p`, which begins its exponent; `e` is a digit in hex, so "0x1e+2" is a sum.
bool FloatExpressionReader::ReadNumber(FloatToken& token, ExpressionError& error) {
    const std::size_t start = position_;
    // Most numbers are plain decimals, read as they are scanned; the token ends with them unless
    // a letter, a digit or a point runs on.
    std::size_t quickEnd = start;
    if (const std::optional<QuickDecimal> quick = ScanQuickDecimal(text_, start, quickEnd);
        quick && (quickEnd == text_.size() || !(IsWordCharacter(text_[quickEnd]) || text_[quickEnd] == '.'))) {
        std::optional<FloatResult> rounded;
        if (nearestDouble_) rounded = MachineDecimal(quick->significand, quick->scale);
        if (!rounded) {
            const std::optional<ExactValue> exact = QuickDecimalValue(*quick);
            if (exact && nearestDouble_) rounded = RoundToNormalDouble(*exact);
            if (exact && !rounded) rounded = Round(format_, mode_, *exact);
        }
        if (rounded) {
            position_ = quickEnd;
            token.kind = FloatTokenKind::Number;
            token.value = *rounded;
            return true;
        }
    }
    const bool hex = text_.size() - start >= 2 && text_[start] == '0' && Lower(text_[start + 1]) == 'x';
    const char exponentMark = hex ? 'p' : 'e';
    std::size_t end = start;
    for (; end < text_.size(); ++end) {
        const char c = text_[end];
        if (IsWordCharacter(c) || c == '.') continue;
        if ((c == '+' || c == '-') && Lower(text_[end - 1]) == exponentMark) continue;
        break;
    }
    position_ = end;
    const FloatReading reading = ReadFloat(text_.substr(start, end - start), format_, mode_);
    switch (reading.error) {
    case FloatReadError::None: break;
    case FloatReadError::NotANumber: return FailQuoting(token, error, "not a number: '%1'");
    case FloatReadError::TooLong: return FailWith(error, Column(start), "number too long");
    }
    token.kind = FloatTokenKind::Number;
    token.value = reading.result;
    return true;
}

// A word that begins with a letter, '_' or '\'': a constant, `ans`, a function, a format token
// or an unknown name.
bool FloatExpressionReader::ReadName(FloatToken& token, ExpressionError& error) {
    const std::size_t start = position_;
    std::size_t end = start;
    while (end < text_.size() && IsWordCharacter(text_[end])) ++end;
    position_ = end;
    if (end - start <= kLongestName) {
        std::array<char, kLongestName> buffer{};
        for (std::size_t i = start; i < end; ++i) buffer[i - start] = Lower(text_[i]);
        const std::string_view name(buffer.data(), end - start);
        for (const std::string_view constant : kConstants) {
            if (name == constant) {
                token.kind = FloatTokenKind::Number;
                token.value = ReadFloat(name, format_, mode_).result;
                return true;
            }
        }
        if (name == "ans") {
            token.kind = FloatTokenKind::Ans;
            return true;
        }
        for (const auto& [spelling, function] : kFunctions) {
            if (name == spelling) {
                token.kind = FloatTokenKind::Function;
                token.function = function;
                return true;
            }
        }
        if (const std::optional<FloatFormat> format = ParseFloatFormat(name)) {
            token.kind = FloatTokenKind::Function;
            token.function = Function::ToFormat;
            token.format = *format;
            return true;
        }
    }
    return FailQuoting(token, error, "unknown name '%1'");
}

// The history's symbols, and every character that starts no token.
bool FloatExpressionReader::ReadSymbol(FloatToken& token, ExpressionError& error) {
    const std::string_view rest = text_.substr(position_);
    const auto symbol = [&](std::string_view spelling, FloatTokenKind kind) {
        if (!rest.starts_with(spelling)) return false;
        token.kind = kind;
        position_ += spelling.size();
        return true;
    };
    if (symbol(kMinusSign, FloatTokenKind::Minus) || symbol(kMultiplicationSign, FloatTokenKind::Times) ||
        symbol(kDivisionSign, FloatTokenKind::Divide)) {
        return true;
    }
    error.argument.clear();
    AppendEscaped(error.argument, Utf8CharacterAt(text_, position_));
    return FailWithArgument(error, Column(token.start), "unexpected character '%1'");
}

}  // namespace bexaro::core

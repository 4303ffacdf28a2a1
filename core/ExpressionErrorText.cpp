// The invisible characters are those that print as nothing or as a plain space in a terminal or
// a label, the format characters among them, which could make one message look like another.
#include "core/ExpressionErrorText.h"

#include "core/Utf8.h"

#include <array>
#include <utility>

namespace bexaro::core {
namespace {

constexpr std::string_view kPlaceholder = "%1";

// Both ends of a range belong to it, and a single character is written as a range of one.
constexpr std::array<std::pair<char32_t, char32_t>, 24> kInvisibleRanges = {{
    {0x00A0, 0x00A0},   {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},
    {0x070F, 0x070F},   {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x1680, 0x1680},   {0x180E, 0x180E},
    {0x2000, 0x200F},   {0x2028, 0x202F},   {0x205F, 0x2064},   {0x2066, 0x206F},   {0x3000, 0x3000},
    {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD}, {0x13430, 0x13438},
    {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001}, {0xE0020, 0xE007F},
}};

// Masks to the low four bits, so callers can pass a shifted character without trimming it first.
constexpr char HexDigit(unsigned value) noexcept { return "0123456789abcdef"[value & 0xF]; }

}  // namespace

bool IsInvisibleCharacter(char32_t c) noexcept {
    // The table starts at U+00A0, so ASCII text skips the search. A range added below that would
    // never be reached unless this bound moved too.
    if (c < 0xA0) return false;
    for (const auto& [first, last] : kInvisibleRanges) {
        if (c >= first && c <= last) return true;
    }
    return false;
}

void AppendEscaped(std::string& out, char32_t c) {
    // Control characters end at 0x9F, so two hex digits are enough: 0x1B becomes \x1b.
    if (c <= 0x1F || (c >= 0x7F && c <= 0x9F)) {
        out += "\\x";
        out += HexDigit(c >> 4);
        out += HexDigit(c);
    } else if (IsInvisibleCharacter(c)) {
        out += "\\u{";
        int shift = 20;
        while (shift > 0 && ((c >> shift) & 0xF) == 0) shift -= 4;
        for (; shift >= 0; shift -= 4) out += HexDigit(c >> shift);
        out += '}';
    } else {
        AppendUtf8(out, c);
    }
}

// Returns false so that a caller can fail and return in one statement. The message is a copy, but
// error.wording only refers to the text passed in, which must therefore outlive the error; string
// literals do.
bool FailWith(ExpressionError& error, std::size_t column, std::string_view wording) {
    error.message.assign(wording);
    error.column = column;
    error.wording = wording;
    error.argument.clear();
    return false;
}

// The caller fills error.argument first, already escaped, and wording must contain "%1". With the
// argument ")" the wording "expected '%1'" becomes "expected ')'".
bool FailWithArgument(ExpressionError& error, std::size_t column, std::string_view wording) {
    const std::size_t at = wording.find(kPlaceholder);
    error.message.assign(wording.substr(0, at));
    error.message += error.argument;
    error.message += wording.substr(at + kPlaceholder.size());
    error.column = column;
    error.wording = wording;
    return false;
}

bool FailExpecting(ExpressionError& error, std::size_t column, char what) {
    error.argument.assign(1, what);
    return FailWithArgument(error, column, "expected '%1'");
}

bool FailExpectedOperand(ExpressionError& error, std::size_t column) {
    error.argument.assign(1, '(');
    return FailWithArgument(error, column, "expected a number or '%1'");
}

bool FailTooBig(ExpressionError& error, std::size_t column, WordSize size) {
    error.argument.clear();
    const unsigned bits = Bits(size);
    // At most two digits: a word has 1 to 64 bits.
    if (bits >= 10) error.argument += static_cast<char>('0' + bits / 10);
    error.argument += static_cast<char>('0' + bits % 10);
    // The singular is a separate complete wording, so a host can translate each form as a whole.
    return FailWithArgument(error, column, bits == 1 ? "too big for %1 bit" : "too big for %1 bits");
}

}  // namespace bexaro::core

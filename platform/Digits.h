#pragma once
// The value of a digit character, for the platform's readers of digits: the
// digit keys' automation ids and the numbers that grouping spaces out. The
// platform does not see the calculator's core, which reads its numbers with
// its own; this is the one copy on this side.

namespace bexaro::platform {

// 0-9 for '0'-'9' and 10-35 for a letter in either case, when below radix
// (2 to 36); -1 for any other character.
constexpr int DigitValue(char16_t c, unsigned radix) {
    int value = -1;
    if (c >= u'0' && c <= u'9') {
        value = c - u'0';
    } else if ((c | 0x20) >= u'a' && (c | 0x20) <= u'z') {
        value = (c | 0x20) - u'a' + 10;
    }
    return value >= 0 && static_cast<unsigned>(value) < radix ? value : -1;
}

}  // namespace bexaro::platform

#pragma once
// Spacing out the digits of numbers in a text, so that long values read at a
// glance: hexadecimal and binary in fours, octal and decimal in threes, counted
// from each number's last digit. Hosts apply it only when they draw, and only
// while the user wants it; pages, traces, copies and saved state never see it.

#include "platform/String.h"

#include <string_view>

namespace bexaro::platform {

class FrameworkElement;
class Page;

// How many digits make a group in that radix: 4 for 2 and 16, 3 for 8 and 10,
// 0 (no grouping) for anything else.
unsigned DigitGroupSize(unsigned radix);

// The text with a separator between the groups of each number in it. A number
// is a word of letters and digits made only of digits of the radix, or a
// prefixed word ("0x1F", "0b101", "0o17", either case), whose digits group by
// the prefix's radix whatever the text's. Every other character, a sign or a
// word such as "AND" among them, stays as it is; radix 0 leaves the text alone.
// groupSize, when not 0, takes the place of the radix's own for the numbers in
// the text's radix: a host short of room groups bits in bytes.
String GroupDigits(std::u16string_view text, unsigned radix, char16_t separator = u' ', unsigned groupSize = 0);

// The radix an element's text is written in, as its page states it
// (Page::ValueRadix; never read from what a label says, which a catalogue may
// have translated); 0 for a text that is no number.
unsigned DigitRadixOf(const FrameworkElement& element, const Page& page);

// Whether the user wants digits grouped in a host (on until they say
// otherwise), kept in the host's own section of the settings, by the host's
// name ("Terminal"). Files of the first version kept one choice for every
// host, which a host follows until it has one of its own. Only hosts in front
// of a person ask; key scripts never do.
bool DigitGroupingWanted(std::u16string_view host);
void DigitGroupingWanted(std::u16string_view host, bool wanted);

}  // namespace bexaro::platform

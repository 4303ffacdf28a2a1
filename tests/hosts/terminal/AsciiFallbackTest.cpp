// The ASCII the terminal draws for each character where the locale is not UTF-8:
// the signs of the keys, the host's own marks and lines, and never a "?".

#include "hosts/terminal/AsciiFallback.h"

#include <gtest/gtest.h>

#include <string>

namespace bexaro::hosts::terminal {
namespace {

TEST(AsciiFallback, StandsInForWhatTheTerminalDraws) {
    struct Case {
        char32_t codePoint;
        std::string_view want;
    };
    const Case cases[] = {
        // The keys' captions.
        {U'⌫', "BS"},
        {U'×', "*"},
        {U'÷', "/"},
        {U'−', "-"},
        // The cut mark, a list's more-marks, box lines.
        {U'…', "..."},
        {U'↑', "^"},
        {U'↓', "v"},
        {U'←', "<-"},
        {U'→', "->"},
        {U'─', "-"},
        {U'│', "|"},
        {U'┌', "+"},
        {U'┘', "+"},
        {U'┼', "+"},
        {U'═', "-"},
        {U'║', "|"},
        // Letters keep their letter, marks on them vanish, spaces stay spaces.
        {U'é', "e"},
        {U'Ä', "A"},
        {U'ß', "ss"},
        {U'\u0301', ""},
        {U'\u200B', ""},
        {U'\u00A0', " "},
        {U'\u202F', " "},
        {U'\u3000', " "},
        // Full-width ASCII, as Japanese text writes it.
        {U'Ｆ', "F"},
        {U'１', "1"},
        // ASCII stands for itself; control characters draw as spaces.
        {U'a', "a"},
        {U'~', "~"},
        {U'?', "?"},
        {U'\t', " "},
        {U'\x7F', " "},
        // Anything else is one generic mark.
        {U'計', "#"},
        {U'\U0001F600', "#"},
        {U'\uFFFD', "#"},
        {U'\xD800', "#"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "U+" << std::hex << static_cast<unsigned>(c.codePoint));
        EXPECT_EQ(AsciiFallback(c.codePoint), c.want);
    }
}

// A terminal that shows "?" for what it cannot draw looks broken: only the
// inverted and the full-width question marks may stand as one.
TEST(AsciiFallback, EveryCharacterBecomesPrintableAsciiAndNoneAQuestionMark) {
    std::size_t questions = 0;
    for (char32_t c = 0x80; c <= 0x10FFFF; ++c) {
        const std::string_view ascii = AsciiFallback(c);
        for (const char byte : ascii) {
            if (byte < 0x20 || byte > 0x7E) {
                ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned>(c) << " stands as a byte not printable";
                return;
            }
        }
        if (ascii.find('?') != std::string_view::npos) {
            EXPECT_TRUE(c == U'¿' || c == U'？') << "U+" << std::hex << static_cast<unsigned>(c);
            ++questions;
        }
    }
    EXPECT_EQ(questions, 2u);
}

}  // namespace
}  // namespace bexaro::hosts::terminal

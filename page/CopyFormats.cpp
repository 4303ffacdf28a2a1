/*
 * Writes one word out as four copyable texts: core::FormatWord supplies the digits for each single
 * base, the prefix is put in front here, and core::FormatAllBases builds the combined text.
 */
#include "page/CopyFormats.h"

#include "core/WordText.h"
#include "platform/Translation.h"

namespace bexaro {

using core::Radix;

std::vector<platform::CopyFormat> WordCopyFormats(uint64_t pattern, core::WordSize size, core::Signedness signedness) {
    const auto text = [&](Radix radix) { return core::FormatWord(pattern, size, signedness, radix); };
    const std::u16string hex = u"0x" + text(Radix::Hexadecimal);
    const std::u16string oct = u"0o" + text(Radix::Octal);
    const std::u16string bin = u"0b" + text(Radix::Binary);
    const auto label = [](const char* words) { return platform::FromUtf8(words); };
    // The last field is the base the text's digits are in, and 0 for the entry that mixes several
    // bases.
    return {
        {u"x", label(platform::TrNoop("Hex (0x…)")), hex, 16},
        {u"b", label(platform::TrNoop("Binary (0b…)")), bin, 2},
        {u"o", label(platform::TrNoop("Octal (0o…)")), oct, 8},
        {u"a", label(platform::TrNoop("All four bases")), core::FormatAllBases(pattern, size, signedness), 0},
    };
}

}  // namespace bexaro

#include "page/BasicPageCopy.h"

#include "core/DigitReader.h"
#include "core/NumberBase.h"
#include "core/Radix.h"
#include "page/CopyFormats.h"
#include "platform/DigitGrouping.h"
#include "platform/TextBlock.h"

#include <optional>

namespace bexaro {
namespace {

std::optional<core::NumberBase> BaseOfRadix(unsigned radix) {
    switch (radix) {
    case 10: return core::NumberBase::Decimal;
    case 16: return core::NumberBase::Hexadecimal;
    case 2: return core::NumberBase::Binary;
    default: return std::nullopt;
    }
}

// Whether the text is a number in the radix: digits, after a minus sign in decimal.
bool IsNumber(std::u16string_view text, unsigned radix) {
    if (radix == 10 && text.starts_with(u'-')) text.remove_prefix(1);
    if (text.empty()) return false;
    for (const char16_t c : text) {
        if (!core::DigitValue(c, radix)) return false;
    }
    return true;
}

}  // namespace

std::vector<platform::CopyFormat> BasicPageCopyFormats(const platform::Page& page) {
    // The display's markup names the label of its base, which the grouping of its digits follows too.
    const auto display = page.FindName<platform::TextBlock>(u"txtOutput");
    if (!display) return {};
    const unsigned radix = platform::DigitRadixOf(*display, page);
    const auto base = BaseOfRadix(radix);
    if (!base || !IsNumber(display->Text(), radix)) return {};
    const int32_t value = core::Parse(display->Text(), *base);
    return WordCopyFormats(static_cast<uint32_t>(value), core::WordSize::Bits32, core::Signedness::Signed);
}

}  // namespace bexaro

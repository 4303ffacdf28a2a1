#include "hosts/terminal/TerminalLook.h"

#include "hosts/terminal/TextFit.h"
#include "platform/Button.h"
#include "platform/TextBlock.h"
#include "platform/TextBox.h"
#include "platform/Translation.h"

#include <algorithm>
#include <string>

namespace bexaro::hosts::terminal {

using namespace platform;
namespace {

constexpr int boxBorders = 2;
constexpr int boxHeight = 3;
// Neither a caption nor a bare text asks for more than this; longer ones are cut.
constexpr int widestText = 64;
// A boxed text grows with its text up to this width, then shows its end.
constexpr int boxedTextWidth = 16;

}  // namespace

int NumberBoxColumns(const NumberBox& box) {
    const auto digits = [](int64_t n) { return static_cast<int>(std::to_string(n).size()); };
    return std::max(digits(box.Minimum()), digits(box.Maximum())) + 2;
}

bool IsBoxed(const TextBlock& text) { return text.FontSize() >= boxedFontSize; }

CellSize MeasureLeafForTerminal(const FrameworkElement& element) {
    // Measured as shown: in the user's language.
    String translated;
    if (const auto* button = dynamic_cast<const Button*>(&element)) {
        return {TextColumns(DisplayText(button->Content(), translated), widestText) + boxBorders, boxHeight};
    }
    if (const auto* text = dynamic_cast<const TextBlock*>(&element)) {
        const std::u16string_view shown = DisplayText(text->Text(), translated);
        if (IsBoxed(*text)) return {TextColumns(shown, boxedTextWidth) + boxBorders, boxHeight};
        return {TextColumns(shown, widestText), 1};
    }
    if (const auto* number = dynamic_cast<const NumberBox*>(&element)) return {NumberBoxColumns(*number), boxHeight};
    // A text box takes no room: it is typed at the prompt on the bottom row.
    return {};
}

CellSize MeasureLeafCompact(const FrameworkElement& element) {
    // A caption's width alone: the columns of a key grid leave the gaps.
    if (const auto* button = dynamic_cast<const Button*>(&element)) {
        String translated;
        return {TextColumns(DisplayText(button->Content(), translated), widestText), 1};
    }
    if (const auto* number = dynamic_cast<const NumberBox*>(&element)) return {NumberBoxColumns(*number), 1};
    return MeasureLeafForTerminal(element);
}

MeasureLeaf MeasureFor(KeyLook look) {
    switch (look) {
    case KeyLook::Boxed: return MeasureLeafForTerminal;
    case KeyLook::Compact: return MeasureLeafCompact;
    }
    return MeasureLeafForTerminal;
}

KeyLook ChooseKeyLook(const FrameworkElement& page) {
    const CellSize boxed = MinimumSize(page, MeasureLeafForTerminal);
    const bool fits = boxed.width <= commonTerminal.width && boxed.height + footerRows <= commonTerminal.height;
    return fits ? KeyLook::Boxed : KeyLook::Compact;
}

}  // namespace bexaro::hosts::terminal

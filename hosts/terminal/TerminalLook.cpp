#include "hosts/terminal/TerminalLook.h"

#include "hosts/terminal/TextFit.h"
#include "platform/Button.h"
#include "platform/TextBlock.h"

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

bool IsBoxed(const TextBlock& text) { return text.FontSize() >= boxedFontSize; }

CellSize MeasureLeafForTerminal(const FrameworkElement& element) {
    if (const auto* button = dynamic_cast<const Button*>(&element)) {
        return {TextColumns(button->Content(), widestText) + boxBorders, boxHeight};
    }
    if (const auto* text = dynamic_cast<const TextBlock*>(&element)) {
        if (IsBoxed(*text)) return {TextColumns(text->Text(), boxedTextWidth) + boxBorders, boxHeight};
        return {TextColumns(text->Text(), widestText), 1};
    }
    return {};
}

CellSize MeasureLeafCompact(const FrameworkElement& element) {
    // A caption's width alone: the columns of a key grid leave the gaps.
    if (const auto* button = dynamic_cast<const Button*>(&element)) {
        return {TextColumns(button->Content(), widestText), 1};
    }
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

#include "hosts/terminal/TerminalLook.h"

#include "hosts/terminal/TextFit.h"
#include "hosts/terminal/TextWrap.h"
#include "platform/Button.h"
#include "platform/ShownText.h"
#include "platform/TextBlock.h"
#include "platform/TextBox.h"

#include <algorithm>
#include <string>
#include <string_view>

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

bool Wraps(const FrameworkElement& element) {
    const auto* text = dynamic_cast<const TextBlock*>(&element);
    return text && text->TextWrapping() == TextWrapping::Wrap;
}

int WrappedRows(const TextBlock& text, std::u16string_view shown, int width) {
    const int borders = IsBoxed(text) ? boxBorders : 0;
    return WrappedLineCount(shown, std::max(width - borders, 1), mostWrappedLines) + borders;
}

namespace {

// The cells a text takes as shown (a page's words in the user's language, a
// value as it is), counting no further than limit.
int WordColumns(std::u16string_view shownText, std::u16string_view own, int limit, WordWidth words) {
    const int shown = TextColumns(shownText, limit);
    switch (words) {
    case WordWidth::AsShown: return shown;
    case WordWidth::NoWiderThanOwn: return std::min(shown, TextColumns(own, limit));
    }
    return shown;
}

CellSize MeasureBoxed(const FrameworkElement& element, WordWidth words) {
    if (const auto* button = dynamic_cast<const Button*>(&element)) {
        String translated;
        const std::u16string_view shown = ShownContent(*button, translated);
        return {WordColumns(shown, button->Content(), widestText, words) + boxBorders, boxHeight};
    }
    if (const auto* text = dynamic_cast<const TextBlock*>(&element)) {
        String translated;
        const std::u16string_view shown = ShownText(*text, translated);
        if (IsBoxed(*text)) return {WordColumns(shown, text->Text(), boxedTextWidth, words) + boxBorders, boxHeight};
        // Room kept for the widest value the block will show, as the markup says.
        const int reserved = text->WidestText().empty() ? 0 : TextColumns(text->WidestText(), widestText);
        return {std::max(WordColumns(shown, text->Text(), widestText, words), reserved), 1};
    }
    if (const auto* number = dynamic_cast<const NumberBox*>(&element)) return {NumberBoxColumns(*number), boxHeight};
    // A text box takes no room: it is typed at the prompt on the bottom row.
    return {};
}

CellSize MeasureCompact(const FrameworkElement& element, WordWidth words) {
    // A caption's width alone: the columns of a key grid leave the gaps.
    if (const auto* button = dynamic_cast<const Button*>(&element)) {
        String translated;
        return {WordColumns(ShownContent(*button, translated), button->Content(), widestText, words), 1};
    }
    if (const auto* number = dynamic_cast<const NumberBox*>(&element)) return {NumberBoxColumns(*number), 1};
    return MeasureBoxed(element, words);
}

bool FitsCommonTerminal(CellSize size) {
    return size.width <= commonTerminal.width && size.height + footerRows <= commonTerminal.height;
}

}  // namespace

CellSize MeasureLeafForTerminal(const FrameworkElement& element) { return MeasureBoxed(element, WordWidth::AsShown); }

CellSize MeasureLeafCompact(const FrameworkElement& element) { return MeasureCompact(element, WordWidth::AsShown); }

MeasureLeaf MeasureFor(KeyLook look, WordWidth words) {
    switch (look) {
    case KeyLook::Boxed: return [words](const FrameworkElement& element) { return MeasureBoxed(element, words); };
    case KeyLook::Compact: return [words](const FrameworkElement& element) { return MeasureCompact(element, words); };
    }
    return MeasureLeafForTerminal;
}

KeyLook ChooseKeyLook(const FrameworkElement& page) {
    const bool fits = FitsCommonTerminal(MinimumSize(page, MeasureFor(KeyLook::Boxed, WordWidth::NoWiderThanOwn)));
    return fits ? KeyLook::Boxed : KeyLook::Compact;
}

WordWidth ChooseWordWidth(const FrameworkElement& page, KeyLook look) {
    return FitsCommonTerminal(MinimumSize(page, MeasureFor(look))) ? WordWidth::AsShown : WordWidth::NoWiderThanOwn;
}

}  // namespace bexaro::hosts::terminal

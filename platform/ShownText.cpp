/*
 * Picks the text to show for a text block or button: the translation when translation is on and
 * the element has words, otherwise the element's own text.
 */
#include "platform/ShownText.h"

#include "platform/Translation.h"

namespace bexaro::platform {

std::u16string_view ShownText(const TextBlock& block, String& translated) {
    if (!TranslationEnabled()) return block.Text();
    const auto words = block.TextWords();
    if (!words) return block.Text();
    translated = Translate(*words);
    return translated;
}

std::u16string_view ShownContent(const Button& button, String& translated) {
    if (!TranslationEnabled()) return button.Content();
    const auto words = button.ContentWords();
    if (!words) return button.Content();
    translated = Translate(*words);
    return translated;
}

String ShownContent(const Button& button) {
    String translated;
    // The copy is made before the local buffer, which the view may point into, goes away.
    return String(ShownContent(button, translated));
}

}  // namespace bexaro::platform

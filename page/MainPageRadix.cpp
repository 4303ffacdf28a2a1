// The radix of the basic page's display: the base the page is in, which its
// label names in words of its own and a catalogue may translate.
#include "page/MainPage.h"

#include "core/NumberBase.h"

namespace bexaro {

unsigned MainPage::ValueRadix(const platform::FrameworkElement& element) const {
    if (&element == txtOutput.get()) return core::RadixValue(currentBase);
    return Page::ValueRadix(element);
}

}  // namespace bexaro

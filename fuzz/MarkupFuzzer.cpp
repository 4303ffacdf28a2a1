// Feeds arbitrary text to the markup loader: it must load or fail with a
// MarkupException (or an invalid-cast failure), never crash or leak.

#include "platform/Exceptions.h"
#include "platform/Markup.h"
#include "platform/Page.h"
#include "platform/Resources.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const bexaro::platform::ScopedResourceOverride resource(u"ms-appx:///Fuzz.xaml", text);
    bexaro::platform::Page page;
    try {
        bexaro::platform::LoadMarkup(page, u"ms-appx:///Fuzz.xaml");
    } catch (const bexaro::platform::PlatformException&) {
    }
    return 0;
}

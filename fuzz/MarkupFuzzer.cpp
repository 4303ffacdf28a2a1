// Feeds arbitrary text to the markup loader: it must load or fail with a
// MarkupException (or an invalid-cast failure), never crash or leak.

#include "fuzz/InputCap.h"
#include "platform/Exceptions.h"
#include "platform/Markup.h"
#include "platform/Page.h"
#include "platform/Resources.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Every element kind with all its attributes, and elements nested to the reader's limit of 64
// (about 800 bytes of <Grid> pairs), fit in 4 KiB; the pages are longer only because they repeat
// their keys.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    bexaro::fuzz::CapInputLength(argc, argv, 4096);
    return 0;
}

// The page is built anew for every input, as the loader is meant to be used: one left from the last
// input would hold its names, and a markup that reuses one would fail where it should load.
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

// Feeds arbitrary bytes to the store's file reader as the text of a state file,
// and checks that it never throws or crashes, that a damaged text or one of a
// later version gives no values, and that the values and sections of a good
// text, written again, read back the same.

#include "fuzz/InputCap.h"
#include "platform/StateFileFormat.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string_view>

// A state file with each kind of value, escapes, containers nested to be skipped and a short history
// fits in 2 KiB; the reader is one pass, and only the refusal of a file past kMaxStoreFileSize
// needs more, one comparison made before any reading.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    bexaro::fuzz::CapInputLength(argc, argv, 2048);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace bexaro::platform;
    constexpr std::string_view format = "bexaro-state";
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const StoreFileContent content = ReadStoreFile(text, format);
    if (!content.damage.empty() || content.laterVersion != 0) {
        if (!content.values.empty() || !content.sections.empty()) std::abort();
        return 0;
    }
    const StoreFileContent again = ReadStoreFile(WriteStoreFile({content.values, content.sections}, format), format);
    if (!again.damage.empty() || again.values != content.values || again.laterVersion != 0) std::abort();
    // A section with nothing in it is not written.
    SectionMap kept = content.sections;
    std::erase_if(kept, [](const auto& section) { return section.second.empty(); });
    if (again.sections != kept) std::abort();
    return 0;
}

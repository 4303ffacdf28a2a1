/*
 * Keeps one process-wide map from address to text, which registrations fill, lookups read and
 * scoped overrides change for a while.
 */
#include "platform/Resources.h"

#include <map>

namespace bexaro::platform {
namespace {

// Built on first use, so registrations made during static initialisation of other source files
// find it ready.
std::map<String, std::string_view, std::less<>>& Registry() {
    static std::map<String, std::string_view, std::less<>> registry;
    return registry;
}

}  // namespace

std::optional<std::string_view> FindResource(std::u16string_view address) {
    const auto found = Registry().find(address);
    if (found == Registry().end()) return std::nullopt;
    return found->second;
}

void RegisterResource(std::u16string_view address, std::string_view text) { Registry()[String(address)] = text; }

ScopedResourceOverride::ScopedResourceOverride(std::u16string_view address, std::string_view text)
    : address_(address), previous_(FindResource(address)) {
    RegisterResource(address, text);
}

// Nested overrides of one address must end in reverse order, since each restores what it found.
ScopedResourceOverride::~ScopedResourceOverride() {
    if (previous_) {
        RegisterResource(address_, *previous_);
    } else {
        // Nothing was registered before, so the entry goes and lookups give nullopt again, not an
        // empty text.
        Registry().erase(address_);
    }
}

}  // namespace bexaro::platform

#pragma once
// Resources embedded in the binary, addressed as "ms-appx:///<name>", so that
// the program needs no file beside it.

#include "platform/String.h"

#include <optional>
#include <string_view>

namespace bexaro::platform {

// The UTF-8 text of the resource, if one is registered at that address.
std::optional<std::string_view> FindResource(std::u16string_view address);

// Registers (or replaces) a resource; the text must outlive the program.
void RegisterResource(std::u16string_view address, std::string_view text);

// Registers a resource during static initialisation.
struct ResourceRegistration {
    ResourceRegistration(std::u16string_view address, std::string_view text) { RegisterResource(address, text); }
};

// Puts another text at an address for as long as it lives, then the old one back.
class ScopedResourceOverride {
public:
    ScopedResourceOverride(std::u16string_view address, std::string_view text);
    ~ScopedResourceOverride();
    ScopedResourceOverride(const ScopedResourceOverride&) = delete;
    ScopedResourceOverride& operator=(const ScopedResourceOverride&) = delete;

private:
    String address_;
    std::optional<std::string_view> previous_;
};

}  // namespace bexaro::platform

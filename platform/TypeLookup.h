#pragma once
// Type lookup by runtime class name. The application answers for its own types
// (an IXamlMetadataProvider); navigation and activation ask it through here.

#include "platform/Object.h"

#include <functional>
#include <memory>

namespace bexaro::platform {

using Activator = std::function<std::shared_ptr<Object>()>;

class IXamlMetadataProvider {
public:
    // The activator of the type of that full name, or nullptr for a type it does not know.
    virtual const Activator* GetXamlType(std::u16string_view fullName) = 0;

protected:
    ~IXamlMetadataProvider() = default;
};

// Builds a new object of the named type. An unknown name is a failure; so is
// whatever the type's own activation raises.
std::shared_ptr<Object> ActivateInstance(std::u16string_view fullName);

}  // namespace bexaro::platform

#pragma once
// The application's answer to type lookup by name: the pages that navigation
// builds, and the public runtime class Calculator, which cannot be activated.

#include "platform/TypeLookup.h"

#include <map>

namespace bexaro {

class XamlMetadataProvider {
public:
    XamlMetadataProvider();
    const platform::Activator* GetXamlType(std::u16string_view fullName) const;

private:
    std::map<std::u16string_view, platform::Activator> types_;
};

}  // namespace bexaro

/*
 * Builds objects by name through the current application's activators; no application, one that
 * provides no types, and an unknown name all end in the same exception.
 */
#include "platform/TypeLookup.h"

#include "platform/Application.h"

namespace bexaro::platform {

std::shared_ptr<Object> ActivateInstance(std::u16string_view fullName) {
    const auto application = Application::Current();
    auto* provider = dynamic_cast<IXamlMetadataProvider*>(application.get());
    const Activator* activator = provider ? provider->GetXamlType(fullName) : nullptr;
    if (!activator) throw PlatformException(u"class not registered: " + String(fullName));
    return (*activator)();
}

}  // namespace bexaro::platform

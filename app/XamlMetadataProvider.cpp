/*
 * Fills a table from type name to activator once, in the constructor; lookups then only read it,
 * and nothing is built until an activator is called.
 */
#include "app/XamlMetadataProvider.h"

#include "app/Calculator.h"
#include "page/BasicPageCopy.h"
#include "page/FloatPage.h"
#include "page/MainPage.h"
#include "page/ProgrammerPage.h"

namespace bexaro {

XamlMetadataProvider::XamlMetadataProvider() {
    // The basic page's code stays as it is; what it offers to copy is composed with it here.
    types_.emplace(MainPage::StaticTypeName(), [] {
        auto page = std::make_shared<MainPage>();
        page->ProvideCopyFormats(BasicPageCopyFormats);
        return page;
    });
    types_.emplace(ProgrammerPage::StaticTypeName(), [] { return std::make_shared<ProgrammerPage>(); });
    types_.emplace(FloatPage::StaticTypeName(), [] { return std::make_shared<FloatPage>(); });
    // Looking this name up succeeds; only calling the activator throws. The body never returns, so
    // without the written return type it would be deduced as void.
    types_.emplace(Calculator::StaticTypeName(), []() -> std::shared_ptr<platform::Object> {
        throw platform::NotImplementedException(platform::String(Calculator::StaticTypeName()) +
                                                u": activation is not implemented");
    });
}

// An unknown name gives nullptr. Otherwise the pointer leads into the map, so it must not outlive
// this provider.
const platform::Activator* XamlMetadataProvider::GetXamlType(std::u16string_view fullName) const {
    const auto found = types_.find(fullName);
    return found == types_.end() ? nullptr : &found->second;
}

}  // namespace bexaro

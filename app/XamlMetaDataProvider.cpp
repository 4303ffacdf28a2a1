/*
 * Fills a map from type name to activator once, in the constructor, and answers every lookup from
 * it, so a page is built only when its activator is called.
 */
#include "app/XamlMetaDataProvider.h"

#include "app/Calculator.h"
#include "page/MainPage.h"
#include "page/ProgrammerPage.h"

namespace bexaro {

XamlMetaDataProvider::XamlMetaDataProvider() {
    types.emplace(MainPage::StaticTypeName(), [] { return std::make_shared<MainPage>(); });
    types.emplace(ProgrammerPage::StaticTypeName(), [] { return std::make_shared<ProgrammerPage>(); });
    // The name is found like a page's, but calling its activator throws.
    types.emplace(Calculator::StaticTypeName(), []() -> std::shared_ptr<platform::Object> {
        throw platform::NotImplementedException(platform::String(Calculator::StaticTypeName()) +
                                                u": activation is not implemented");
    });
}

// An unknown name gives nullptr; otherwise the pointer leads into the map and is valid only while
// this provider lives.
const platform::Activator* XamlMetaDataProvider::GetXamlType(std::u16string_view fullName) const {
    const auto found = types.find(fullName);
    return found == types.end() ? nullptr : &found->second;
}

}  // namespace bexaro

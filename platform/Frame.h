#pragma once
// A frame shows one page at a time and navigates to a page by its type name.
// It keeps every page it has shown: navigating to a type shown before brings
// back the same page, as the user left it, so that moving between pages loses
// nothing. A page is built and gets OnNavigatedTo once, on its first arrival.

#include "platform/Page.h"

namespace bexaro::platform {

class Frame : public FrameworkElement {
public:
    static std::u16string_view StaticTypeName() { return u"Frame"; }
    std::u16string_view TypeName() const override { return StaticTypeName(); }

    const ElementList& Children() const override { return content_; }
    // The page shown, or an empty reference while the frame shows nothing.
    std::shared_ptr<Object> Content() const { return content_.empty() ? nullptr : content_.front(); }

    // Shows the page of the named type, building it and calling its
    // OnNavigatedTo with the parameter on its first arrival. False when the
    // page cannot be built, with the reason in whyNot when one is given.
    bool Navigate(std::u16string_view pageTypeName, const String& parameter, String* whyNot = nullptr);

    // The page that is arriving while its OnNavigatedTo runs, else nullptr: the
    // view that a page's registrations during arrival belong to.
    static Page* ArrivingPage();

private:
    void Show(const std::shared_ptr<Page>& page);

    ElementList content_;
    StringMap<std::shared_ptr<Page>> shownPages_;
};

}  // namespace bexaro::platform

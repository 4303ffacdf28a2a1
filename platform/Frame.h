#pragma once
// A frame shows one page at a time and navigates to a page by its type name.

#include "platform/Page.h"

namespace platform {

class Frame : public FrameworkElement {
public:
    static std::u16string_view StaticTypeName() { return u"Frame"; }
    std::u16string_view TypeName() const override { return StaticTypeName(); }

    const ElementList& Children() const override { return content_; }
    // The page shown, or an empty reference while the frame shows nothing.
    std::shared_ptr<Object> Content() const { return content_.empty() ? nullptr : content_.front(); }

    // Builds a page of the named type, shows it and calls its OnNavigatedTo with
    // the parameter. False, with the reason originated for the caller's failure,
    // when the page cannot be built.
    bool Navigate(std::u16string_view pageTypeName, const String& parameter);

private:
    ElementList content_;
};

}  // namespace platform

#include "platform/Frame.h"

#include "platform/TypeLookup.h"

namespace platform {

bool Frame::Navigate(std::u16string_view pageTypeName, const String& parameter) {
    OriginateError({});  // A reason from an earlier navigation must not stick to this one.
    std::shared_ptr<Page> page;
    try {
        page = TryAs<Page>(ActivateInstance(pageTypeName));
        if (!page) OriginateError(String(pageTypeName) + u" is not a page");
    } catch (const PlatformException& error) {
        OriginateError(error.Message());
    } catch (const std::exception& error) {
        OriginateError(FromUtf8(error.what()));
    }
    if (!page) return false;
    content_.assign(1, page);
    NotifyPropertyChanged(Property::Content);
    page->OnNavigatedTo(NavigationEventArgs{parameter});
    return true;
}

}  // namespace platform

/*
 * Finds a page by its type name among those already shown, or builds it, and makes it the frame's
 * single child. A new page is stored and shown before its OnNavigatedTo runs, and ArrivingPage
 * names it until that call ends.
 */
#include "platform/Frame.h"

#include "platform/TypeLookup.h"

#include <utility>

namespace bexaro::platform {
namespace {

Page*& Arriving() {
    static Page* page = nullptr;
    return page;
}

}  // namespace

Page* Frame::ArrivingPage() { return Arriving(); }

bool Frame::Navigate(std::u16string_view pageTypeName, const String& parameter, String* whyNot) {
    const auto fail = [&](String reason) {
        if (whyNot) *whyNot = std::move(reason);
    };
    if (const auto shown = shownPages_.find(pageTypeName); shown != shownPages_.end()) {
        Show(shown->second);
        return true;
    }
    std::shared_ptr<Page> page;
    try {
        page = TryAs<Page>(ActivateInstance(pageTypeName));
        if (!page) fail(String(pageTypeName) + u" is not a page");
    } catch (const PlatformException& error) {
        fail(error.Message());
    } catch (const std::exception& error) {
        fail(FromUtf8(error.what()));
    }
    if (!page) return false;
    shownPages_.emplace(String(pageTypeName), page);
    Show(page);

    // Puts the previous page back even when OnNavigatedTo throws, and lets arrivals nest: if a
    // page navigates on during its own arrival, it is the arriving page again once the inner call
    // returns.
    struct ArrivalScope {
        Page* previous;
        explicit ArrivalScope(Page* page) : previous(std::exchange(Arriving(), page)) {}
        ~ArrivalScope() { Arriving() = previous; }
    } arrival(page.get());
    page->OnNavigatedTo(NavigationEventArgs{parameter});
    return true;
}

void Frame::Show(const std::shared_ptr<Page>& page) {
    if (Content() == page) return;
    content_.assign(1, page);
    NotifyPropertyChanged(Property::Content);
}

}  // namespace bexaro::platform

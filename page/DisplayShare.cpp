/*
 * Subscribes a handler to the current view's share requests; the text is read from the display
 * when a request comes, not when the handler is set up.
 */
#include "page/DisplayShare.h"

#include "platform/Share.h"

namespace bexaro {

platform::EventToken ShareDisplayOf(const platform::Page& page, const std::shared_ptr<platform::TextBlock>& display) {
    const auto manager = platform::DataTransferManager::GetForCurrentView();
    return manager->DataRequested(
        [owner = page.weak_from_this(), weakDisplay = std::weak_ptr(display)](
            const std::shared_ptr<platform::DataTransferManager>&, const platform::DataRequestedEventArgs& args) {
            // The handler owns neither object, so either may be gone by now; the request is then
            // left unanswered.
            const auto alive = owner.lock();
            const auto shown = weakDisplay.lock();
            if (!alive || !shown) return;
            const auto& package = args.Request->Data();
            package->Properties().Title = u"Calculator data";
            package->Properties().Description = u"A demonstration of sharing";
            package->SetText(shown->Text());
        });
}

}  // namespace bexaro

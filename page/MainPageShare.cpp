// The page as a share source: every request gets the display text as it stands.

#include "page/MainPage.h"

namespace bexaro {

void MainPage::OnDataRequested(const std::shared_ptr<platform::DataTransferManager>&,
                               const platform::DataRequestedEventArgs& args) {
    const auto& package = args.Request->Data();
    package->Properties().Title = u"Calculator data";
    package->Properties().Description = u"A demonstration of sharing";
    package->SetText(txtOutput->Text());
}

}  // namespace bexaro

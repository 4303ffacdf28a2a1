#include "platform/Share.h"

#include "platform/Frame.h"
#include "platform/Window.h"

namespace bexaro::platform {

std::shared_ptr<DataTransferManager> DataTransferManager::GetForCurrentView() {
    // A page registering as it arrives belongs to its own view, even before
    // the window shows the frame it arrives in.
    if (Page* arriving = Frame::ArrivingPage()) return arriving->ShareManager();
    return Window::Current()->ShareManager();
}

std::shared_ptr<DataPackage> DataTransferManager::RequestData() {
    const auto request = std::make_shared<DataRequest>();
    const auto self = std::static_pointer_cast<DataTransferManager>(shared_from_this());
    dataRequested_.Raise(self, DataRequestedEventArgs{request});
    return request->Data();
}

}  // namespace bexaro::platform

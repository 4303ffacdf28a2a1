#include "platform/Share.h"

#include "platform/Window.h"

namespace platform {

std::shared_ptr<DataTransferManager> DataTransferManager::GetForCurrentView() {
    return Window::Current()->ShareManager();
}

std::shared_ptr<DataPackage> DataTransferManager::RequestData() {
    const auto request = std::make_shared<DataRequest>();
    const auto self = std::static_pointer_cast<DataTransferManager>(shared_from_this());
    dataRequested_.Raise(self, DataRequestedEventArgs{request});
    return request->Data();
}

}  // namespace platform

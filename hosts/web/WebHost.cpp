#include "hosts/web/WebHost.h"

namespace bexaro::hosts::web {

void WebHost::Run(platform::Application& application) {
    // A window with no page to show throws, and the platform ends the run as for any host.
    session_ = std::make_unique<WebSession>(application, changed_, store_);
}

}  // namespace bexaro::hosts::web

#include "platform/FrameworkElement.h"

namespace platform {

const ElementList& FrameworkElement::Children() const {
    static const ElementList none;
    return none;
}

}  // namespace platform

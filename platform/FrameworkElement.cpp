/*
 * Gives elements that hold no children one shared empty list.
 */
#include "platform/FrameworkElement.h"

namespace bexaro::platform {

const ElementList& FrameworkElement::Children() const {
    static const ElementList none;
    return none;
}

}  // namespace bexaro::platform

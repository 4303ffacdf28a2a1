#pragma once
// The markup loader: builds a page's element tree from its XAML resource, names
// the elements in the page's scope, and calls the page's Connect for each Click
// connection, with ids 1, 2, ... in document order. Markup it does not fully
// understand is a MarkupException that names the resource, the line and the
// problem; a page is never left half built without one.

#include "platform/FrameworkElement.h"

#include <cstdint>
#include <vector>

namespace bexaro::platform {

class Object;

// One Click connection as the markup declares it.
struct MarkupConnection {
    int32_t id = 0;
    String elementName;
    String handlerName;
    int line = 0;
};

// Loads the resource at the address into the component, which must be a Page;
// if it is also an IComponentConnector its Connect is called for every
// connection. Gives the connections in id order.
std::vector<MarkupConnection> LoadMarkup(Object& component, std::u16string_view resourceLocator);

}  // namespace bexaro::platform

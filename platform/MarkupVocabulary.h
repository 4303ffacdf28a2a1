#pragma once
// The vocabulary of the markup: the element types the loader knows, the
// attributes each may carry, and how attribute values are read. The loader
// itself (Markup.cpp) walks the document; this says what the words mean.

#include "platform/FrameworkElement.h"
#include "platform/Panel.h"

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

namespace platform::markup {

// Applies a value to an element; false when the value is bad. The element is of
// a type that allows the attribute.
using Setter = bool (*)(FrameworkElement& element, std::string_view value);

// The setter of every attribute that goes through one, by attribute name.
const std::map<std::string_view, Setter>& Setters();

struct ElementType {
    std::string_view name;
    std::shared_ptr<FrameworkElement> (*create)();
    std::span<const std::string_view> attributes;
};

// The type of an element the markup may build, or nullptr.
const ElementType* FindElementType(std::string_view name);

// Names that are markup, just not where they stand, as opposed to unknown ones.
bool IsStructuralElement(std::string_view name);

// Names in markup are identifiers, so that code can refer to them.
bool IsIdentifier(std::string_view text);

// "Auto", "*", "2*" or a number of pixels.
std::optional<GridLength> ParseGridLength(std::string_view text);

}  // namespace platform::markup

#pragma once
// The vocabulary of the markup: the element types the loader knows, the
// attributes each may carry, and how attribute values are read. The loader
// itself (Markup.cpp) walks the document; this says what the words mean.

#include "platform/FrameworkElement.h"
#include "platform/Panel.h"

#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace bexaro::platform::markup {

// Applies a value to an element of the type whose setter it is; false when the
// value is bad.
using Setter = bool (*)(FrameworkElement& element, std::string_view value);

struct ElementType {
    std::string_view name;
    std::shared_ptr<FrameworkElement> (*create)();
    // Every attribute the element may carry, the loader's own (x:Name, Name, Click) first.
    std::vector<std::string_view> attributes;
    // The setters of those that are properties, with their attribute names.
    std::vector<std::pair<std::string_view, Setter>> setters;

    // The setter of one of the attributes that is a property; nullptr for any other name.
    Setter SetterOf(std::string_view attribute) const;
};

// The type of an element the markup may build, or nullptr.
const ElementType* FindElementType(std::string_view name);

// Names that are markup, just not where they stand, as opposed to unknown ones.
bool IsStructuralElement(std::string_view name);

// Names in markup are identifiers, so that code can refer to them.
bool IsIdentifier(std::string_view text);

// "Auto", "*", "2*" or a number of pixels.
std::optional<GridLength> ParseGridLength(std::string_view text);

}  // namespace bexaro::platform::markup

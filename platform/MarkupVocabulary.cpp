#include "platform/MarkupVocabulary.h"

#include "platform/Button.h"
#include "platform/ListView.h"
#include "platform/TextBlock.h"
#include "platform/ToggleButton.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace platform::markup {
namespace {

// --- Values ---

std::optional<double> ParseNumber(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<int32_t> ParseInteger(std::string_view text) {
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// "4", "4,8" (left and right, top and bottom) or "left,top,right,bottom".
std::optional<Thickness> ParseThickness(std::string_view text) {
    std::vector<double> parts;
    for (std::size_t start = 0;;) {
        const auto comma = text.find(',', start);
        const auto part = ParseNumber(Trim(text.substr(start, comma == std::string_view::npos ? comma : comma - start)));
        if (!part) return std::nullopt;
        parts.push_back(*part);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    switch (parts.size()) {
    case 1: return Thickness{parts[0], parts[0], parts[0], parts[0]};
    case 2: return Thickness{parts[0], parts[1], parts[0], parts[1]};
    case 4: return Thickness{parts[0], parts[1], parts[2], parts[3]};
    default: return std::nullopt;
    }
}

// "Auto", "*", "2*" or a size in pixels such as "40".
std::optional<GridLength> ReadGridLength(std::string_view text) {
    if (text == "Auto") return GridLength{1, GridLength::Unit::Auto};
    if (text == "*") return GridLength{1, GridLength::Unit::Star};
    if (text.ends_with('*')) {
        const auto weight = ParseNumber(text.substr(0, text.size() - 1));
        if (!weight || *weight <= 0) return std::nullopt;
        return GridLength{*weight, GridLength::Unit::Star};
    }
    const auto pixels = ParseNumber(text);
    if (!pixels || *pixels < 0) return std::nullopt;
    return GridLength{*pixels, GridLength::Unit::Pixel};
}

std::optional<bool> ParseBoolean(std::string_view text) {
    const auto equalsIgnoringCase = [&](std::string_view word) {
        return std::ranges::equal(text, word, [](char a, char b) {
            return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
        });
    };
    if (equalsIgnoringCase("true")) return true;
    if (equalsIgnoringCase("false")) return false;
    return std::nullopt;
}

template <class T>
using Spellings = std::span<const std::pair<std::string_view, T>>;

template <class T>
std::optional<T> ParseEnum(std::string_view text, Spellings<T> spellings) {
    for (const auto& [spelling, value] : spellings) {
        if (spelling == text) return value;
    }
    return std::nullopt;
}

constexpr std::pair<std::string_view, HorizontalAlignment> horizontalAlignments[] = {
    {"Left", HorizontalAlignment::Left}, {"Center", HorizontalAlignment::Center},
    {"Right", HorizontalAlignment::Right}, {"Stretch", HorizontalAlignment::Stretch}};
constexpr std::pair<std::string_view, VerticalAlignment> verticalAlignments[] = {
    {"Top", VerticalAlignment::Top}, {"Center", VerticalAlignment::Center},
    {"Bottom", VerticalAlignment::Bottom}, {"Stretch", VerticalAlignment::Stretch}};
constexpr std::pair<std::string_view, TextAlignment> textAlignments[] = {
    {"Left", TextAlignment::Left}, {"Center", TextAlignment::Center}, {"Right", TextAlignment::Right}};
constexpr std::pair<std::string_view, FontWeight> fontWeights[] = {
    {"Normal", FontWeight::Normal}, {"Bold", FontWeight::Bold}};
constexpr std::pair<std::string_view, Orientation> orientations[] = {
    {"Horizontal", Orientation::Horizontal}, {"Vertical", Orientation::Vertical}};

bool IsIdentifierText(std::string_view text) {
    const auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    return !text.empty() && isLetter(text.front()) &&
           std::ranges::all_of(text, [&](char c) { return isLetter(c) || isDigit(c); });
}

// --- Attributes ---

template <class T, class Parse, class Set>
bool Apply(FrameworkElement& element, std::string_view text, Parse parse, Set set) {
    const auto value = parse(text);
    if (!value) return false;
    set(static_cast<T&>(element), *value);
    return true;
}

bool SetPlacementPart(FrameworkElement& element, std::string_view text, int32_t GridPlacement::*part, int32_t least) {
    const auto value = ParseInteger(text);
    if (!value || *value < least) return false;
    auto placement = element.Placement();
    placement.*part = *value;
    element.Placement(placement);
    return true;
}

const std::map<std::string_view, Setter> setters = {
    {"Margin", [](FrameworkElement& e, std::string_view v) {
         return Apply<FrameworkElement>(e, v, ParseThickness, [](auto& x, Thickness t) { x.Margin(t); });
     }},
    {"HorizontalAlignment", [](FrameworkElement& e, std::string_view v) {
         return Apply<FrameworkElement>(e, v, [](auto t) { return ParseEnum<HorizontalAlignment>(t, horizontalAlignments); },
                                        [](auto& x, HorizontalAlignment a) { x.HorizontalAlignment(a); });
     }},
    {"VerticalAlignment", [](FrameworkElement& e, std::string_view v) {
         return Apply<FrameworkElement>(e, v, [](auto t) { return ParseEnum<VerticalAlignment>(t, verticalAlignments); },
                                        [](auto& x, VerticalAlignment a) { x.VerticalAlignment(a); });
     }},
    {"FontSize", [](FrameworkElement& e, std::string_view v) {
         return Apply<FrameworkElement>(
             e, v, [](auto t) { const auto n = ParseNumber(t); return n && *n > 0 ? n : std::nullopt; },
             [](auto& x, double size) { x.FontSize(size); });
     }},
    {"FontFamily", [](FrameworkElement& e, std::string_view v) {
         e.FontFamily(FromUtf8(v));
         return !v.empty();
     }},
    {"FontWeight", [](FrameworkElement& e, std::string_view v) {
         return Apply<FrameworkElement>(e, v, [](auto t) { return ParseEnum<FontWeight>(t, fontWeights); },
                                        [](auto& x, FontWeight w) { x.FontWeight(w); });
     }},
    {"AutomationProperties.Name", [](FrameworkElement& e, std::string_view v) {
         e.AutomationName(FromUtf8(v));
         return true;
     }},
    {"AutomationProperties.AutomationId", [](FrameworkElement& e, std::string_view v) {
         e.AutomationId(FromUtf8(v));
         return !v.empty();
     }},
    {"Grid.Row", [](FrameworkElement& e, std::string_view v) { return SetPlacementPart(e, v, &GridPlacement::row, 0); }},
    {"Grid.Column", [](FrameworkElement& e, std::string_view v) { return SetPlacementPart(e, v, &GridPlacement::column, 0); }},
    {"Grid.RowSpan", [](FrameworkElement& e, std::string_view v) { return SetPlacementPart(e, v, &GridPlacement::rowSpan, 1); }},
    {"Grid.ColumnSpan", [](FrameworkElement& e, std::string_view v) {
         return SetPlacementPart(e, v, &GridPlacement::columnSpan, 1);
     }},
    {"Content", [](FrameworkElement& e, std::string_view v) {
         static_cast<Button&>(e).Content(FromUtf8(v));
         return true;
     }},
    {"IsEnabled", [](FrameworkElement& e, std::string_view v) {
         return Apply<Button>(e, v, ParseBoolean, [](Button& x, bool enabled) { x.IsEnabled(enabled); });
     }},
    {"IsHitTestVisible", [](FrameworkElement& e, std::string_view v) {
         return Apply<FrameworkElement>(e, v, ParseBoolean, [](FrameworkElement& x, bool visible) { x.IsHitTestVisible(visible); });
     }},
    {"IsChecked", [](FrameworkElement& e, std::string_view v) {
         return Apply<ToggleButton>(e, v, ParseBoolean, [](ToggleButton& x, bool checked) { x.IsChecked(checked); });
     }},
    {"Text", [](FrameworkElement& e, std::string_view v) {
         static_cast<TextBlock&>(e).Text(FromUtf8(v));
         return true;
     }},
    {"TextAlignment", [](FrameworkElement& e, std::string_view v) {
         return Apply<TextBlock>(e, v, [](auto t) { return ParseEnum<TextAlignment>(t, textAlignments); },
                                 [](TextBlock& x, TextAlignment a) { x.TextAlignment(a); });
     }},
    {"Orientation", [](FrameworkElement& e, std::string_view v) {
         return Apply<StackPanel>(e, v, [](auto t) { return ParseEnum<Orientation>(t, orientations); },
                                  [](StackPanel& x, Orientation o) { x.Orientation(o); });
     }},
};

// --- Element types ---

// What each element type may carry. x:Name and Name are the element's name and
// Click its connection; the loader handles those itself, the rest go through setters.
constexpr std::string_view panelAttributes[] = {
    "x:Name", "Name", "Margin", "HorizontalAlignment", "VerticalAlignment", "AutomationProperties.Name",
    "AutomationProperties.AutomationId", "Grid.Row", "Grid.Column", "Grid.RowSpan", "Grid.ColumnSpan"};
constexpr std::string_view stackPanelAttributes[] = {
    "x:Name", "Name", "Margin", "HorizontalAlignment", "VerticalAlignment", "AutomationProperties.Name",
    "AutomationProperties.AutomationId", "Grid.Row", "Grid.Column", "Grid.RowSpan", "Grid.ColumnSpan", "Orientation"};
constexpr std::string_view buttonAttributes[] = {
    "x:Name", "Name", "Margin", "HorizontalAlignment", "VerticalAlignment", "AutomationProperties.Name",
    "AutomationProperties.AutomationId", "Grid.Row", "Grid.Column", "Grid.RowSpan", "Grid.ColumnSpan",
    "FontSize", "FontFamily", "FontWeight", "Content", "Click", "IsEnabled"};
constexpr std::string_view toggleButtonAttributes[] = {
    "x:Name", "Name", "Margin", "HorizontalAlignment", "VerticalAlignment", "AutomationProperties.Name",
    "AutomationProperties.AutomationId", "Grid.Row", "Grid.Column", "Grid.RowSpan", "Grid.ColumnSpan",
    "FontSize", "FontFamily", "FontWeight", "Content", "Click", "IsEnabled", "IsChecked", "IsHitTestVisible"};
constexpr std::string_view textBlockAttributes[] = {
    "x:Name", "Name", "Margin", "HorizontalAlignment", "VerticalAlignment", "AutomationProperties.Name",
    "AutomationProperties.AutomationId", "Grid.Row", "Grid.Column", "Grid.RowSpan", "Grid.ColumnSpan",
    "FontSize", "FontFamily", "FontWeight", "Text", "TextAlignment"};
constexpr std::string_view listViewAttributes[] = {
    "x:Name", "Name", "Margin", "HorizontalAlignment", "VerticalAlignment", "AutomationProperties.Name",
    "AutomationProperties.AutomationId", "Grid.Row", "Grid.Column", "Grid.RowSpan", "Grid.ColumnSpan",
    "FontSize", "FontFamily"};

const ElementType elementTypes[] = {
    {"Grid", [] { return std::shared_ptr<FrameworkElement>(std::make_shared<Grid>()); }, panelAttributes},
    {"StackPanel", [] { return std::shared_ptr<FrameworkElement>(std::make_shared<StackPanel>()); }, stackPanelAttributes},
    {"Button", [] { return std::shared_ptr<FrameworkElement>(std::make_shared<Button>()); }, buttonAttributes},
    {"ToggleButton", [] { return std::shared_ptr<FrameworkElement>(std::make_shared<ToggleButton>()); },
     toggleButtonAttributes},
    {"TextBlock", [] { return std::shared_ptr<FrameworkElement>(std::make_shared<TextBlock>()); }, textBlockAttributes},
    {"ListView", [] { return std::shared_ptr<FrameworkElement>(std::make_shared<ListView>()); }, listViewAttributes},
};

constexpr std::string_view otherElements[] = {
    "Page", "Grid.RowDefinitions", "Grid.ColumnDefinitions", "RowDefinition", "ColumnDefinition"};

}  // namespace

// Setters apply a value after a static_cast to the element's type, which is
// safe because the loader only calls them for attributes that type allows.
const std::map<std::string_view, Setter>& Setters() { return setters; }

bool IsStructuralElement(std::string_view name) {
    return std::ranges::find(otherElements, name) != std::end(otherElements);
}

bool IsIdentifier(std::string_view text) { return IsIdentifierText(text); }

std::optional<GridLength> ParseGridLength(std::string_view text) { return ReadGridLength(text); }

const ElementType* FindElementType(std::string_view name) {
    const auto found = std::ranges::find(elementTypes, name, &ElementType::name);
    return found == std::end(elementTypes) ? nullptr : &*found;
}

}  // namespace platform::markup

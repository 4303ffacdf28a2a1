/*
 * Defines what markup may say: which element types exist, which attributes each takes and how an
 * attribute's text becomes a property value. Parsers turn text into an optional value; setters,
 * kept in constexpr tables, parse, assign and report by a bool whether the text was acceptable.
 * ElementTypes puts these tables together once into records that hold a factory, the allowed names
 * and the setters. The loader finds a record with FindElementType, checks the attributes against
 * its allowed names and then calls what SetterOf gives, so a new property attribute must be
 * entered in a table and that table added to a type.
 */
#include "platform/MarkupVocabulary.h"

#include "platform/Button.h"
#include "platform/ListView.h"
#include "platform/TextBlock.h"
#include "platform/TextBox.h"
#include "platform/ToggleButton.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace bexaro::platform::markup {
namespace {

// --- Values ---

std::optional<double> ParseNumber(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must be the whole text: "4px" stops short of the end, and an empty text fails at
    // once. from_chars also reads "inf" and "nan", hence the test for a finite value. It skips no
    // leading space, so a caller that allows spaces has to trim first.
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Takes whole numbers that fit an int32_t. "2.5" stops at the point and "3000000000" is out of
// range, so both give nullopt.
std::optional<int32_t> ParseInteger(std::string_view text) {
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Strips spaces alone, not tabs or line breaks. A text of nothing but spaces gives an empty view,
// which ParseNumber then refuses.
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
        // The part runs up to the comma or, with none left, to the end, as npos is then the
        // length. "4, 8" gives 4 and 8; "4," leaves an empty last part and fails.
        const auto part =
            ParseNumber(Trim(text.substr(start, comma == std::string_view::npos ? comma : comma - start)));
        if (!part) return std::nullopt;
        parts.push_back(*part);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    // "4,8" becomes left 4, top 8, right 4, bottom 8. Three parts, or more than four, match no
    // form and are refused.
    switch (parts.size()) {
    case 1: return Thickness{parts[0], parts[0], parts[0], parts[0]};
    case 2: return Thickness{parts[0], parts[1], parts[0], parts[1]};
    case 4: return Thickness{parts[0], parts[1], parts[2], parts[3]};
    default: return std::nullopt;
    }
}

// Only the markup's text is lowered, and only its ASCII letters, so the words it is compared with
// must be in lower case here. "TRUE" passes; "1" and "yes" do not.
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

// The match is exact, case included: "left" is not "Left". The caller has to name T, since it
// cannot be deduced from an array that is passed as a span.
template <class T>
std::optional<T> ParseEnum(std::string_view text, Spellings<T> spellings) {
    for (const auto& [spelling, value] : spellings) {
        if (spelling == text) return value;
    }
    return std::nullopt;
}

// The spellings that ParseEnum searches, one table for each enumeration. A value missing from its
// table cannot be written in markup.
constexpr std::pair<std::string_view, HorizontalAlignment> horizontalAlignments[] = {
    {"Left", HorizontalAlignment::Left},
    {"Center", HorizontalAlignment::Center},
    {"Right", HorizontalAlignment::Right},
    {"Stretch", HorizontalAlignment::Stretch}};
constexpr std::pair<std::string_view, VerticalAlignment> verticalAlignments[] = {
    {"Top", VerticalAlignment::Top},
    {"Center", VerticalAlignment::Center},
    {"Bottom", VerticalAlignment::Bottom},
    {"Stretch", VerticalAlignment::Stretch}};
constexpr std::pair<std::string_view, TextAlignment> textAlignments[] = {
    {"Left", TextAlignment::Left}, {"Center", TextAlignment::Center}, {"Right", TextAlignment::Right}};
constexpr std::pair<std::string_view, FontWeight> fontWeights[] = {{"Normal", FontWeight::Normal},
                                                                   {"Bold", FontWeight::Bold}};
constexpr std::pair<std::string_view, FlowDirection> flowDirections[] = {{"LeftToRight", FlowDirection::LeftToRight},
                                                                         {"RightToLeft", FlowDirection::RightToLeft}};
constexpr std::pair<std::string_view, Fold> folds[] = {
    {"Never", Fold::Never}, {"Under", Fold::Under}, {"Away", Fold::Away}};
constexpr std::pair<std::string_view, TextWrapping> textWrappings[] = {{"NoWrap", TextWrapping::NoWrap},
                                                                       {"Wrap", TextWrapping::Wrap}};
constexpr std::pair<std::string_view, Accent> accents[] = {
    {"None", Accent::None}, {"First", Accent::First}, {"Second", Accent::Second}, {"Third", Accent::Third}};
constexpr std::pair<std::string_view, Orientation> orientations[] = {{"Horizontal", Orientation::Horizontal},
                                                                     {"Vertical", Orientation::Vertical}};

// A markup text with numbers in it is words with those numbers as arguments
// ("Bit %1"); any other is set as it is, so that on an element that shows
// values it stays a value.
template <class Set>
void SetWords(std::string_view text, Set set) {
    // set is called with a String or with a Message, so it must accept both; the callers pass
    // generic lambdas that hand either one to the matching overload of the property.
    Message words = MarkupWords(FromUtf8(text));
    if (words.Arguments().empty()) {
        set(String(words.Text()));
    } else {
        set(std::move(words));
    }
}

// --- Attributes ---

// A group of attributes that apply to one element type and those derived from
// it. Each setter names the type it sets; an element type may only take the
// groups of the types it derives from, which AddGroup checks at compile time,
// so that the cast it wraps each setter in is always to a type the element has.
template <class Target>
struct AttributeGroup {
    using Setter = bool (*)(Target& element, std::string_view value);
    std::span<const std::pair<std::string_view, Setter>> attributes;
};

// The common shape of a setter: parse, then assign. A text that does not parse gives false without
// calling set, and the loader reports false as a bad value at the attribute's line.
template <class Target, class Parse, class Set>
bool Apply(Target& element, std::string_view text, Parse parse, Set set) {
    const auto value = parse(text);
    if (!value) return false;
    set(element, *value);
    return true;
}

// Changes one member of the placement and keeps the others, by reading the whole struct, altering
// it and setting it again. Grid.Row and Grid.Column can therefore be given in either order. The
// least value is 0 for a position and 1 for a span, so "-1" as a row and "0" as a span are
// refused.
template <int32_t GridPlacement::*part, int32_t least>
bool SetPlacementPart(FrameworkElement& element, std::string_view text) {
    const auto value = ParseInteger(text);
    if (!value || *value < least) return false;
    auto placement = element.Placement();
    placement.*part = *value;
    element.Placement(placement);
    return true;
}

using ElementSetter = AttributeGroup<FrameworkElement>::Setter;
// The attributes that Common gives to each element type. The lambdas capture nothing, which lets
// them convert to the table's plain function pointers. The Grid.* entries are here too, because
// any type may be a grid's child; the loader refuses them under another parent.
constexpr std::pair<std::string_view, ElementSetter> elementAttributes[] = {
    {"Margin",
     [](FrameworkElement& e, std::string_view v) {
         return Apply(e, v, ParseThickness, [](auto& x, Thickness t) { x.Margin(t); });
     }},
    {"HorizontalAlignment",
     [](FrameworkElement& e, std::string_view v) {
         return Apply(
             e, v, [](auto t) { return ParseEnum<HorizontalAlignment>(t, horizontalAlignments); },
             [](auto& x, HorizontalAlignment a) { x.HorizontalAlignment(a); });
     }},
    {"VerticalAlignment",
     [](FrameworkElement& e, std::string_view v) {
         return Apply(
             e, v, [](auto t) { return ParseEnum<VerticalAlignment>(t, verticalAlignments); },
             [](auto& x, VerticalAlignment a) { x.VerticalAlignment(a); });
     }},
    {"FlowDirection",
     [](FrameworkElement& e, std::string_view v) {
         return Apply(
             e, v, [](auto t) { return ParseEnum<FlowDirection>(t, flowDirections); },
             [](auto& x, FlowDirection d) { x.FlowDirection(d); });
     }},
    {"Fold",
     [](FrameworkElement& e, std::string_view v) {
         return Apply(
             e, v, [](auto t) { return ParseEnum<Fold>(t, folds); }, [](auto& x, Fold f) { x.Fold(f); });
     }},
    {"Accent",
     [](FrameworkElement& e, std::string_view v) {
         return Apply(
             e, v, [](auto t) { return ParseEnum<Accent>(t, accents); }, [](auto& x, Accent a) { x.Accent(a); });
     }},
    {"AutomationProperties.Name",
     [](FrameworkElement& e, std::string_view v) {
         SetWords(v, [&](auto words) { e.AutomationName(std::move(words)); });
         return true;
     }},
    {"AutomationProperties.AutomationId",
     [](FrameworkElement& e, std::string_view v) {
         // An empty id is assigned and then reported as bad, which ends the load and drops the
         // element. An empty AcceleratorKey, in contrast, is accepted.
         e.AutomationId(FromUtf8(v));
         return !v.empty();
     }},
    {"AutomationProperties.HelpText",
     [](FrameworkElement& e, std::string_view v) {
         SetWords(v, [&](auto words) { e.HelpText(std::move(words)); });
         return true;
     }},
    {"AutomationProperties.AcceleratorKey",
     [](FrameworkElement& e, std::string_view v) {
         e.AcceleratorKey(FromUtf8(v));
         return true;
     }},
    {"DigitRadix",
     [](FrameworkElement& e, std::string_view v) {
         const auto radix = ParseInteger(v);
         // 0 stands for no radix and is allowed. The list also rules out negative numbers, so the
         // cast to unsigned below keeps the value.
         if (!radix || (*radix != 0 && *radix != 2 && *radix != 8 && *radix != 10 && *radix != 16)) return false;
         e.DigitRadix(static_cast<unsigned>(*radix));
         return true;
     }},
    {"ShowsValues",
     [](FrameworkElement& e, std::string_view v) {
         return Apply(e, v, ParseBoolean, [](auto& x, bool values) { x.ShowsValues(values); });
     }},
    {"Grid.Row", SetPlacementPart<&GridPlacement::row, 0>},
    {"Grid.Column", SetPlacementPart<&GridPlacement::column, 0>},
    {"Grid.RowSpan", SetPlacementPart<&GridPlacement::rowSpan, 1>},
    {"Grid.ColumnSpan", SetPlacementPart<&GridPlacement::columnSpan, 1>},
};

// Kept apart from elementAttributes because Grid and StackPanel do not take them; WithFonts adds
// them to the types that do.
constexpr std::pair<std::string_view, ElementSetter> fontAttributes[] = {
    {"FontSize",
     [](FrameworkElement& e, std::string_view v) {
         return Apply(
             e, v,
             [](auto t) {
                 // A size of zero or less counts as unparsable, so Apply refuses "0" just as it
                 // refuses "big".
                 const auto n = ParseNumber(t);
                 return n && *n > 0 ? n : std::nullopt;
             },
             [](auto& x, double size) { x.FontSize(size); });
     }},
    {"FontFamily",
     [](FrameworkElement& e, std::string_view v) {
         // As with AutomationId, the empty text is reported as a bad value after it has been set.
         e.FontFamily(FromUtf8(v));
         return !v.empty();
     }},
    {"FontWeight",
     [](FrameworkElement& e, std::string_view v) {
         return Apply(
             e, v, [](auto t) { return ParseEnum<FontWeight>(t, fontWeights); },
             [](auto& x, FontWeight w) { x.FontWeight(w); });
     }},
};

// The setter would work on any element, but only ToggleButton is given this group, so on the other
// types the attribute is unknown.
constexpr std::pair<std::string_view, ElementSetter> hitTestAttributes[] = {
    {"IsHitTestVisible",
     [](FrameworkElement& e, std::string_view v) {
         return Apply(e, v, ParseBoolean, [](auto& x, bool visible) { x.IsHitTestVisible(visible); });
     }},
};

// Written against Button and used for ToggleButton as well, which derives from it.
constexpr std::pair<std::string_view, AttributeGroup<Button>::Setter> buttonAttributes[] = {
    {"Content",
     [](Button& e, std::string_view v) {
         SetWords(v, [&](auto words) { e.Content(std::move(words)); });
         return true;
     }},
    {"IsEnabled",
     [](Button& e, std::string_view v) {
         return Apply(e, v, ParseBoolean, [](Button& x, bool enabled) { x.IsEnabled(enabled); });
     }},
};

constexpr std::pair<std::string_view, AttributeGroup<ToggleButton>::Setter> toggleButtonAttributes[] = {
    {"IsChecked",
     [](ToggleButton& e, std::string_view v) {
         return Apply(e, v, ParseBoolean, [](ToggleButton& x, bool checked) { x.IsChecked(checked); });
     }},
};

constexpr std::pair<std::string_view, AttributeGroup<TextBlock>::Setter> textBlockAttributes[] = {
    {"Text",
     [](TextBlock& e, std::string_view v) {
         SetWords(v, [&](auto words) { e.Text(std::move(words)); });
         return true;
     }},
    // The words a block of values may show in place of a value, separated by "|".
    {"Notices",
     [](TextBlock& e, std::string_view v) {
         std::vector<String> notices;
         // The condition is <= so that a separator at the very end is noticed. "A|B" yields A and
         // B and stops at 4, past its size of 3. "A|" comes round once more with start at 2, finds
         // an empty notice and fails, as does an empty text.
         for (std::size_t start = 0; start <= v.size();) {
             const std::size_t end = std::min(v.find('|', start), v.size());
             if (end == start) return false;
             notices.push_back(FromUtf8(v.substr(start, end - start)));
             start = end + 1;
         }
         // Set only once the whole list has been read, so a refused text leaves the element's
         // notices alone.
         e.Notices(std::move(notices));
         return true;
     }},
    {"WidestText",
     [](TextBlock& e, std::string_view v) {
         e.WidestText(FromUtf8(v));
         return !v.empty();
     }},
    {"TextWrapping",
     [](TextBlock& e, std::string_view v) {
         return Apply(
             e, v, [](auto t) { return ParseEnum<TextWrapping>(t, textWrappings); },
             [](TextBlock& x, TextWrapping w) { x.TextWrapping(w); });
     }},
    {"TextAlignment",
     [](TextBlock& e, std::string_view v) {
         return Apply(
             e, v, [](auto t) { return ParseEnum<TextAlignment>(t, textAlignments); },
             [](TextBlock& x, TextAlignment a) { x.TextAlignment(a); });
     }},
};

constexpr std::pair<std::string_view, AttributeGroup<TextBox>::Setter> textBoxAttributes[] = {
    {"PlaceholderText",
     [](TextBox& e, std::string_view v) {
         SetWords(v, [&](auto words) { e.PlaceholderText(std::move(words)); });
         return true;
     }},
    {"OpeningCharacters",
     [](TextBox& e, std::string_view v) {
         // Any text is accepted, the empty one included.
         e.OpeningCharacters(FromUtf8(v));
         return true;
     }},
};

// Whole numbers only, through ParseInteger: "10" is taken, "2.5" and "1e3" are bad values.
constexpr std::pair<std::string_view, AttributeGroup<NumberBox>::Setter> numberBoxAttributes[] = {
    {"Minimum", [](NumberBox& e,
                   std::string_view v) { return Apply(e, v, ParseInteger, [](auto& x, int32_t n) { x.Minimum(n); }); }},
    {"Maximum", [](NumberBox& e,
                   std::string_view v) { return Apply(e, v, ParseInteger, [](auto& x, int32_t n) { x.Maximum(n); }); }},
    {"Value", [](NumberBox& e,
                 std::string_view v) { return Apply(e, v, ParseInteger, [](auto& x, int32_t n) { x.Value(n); }); }},
};

constexpr std::pair<std::string_view, AttributeGroup<StackPanel>::Setter> stackPanelAttributes[] = {
    {"Orientation",
     [](StackPanel& e, std::string_view v) {
         return Apply(
             e, v, [](auto t) { return ParseEnum<Orientation>(t, orientations); },
             [](StackPanel& x, Orientation o) { x.Orientation(o); });
     }},
};

// --- Element types ---

// An element type's setters by attribute name; a group added later replaces a
// setter of the same name. A list, not a map: a type has a few dozen, and the
// table of types is built by every run that reads markup.
using Setters = std::vector<std::pair<std::string_view, Setter>>;

// Keeps each name once in the list. Define copies the names from it into the allowed attributes,
// so those do not repeat either.
void Put(Setters& setters, std::string_view name, Setter setter) {
    const auto found = std::ranges::find(setters, name, &Setters::value_type::first);
    if (found != setters.end()) {
        found->second = setter;
    } else {
        setters.emplace_back(name, setter);
    }
}

// Adds a group's setters, each wrapped to cast to the group's own type.
template <class Element, class Target, std::size_t N,
          std::pair<std::string_view, typename AttributeGroup<Target>::Setter> const (&group)[N], std::size_t... I>
void AddGroup(Setters& setters, std::index_sequence<I...>) {
    // The cast below goes down from FrameworkElement without a check at run time. It holds because
    // Target is a base of Element and a type's setters are meant for the elements its own factory
    // makes; calling one on an element of another type would break that. The fold then makes one
    // Put per attribute. Each wrapper captures nothing, as the group and the index are template
    // arguments.
    static_assert(std::is_base_of_v<Target, Element>,
                  "an attribute group applies to its type and those derived from it");
    (Put(setters, group[I].first,
         [](FrameworkElement& element, std::string_view value) {
             return group[I].second(static_cast<Target&>(element), value);
         }),
     ...);
}

// Supplies the indexes 0 to N-1 that AddGroup expands over. The group is a template argument, so
// it must be an array with static storage, like the tables above.
template <class Element, class Target, std::size_t N,
          std::pair<std::string_view, typename AttributeGroup<Target>::Setter> const (&group)[N]>
void Add(Setters& setters) {
    AddGroup<Element, Target, N, group>(setters, std::make_index_sequence<N>{});
}

// Makes the record for one type, with a factory that creates a new Element at each call. Passing
// false for clickable leaves Click out of the allowed names, which makes it an unknown attribute
// on that type.
template <class Element>
ElementType Define(std::string_view name, Setters setters, bool clickable) {
    ElementType type{name, [] { return std::shared_ptr<FrameworkElement>(std::make_shared<Element>()); }, {}, {}};
    // x:Name and Name are the element's name and Click its connection; the loader reads those itself.
    type.attributes = {"x:Name", "Name"};
    if (clickable) type.attributes.push_back("Click");
    // The names are copied out before the setters are moved away on the next line; the other way
    // round, the list would lose its property attributes.
    for (const auto& [attribute, setter] : setters) type.attributes.push_back(attribute);
    type.setters = std::move(setters);
    return type;
}

// Starts the setters of a type with the attributes shared by all. Element is the type being
// defined, not FrameworkElement, so that AddGroup checks against the right one.
template <class Element>
Setters Common() {
    Setters setters;
    // Room enough to fill the list without growing it: the longest, TextBlock's, has 16 shared
    // attributes, 3 for fonts and 5 of its own, 24 in all.
    setters.reserve(48);
    Add<Element, FrameworkElement, std::size(elementAttributes), elementAttributes>(setters);
    return setters;
}

// Takes the list by value and gives it back, so that it can wrap a call to Common.
template <class Element>
Setters WithFonts(Setters setters) {
    Add<Element, FrameworkElement, std::size(fontAttributes), fontAttributes>(setters);
    return setters;
}

const std::vector<ElementType>& ElementTypes() {
    // Built on the first call and constant from then on, so the pointers that FindElementType
    // gives into it stay valid while the program runs. C++ also makes this first building happen
    // once when several threads arrive together.
    static const std::vector<ElementType> types = [] {
        std::vector<ElementType> all;
        all.push_back(Define<Grid>("Grid", Common<Grid>(), false));
        auto stack = Common<StackPanel>();
        Add<StackPanel, StackPanel, std::size(stackPanelAttributes), stackPanelAttributes>(stack);
        all.push_back(Define<StackPanel>("StackPanel", std::move(stack), false));
        auto button = WithFonts<Button>(Common<Button>());
        Add<Button, Button, std::size(buttonAttributes), buttonAttributes>(button);
        all.push_back(Define<Button>("Button", std::move(button), true));
        auto toggle = WithFonts<ToggleButton>(Common<ToggleButton>());
        // The Button group is added again for this type, because groups are not inherited from one
        // record to the next. A new attribute in buttonAttributes reaches both types, but a new
        // group for Button would have to be added here too.
        Add<ToggleButton, Button, std::size(buttonAttributes), buttonAttributes>(toggle);
        Add<ToggleButton, ToggleButton, std::size(toggleButtonAttributes), toggleButtonAttributes>(toggle);
        Add<ToggleButton, FrameworkElement, std::size(hitTestAttributes), hitTestAttributes>(toggle);
        all.push_back(Define<ToggleButton>("ToggleButton", std::move(toggle), true));
        auto text = WithFonts<TextBlock>(Common<TextBlock>());
        Add<TextBlock, TextBlock, std::size(textBlockAttributes), textBlockAttributes>(text);
        all.push_back(Define<TextBlock>("TextBlock", std::move(text), false));
        // Takes the shared and font attributes only; its items cannot be written in markup, and as
        // it is not a clickable type, neither can a Click.
        all.push_back(Define<ListView>("ListView", WithFonts<ListView>(Common<ListView>()), false));
        auto textBox = WithFonts<TextBox>(Common<TextBox>());
        Add<TextBox, TextBox, std::size(textBoxAttributes), textBoxAttributes>(textBox);
        all.push_back(Define<TextBox>("TextBox", std::move(textBox), false));
        // TextBox's own group is not added, so PlaceholderText and OpeningCharacters are unknown
        // on a NumberBox.
        auto numberBox = WithFonts<NumberBox>(Common<NumberBox>());
        Add<NumberBox, NumberBox, std::size(numberBoxAttributes), numberBoxAttributes>(numberBox);
        all.push_back(Define<NumberBox>("NumberBox", std::move(numberBox), false));
        return all;
    }();
    return types;
}

// Names that markup may use but that have no record above, since the loader reads them itself.
// They are listed so that a misplaced one is reported as unexpected and not as unknown.
constexpr std::string_view otherElements[] = {"Page", "Grid.RowDefinitions", "Grid.ColumnDefinitions", "RowDefinition",
                                              "ColumnDefinition"};

}  // namespace

// Accepts ASCII letters, digits and underscores, with no digit in front: "_key1" passes, while
// "1key", "a-b" and an empty text do not. The test for empty comes first, as front() needs a
// character. The loader holds both element names and handler names to this.
bool IsIdentifier(std::string_view text) {
    const auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    return !text.empty() && isLetter(text.front()) &&
           std::ranges::all_of(text, [&](char c) { return isLetter(c) || isDigit(c); });
}

// "Auto", "*", "2*" or a size in pixels such as "40".
std::optional<GridLength> ParseGridLength(std::string_view text) {
    // The bare "*" must be matched before the weighted form below, which would cut it down to an
    // empty number and refuse it.
    if (text == "Auto") return GridLength{1, GridLength::Unit::Auto};
    if (text == "*") return GridLength{1, GridLength::Unit::Star};
    if (text.ends_with('*')) {
        // "2*" leaves "2", a star length of weight 2. A weight must be above zero, so "0*" and
        // "-1*" are refused.
        const auto weight = ParseNumber(text.substr(0, text.size() - 1));
        if (!weight || *weight <= 0) return std::nullopt;
        return GridLength{*weight, GridLength::Unit::Star};
    }
    // What remains has to be a plain number. Zero is allowed here, unlike for a weight; "-5" and
    // "40px" are not.
    const auto pixels = ParseNumber(text);
    if (!pixels || *pixels < 0) return std::nullopt;
    return GridLength{*pixels, GridLength::Unit::Pixel};
}

// Null for a name without a setter, and that includes x:Name, Name and Click, although attributes
// lists them. A caller has to deal with those three first and check the others against attributes,
// as the loader does.
Setter ElementType::SetterOf(std::string_view attribute) const {
    const auto found = std::ranges::find(setters, attribute, &std::pair<std::string_view, Setter>::first);
    return found == setters.end() ? nullptr : found->second;
}

// Used for wording a problem, not for reading: it tells a known name in the wrong place from one
// that does not exist.
bool IsStructuralElement(std::string_view name) {
    return std::ranges::find(otherElements, name) != std::end(otherElements);
}

// Compares names exactly, so "button" finds nothing and gives null. The table owns the record, and
// callers may keep the pointer but must not delete it.
const ElementType* FindElementType(std::string_view name) {
    const auto& types = ElementTypes();
    const auto found = std::ranges::find(types, name, &ElementType::name);
    return found == types.end() ? nullptr : &*found;
}

}  // namespace bexaro::platform::markup

/*
 * Turns live elements into JSON along two paths that share one set of helpers. DescribeTree walks
 * a tree recursively, enters each element in the table before its children, and writes its fixed
 * properties followed by its changing ones. DescribeState writes only the changing ones for a
 * single element, through the same State function, so both paths use the same keys. Differences
 * between element types are settled by chains of dynamic_cast. Many default values are left out,
 * so whoever reads the JSON must take a missing key as the default. The elements are only read;
 * the writer and the table are what change.
 */
#include "hosts/web/TreeDescription.h"

#include "platform/DigitGrouping.h"
#include "platform/ListView.h"
#include "platform/Panel.h"
#include "platform/ShownText.h"
#include "platform/TextBlock.h"
#include "platform/TextBox.h"
#include "platform/ToggleButton.h"
#include "platform/Translation.h"

#include <string>

namespace bexaro::hosts::web {

using namespace platform;
namespace {

std::string_view Kind(const FrameworkElement& element) {
    if (const auto* button = dynamic_cast<const Button*>(&element)) {
        // An element that takes no input only shows a state: a flag, not a key.
        if (!button->IsHitTestVisible()) return "indicator";
        // ToggleButton is tested within the Button branch because a toggle is a Button too. A
        // toggle that takes no input has already gone out as "indicator", yet State still writes
        // its "checked".
        return dynamic_cast<const ToggleButton*>(button) ? "toggle" : "button";
    }
    if (dynamic_cast<const TextBlock*>(&element)) return "text";
    if (dynamic_cast<const TextBox*>(&element)) return "textbox";
    if (dynamic_cast<const NumberBox*>(&element)) return "number";
    if (dynamic_cast<const ListView*>(&element)) return "list";
    if (dynamic_cast<const Grid*>(&element)) return "grid";
    if (dynamic_cast<const StackPanel*>(&element)) return "stack";
    // A page, or an element no host draws: its children one under the other.
    return "container";
}

// "auto", "2*" or "8" (pixels), as the script turns them into CSS grid tracks.
std::string Track(const GridLength& length) {
    switch (length.unit) {
    case GridLength::Unit::Auto: return "auto";
    case GridLength::Unit::Pixel: {
        // A writer of its own yields just the number's text, in the form numbers have elsewhere in
        // the JSON, without touching the document being written.
        JsonWriter number;
        number.Number(length.value);
        return number.Take();
    }
    case GridLength::Unit::Star: {
        JsonWriter number;
        number.Number(length.value);
        return number.Take() + "*";
    }
    }
    // Reached only if unit holds a value outside the enumerators; such a track is sized as "auto".
    return "auto";
}

// Every track goes out as a string, pixels included: Auto, 2 Star and 8 Pixel give
// ["auto","2*","8"]. With no definitions the key is left out altogether.
void Tracks(JsonWriter& json, std::string_view name, const std::vector<GridLength>& definitions) {
    if (definitions.empty()) return;
    json.Key(name).BeginArray();
    for (const GridLength& length : definitions) json.Utf8(Track(length));
    json.EndArray();
}

// Stretch gives an empty name, which OptionalName turns into no key at all. The other name
// functions below mark their default the same way, so a new enumerator needs a name that isn't
// empty, or it can't be told from the default.
std::string_view HorizontalName(HorizontalAlignment alignment) {
    switch (alignment) {
    case HorizontalAlignment::Stretch: return {};
    case HorizontalAlignment::Left: return "start";
    case HorizontalAlignment::Center: return "center";
    case HorizontalAlignment::Right: return "end";
    }
    return {};
}

std::string_view VerticalName(VerticalAlignment alignment) {
    switch (alignment) {
    case VerticalAlignment::Stretch: return {};
    case VerticalAlignment::Top: return "start";
    case VerticalAlignment::Center: return "center";
    case VerticalAlignment::Bottom: return "end";
    }
    return {};
}

// Left is the unnamed default here, whereas HorizontalName names Left and leaves Stretch unnamed.
std::string_view TextAlignmentName(TextAlignment alignment) {
    switch (alignment) {
    case TextAlignment::Left: return {};
    case TextAlignment::Center: return "center";
    case TextAlignment::Right: return "end";
    }
    return {};
}

// An inherited direction writes no key, which keeps it distinct from an element that sets "ltr"
// itself.
std::string_view FlowName(FlowDirection direction) {
    switch (direction) {
    case FlowDirection::Inherited: return {};
    case FlowDirection::LeftToRight: return "ltr";
    case FlowDirection::RightToLeft: return "rtl";
    }
    return {};
}

std::string_view FoldName(Fold fold) {
    switch (fold) {
    case Fold::Never: return {};
    case Fold::Under: return "under";
    case Fold::Away: return "away";
    }
    return {};
}

// 0 stands for no accent, and State then omits the key.
int AccentNumber(Accent accent) {
    switch (accent) {
    case Accent::None: return 0;
    case Accent::First: return 1;
    case Accent::Second: return 2;
    case Accent::Third: return 3;
    }
    return 0;
}

void OptionalName(JsonWriter& json, std::string_view key, std::string_view value) {
    if (!value.empty()) json.Key(key).Utf8(value);
}

// Compares without regard to ASCII case: 'M' is 77, and 77 + 32 is 109, 'm'. The whole family must
// match, so a list such as "Monospace, Arial" is not monospace and Presentation writes it out as a
// family name. The length check also keeps the indexing within both texts.
bool IsMonospace(std::u16string_view family) {
    constexpr std::u16string_view monospace = u"monospace";
    if (family.size() != monospace.size()) return false;
    for (std::size_t i = 0; i < family.size(); ++i) {
        const char16_t c = family[i] >= u'A' && family[i] <= u'Z' ? static_cast<char16_t>(family[i] + 32) : family[i];
        if (c != monospace[i]) return false;
    }
    return true;
}

std::vector<String> KeyNames(std::u16string_view names) {
    std::vector<String> split;
    for (std::size_t start = 0; start < names.size();) {
        // The last name has no space after it, so find returns npos. Capping that at the size
        // makes end + 1 pass the end and stops the loop; npos + 1 would wrap to 0 and start over.
        // In "F6  E" the first name ends at 2, the second space at 3 gives an empty piece that is
        // skipped, and "E" runs from 4 to 5.
        const std::size_t end = std::min(names.find(u' ', start), names.size());
        if (end > start) split.emplace_back(names.substr(start, end - start));
        start = end + 1;
    }
    return split;
}

void TextList(JsonWriter& json, std::string_view key, const std::vector<String>& texts) {
    if (texts.empty()) return;
    json.Key(key).BeginArray();
    for (const String& text : texts) json.Text(text);
    json.EndArray();
}

// The keyboard keys that press this key: its declaration's, less those an
// earlier key claimed first.
std::vector<String> ShortcutsOf(const ShownPage& shown, const Button& button) {
    std::vector<String> names;
    for (const KeyDeclaration& key : shown.keys.Keys()) {
        // Keys are matched by identity, not by caption or name. The loop goes on after a match, so
        // several declarations for one button add up.
        if (key.key.get() != &button) continue;
        for (const String& name : key.shortcuts) {
            if (shown.keys.FindByShortcut(name).get() == &button) names.push_back(name);
        }
    }
    return names;
}

// With grouping on, shown.keys must have a page, since it is dereferenced to find the radix of the
// digits. With grouping off the text is copied unchanged and the page isn't asked for.
String Grouped(const ShownPage& shown, const FrameworkElement& element, std::u16string_view text) {
    if (!shown.groupDigits) return String(text);
    return GroupDigits(text, DigitRadixOf(element, *shown.keys.Page()));
}

// Row and column 0, spans of 1, an empty margin and stretched alignment are all left out, so an
// element in the first cell with no other settings adds nothing here.
void Placement(JsonWriter& json, const FrameworkElement& element) {
    const GridPlacement place = element.Placement();
    if (place.row != 0) json.Field("row", place.row);
    if (place.column != 0) json.Field("column", place.column);
    if (place.rowSpan != 1) json.Field("rowSpan", place.rowSpan);
    if (place.columnSpan != 1) json.Field("columnSpan", place.columnSpan);
    const Thickness margin = element.Margin();
    if (margin != Thickness{}) {
        // The order is left, top, right, bottom, unlike the CSS margin shorthand, which starts at
        // the top.
        json.Key("margin")
            .BeginArray()
            .Number(margin.left)
            .Number(margin.top)
            .Number(margin.right)
            .Number(margin.bottom);
        json.EndArray();
    }
    OptionalName(json, "hAlign", HorizontalName(element.HorizontalAlignment()));
    OptionalName(json, "vAlign", VerticalName(element.VerticalAlignment()));
}

void Presentation(JsonWriter& json, const FrameworkElement& element) {
    // A size of zero or less counts as not set.
    if (element.FontSize() > 0) json.Key("fontSize").Number(element.FontSize());
    if (IsMonospace(element.FontFamily())) {
        json.Field("mono", true);
    } else if (!element.FontFamily().empty()) {
        json.Field("family", element.FontFamily());
    }
    switch (element.FontWeight()) {
    case FontWeight::Normal: break;
    case FontWeight::Bold: json.Field("bold", true); break;
    }
    OptionalName(json, "flow", FlowName(element.FlowDirection()));
    OptionalName(json, "fold", FoldName(element.Fold()));
    if (element.ShowsValues()) json.Field("values", true);
}

// Whether a text is there is tested on the untranslated one; what goes out is its translation. The
// automation id is written as it is, so it stays the same in every language.
void Words(JsonWriter& json, const FrameworkElement& element) {
    if (!element.AutomationName().empty()) json.Field("name", Translate(element.AutomationNameWords()));
    if (!element.AutomationId().empty()) json.Field("automationId", element.AutomationId());
    if (!element.HelpText().empty()) json.Field("help", Translate(element.HelpTextWords()));
}

// These properties are written by DescribeTree alone. If one of them changes while the page runs,
// DescribeState won't carry it; anything that must follow the page's changes belongs in State.
void Specific(JsonWriter& json, const ShownPage& shown, const FrameworkElement& element) {
    if (const auto* grid = dynamic_cast<const Grid*>(&element)) {
        Tracks(json, "rows", grid->RowDefinitions());
        Tracks(json, "columns", grid->ColumnDefinitions());
    } else if (const auto* panel = dynamic_cast<const StackPanel*>(&element)) {
        if (panel->Orientation() == Orientation::Horizontal) json.Field("horizontal", true);
    } else if (const auto* block = dynamic_cast<const TextBlock*>(&element)) {
        OptionalName(json, "textAlign", TextAlignmentName(block->TextAlignment()));
        if (block->TextWrapping() == TextWrapping::Wrap) json.Field("wrap", true);
    } else if (const auto* box = dynamic_cast<const TextBox*>(&element)) {
        if (!box->PlaceholderText().empty()) json.Field("placeholder", Translate(box->PlaceholderWords()));
        if (!box->OpeningCharacters().empty()) json.Field("opening", box->OpeningCharacters());
    } else if (const auto* number = dynamic_cast<const NumberBox*>(&element)) {
        json.Key("min").Number(number->Minimum());
        json.Key("max").Number(number->Maximum());
    } else if (const auto* button = dynamic_cast<const Button*>(&element)) {
        // An indicator can't be pressed, so it lists no shortcuts even if its declaration has
        // some.
        if (button->IsHitTestVisible()) TextList(json, "shortcuts", ShortcutsOf(shown, *button));
        if (button->DigitRadix() != 0) json.Field("radix", static_cast<int64_t>(button->DigitRadix()));
    }
    // Fields and parts put away are reached by keys of their own, which the script handles.
    if (dynamic_cast<const Button*>(&element) == nullptr)
        TextList(json, "accelerators", KeyNames(element.AcceleratorKey()));
}

// Each call writes the current state in full, not a difference from the last one. An accent or
// error that has gone shows only by its key being absent, so a reader must clear what it showed
// before. Grids, stacks and plain containers add nothing.
void State(JsonWriter& json, const ShownPage& shown, const FrameworkElement& element) {
    if (const auto* button = dynamic_cast<const Button*>(&element)) {
        // Declared before the view and in the same scope, because caption may point into it.
        String translated;
        const std::u16string_view caption = ShownContent(*button, translated);
        json.Field("text", Grouped(shown, *button, caption));
        if (button->ContentWords()) json.Field("words", true);
        json.Field("enabled", button->IsEnabled());
        if (const auto* toggle = dynamic_cast<const ToggleButton*>(button)) json.Field("checked", toggle->IsChecked());
        if (const int accent = AccentNumber(button->Accent()); accent != 0) json.Field("accent", accent);
        // What the accent means ("sign bit"), for assistive technology, which sees no colour.
        if (!button->AccentWords().Empty()) json.Field("accentWords", Translate(button->AccentWords()));
    } else if (const auto* block = dynamic_cast<const TextBlock*>(&element)) {
        String translated;
        const std::u16string_view text = ShownText(*block, translated);
        json.Field("text", Grouped(shown, *block, text));
        if (block->TextWords()) json.Field("words", true);
    } else if (const auto* box = dynamic_cast<const TextBox*>(&element)) {
        // Goes out without Grouped even when grouping is on, so the field holds exactly the text
        // the box has.
        json.Field("text", box->Text());
        if (!box->ErrorWords().Empty()) {
            // The column is written only along with an error, so it has no meaning on its own.
            json.Field("error", RefusalNote(InputKind::Text, box->ErrorWords()));
            json.Field("errorColumn", static_cast<int64_t>(box->ErrorColumn()));
        }
    } else if (const auto* number = dynamic_cast<const NumberBox*>(&element)) {
        json.Key("value").Number(number->Value());
    } else if (const auto* list = dynamic_cast<const ListView*>(&element)) {
        json.Key("items").BeginArray();
        // Goes by index because an item's radix and result are looked up by its position. Each
        // item is grouped by its own radix, not by the page's, and its result is written
        // ungrouped.
        for (std::size_t index = 0; index < list->Items().size(); ++index) {
            const String& item = list->Items()[index];
            json.BeginObject().Field("text", shown.groupDigits ? GroupDigits(item, list->ItemDigitRadix(index)) : item);
            if (!list->Item(index).result.empty()) json.Field("result", list->Item(index).result);
            json.EndObject();
        }
        json.EndArray();
    }
}

}  // namespace

// The element must not be null. Adding it to the table before the recursion puts a parent ahead of
// its children: a grid with two buttons is added as grid, first button, second button.
void DescribeTree(JsonWriter& json, ElementTable& table, const ShownPage& shown,
                  const std::shared_ptr<FrameworkElement>& element) {
    json.BeginObject();
    json.Field("id", table.Add(element));
    json.Key("type").Utf8(Kind(*element));
    // The display is the page's answer: a host draws it as the output a screen reader hears.
    if (element == shown.keys.Display()) json.Field("display", true);
    Placement(json, *element);
    Presentation(json, *element);
    Words(json, *element);
    Specific(json, shown, *element);
    State(json, shown, *element);
    if (!element->Children().empty()) {
        json.Key("children").BeginArray();
        for (const auto& child : element->Children()) {
            // Empty child slots are skipped and get no number.
            if (child) DescribeTree(json, table, shown, child);
        }
        json.EndArray();
    }
    json.EndObject();
}

// The table isn't consulted, so the caller must pass the id that DescribeTree wrote for this same
// element; the script has only that number to match the two by.
void DescribeState(JsonWriter& json, const ShownPage& shown, int id, const FrameworkElement& element) {
    json.BeginObject();
    json.Field("id", id);
    State(json, shown, element);
    json.EndObject();
}

}  // namespace bexaro::hosts::web

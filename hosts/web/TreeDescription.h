#pragma once
// The element tree of a page as the JSON the browser's script builds its DOM
// from: for each element its number, its kind ("grid", "stack", "button",
// "toggle", "indicator", "text", "textbox", "number", "list", "container"),
// its place in its grid and the grid's rows and columns, its layout and font
// hints, its words translated (caption, accessible name, help, placeholder)
// and its values as they are, and what changes as the page runs: shown text,
// enabled, checked, accent, items, value, error. Kept apart, the changing part
// alone is what the script asks for after each input. Knows no page: every
// element is drawn from what the markup and the platform say of it.

#include "hosts/web/ElementTable.h"
#include "hosts/web/JsonWriter.h"
#include "platform/Page.h"
#include "platform/PageAutomation.h"

#include <memory>

namespace bexaro::hosts::web {

// What a description depends on besides the element.
struct ShownPage {
    const platform::PageAutomation& keys;
    // Whether numbers show their digits in groups (platform/DigitGrouping.h).
    bool groupDigits = true;
};

// The element and everything under it, numbering each in the table.
void DescribeTree(JsonWriter& json, ElementTable& table, const ShownPage& shown,
                  const std::shared_ptr<platform::FrameworkElement>& element);

// What of the element changes as the page runs, with its number, as one object.
void DescribeState(JsonWriter& json, const ShownPage& shown, int id, const platform::FrameworkElement& element);

}  // namespace bexaro::hosts::web

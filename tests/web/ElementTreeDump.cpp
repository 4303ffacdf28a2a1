// Prints the element tree of every page, as the application builds it from the page's markup: each
// element's type and name and every property the markup can set, as the model holds it (words with
// their message and arguments). Built natively and for the web, so that a test can compare the two.
// It runs the application with a host of its own, which shows each page in turn and presses nothing.

#include "app/App.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Frame.h"
#include "platform/Host.h"
#include "platform/ListView.h"
#include "platform/Page.h"
#include "platform/Panel.h"
#include "platform/Report.h"
#include "platform/TextBlock.h"
#include "platform/TextBox.h"
#include "platform/ToggleButton.h"
#include "platform/Window.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace bexaro {
namespace {

using namespace platform;

// Works on the UTF-8 bytes. A quote or backslash gets a backslash before it, and a newline becomes
// the two characters \n, so a text with line feeds still stays on its element's line. The bytes of
// a non-ASCII character are all 0x80 or above, so none is mistaken for one of these three signs.
std::string Quoted(const String& text) {
    std::string quoted = "\"";
    for (const char c : ToUtf8(text)) {
        if (c == '"' || c == '\\') quoted += '\\';
        if (c == '\n') {
            quoted += "\\n";
            continue;
        }
        quoted += c;
    }
    return quoted + "\"";
}

// Seventeen significant digits tell any two different doubles apart, so a difference in the last
// bit shows: 0.1 prints as 0.10000000000000001. The longest finite result has 24 characters and
// fits the buffer.
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// Calls itself for each argument, so nested messages print as nested brackets. The "value " mark
// separates a value from words that read the same. A message with count 8 and the value 8 as its
// argument ends in: count 8 (value "8").
std::string Words(const Message& message) {
    std::string text = message.IsValue() ? "value " : "";
    text += Quoted(message.Format());
    if (message.Count()) text += " count " + std::to_string(*message.Count());
    if (!message.Arguments().empty()) {
        text += " (";
        for (std::size_t i = 0; i < message.Arguments().size(); ++i) {
            if (i > 0) text += ", ";
            text += Words(message.Arguments()[i]);
        }
        text += ")";
    }
    return text;
}

// The bare none for an absent message can't be confused with a message that reads "none", which is
// printed in quotes.
std::string Words(const std::optional<Message>& message) { return message ? Words(*message) : "none"; }

// Each length is its value, a colon and its unit's enumerator number: 1 with unit 2, then 40 with
// unit 0, gives [1:2,40:0]. No lengths give [].
std::string Lengths(const std::vector<GridLength>& lengths) {
    std::string text;
    for (const auto& length : lengths) {
        if (!text.empty()) text += ",";
        text += Number(length.value);
        text += ":";
        text += std::to_string(static_cast<int>(length.unit));
    }
    return "[" + text + "]";
}

// Testing the text for emptiness is enough to place the commas, because even an empty item adds
// its two quotes: an empty item and then a gives ["","a"].
template <class Items>
std::string List(const Items& items) {
    std::string text;
    for (const auto& item : items) {
        if (!text.empty()) text += ",";
        text += Quoted(item);
    }
    return "[" + text + "]";
}

class Dump {
public:
    // Writes the element before its children, indented by two spaces per level. The depth must not
    // be negative, since it is cast to an unsigned size.
    void Element(const FrameworkElement& element, int depth) {
        line_ = std::string(static_cast<std::size_t>(2 * depth), ' ') + ToUtf8(element.TypeName());
        Put("Name", Quoted(element.Name()));
        const auto placement = element.Placement();
        Put("Placement", std::to_string(placement.row) + "," + std::to_string(placement.column) + "," +
                             std::to_string(placement.rowSpan) + "," + std::to_string(placement.columnSpan));
        const auto margin = element.Margin();
        Put("Margin",
            Number(margin.left) + "," + Number(margin.top) + "," + Number(margin.right) + "," + Number(margin.bottom));
        // Enumerations are printed as their underlying numbers, so reordering enumerators changes
        // the dump even where the markup stays the same.
        Put("HorizontalAlignment", std::to_string(static_cast<int>(element.HorizontalAlignment())));
        Put("VerticalAlignment", std::to_string(static_cast<int>(element.VerticalAlignment())));
        Put("FlowDirection", std::to_string(static_cast<int>(element.FlowDirection())));
        Put("Fold", std::to_string(static_cast<int>(element.Fold())));
        Put("Accent", std::to_string(static_cast<int>(element.Accent())));
        Put("FontSize", Number(element.FontSize()));
        Put("FontFamily", Quoted(element.FontFamily()));
        Put("FontWeight", std::to_string(static_cast<int>(element.FontWeight())));
        Put("IsHitTestVisible", std::to_string(element.IsHitTestVisible()));
        Put("AutomationName", Words(element.AutomationNameWords()));
        Put("AutomationId", Quoted(element.AutomationId()));
        Put("HelpText", Words(element.HelpTextWords()));
        Put("AcceleratorKey", Quoted(element.AcceleratorKey()));
        Put("DigitRadix", std::to_string(element.DigitRadix()));
        Put("ShowsValues", std::to_string(element.ShowsValues()));
        // These type tests are separate ifs rather than an else chain, so an element that matches
        // several types gets the properties of each on its one line.
        if (const auto* button = dynamic_cast<const Button*>(&element)) {
            Put("Content", Quoted(button->Content()));
            // Printed beside the plain content because only the words show whether it is a value,
            // and with which count and arguments.
            Put("ContentWords", Words(button->ContentWords()));
            Put("IsEnabled", std::to_string(button->IsEnabled()));
        }
        if (const auto* toggle = dynamic_cast<const ToggleButton*>(&element)) {
            Put("IsChecked", std::to_string(toggle->IsChecked()));
        }
        if (const auto* text = dynamic_cast<const TextBlock*>(&element)) {
            Put("Text", Quoted(text->Text()));
            Put("TextWords", Words(text->TextWords()));
            Put("Notices", List(text->Notices()));
            Put("WidestText", Quoted(text->WidestText()));
            Put("TextWrapping", std::to_string(static_cast<int>(text->TextWrapping())));
            Put("TextAlignment", std::to_string(static_cast<int>(text->TextAlignment())));
        }
        if (const auto* box = dynamic_cast<const TextBox*>(&element)) {
            Put("Text", Quoted(box->Text()));
            Put("PlaceholderText", Words(box->PlaceholderWords()));
            Put("OpeningCharacters", Quoted(box->OpeningCharacters()));
        }
        if (const auto* number = dynamic_cast<const NumberBox*>(&element)) {
            Put("Minimum", std::to_string(number->Minimum()));
            Put("Maximum", std::to_string(number->Maximum()));
            Put("Value", std::to_string(number->Value()));
        }
        if (const auto* list = dynamic_cast<const ListView*>(&element)) Put("Items", List(list->Items()));
        if (const auto* stack = dynamic_cast<const StackPanel*>(&element)) {
            Put("Orientation", std::to_string(static_cast<int>(stack->Orientation())));
        }
        if (const auto* grid = dynamic_cast<const Grid*>(&element)) {
            Put("RowDefinitions", Lengths(grid->RowDefinitions()));
            Put("ColumnDefinitions", Lengths(grid->ColumnDefinitions()));
        }
        // The line must be stored before the children are visited: each nested call starts line_
        // afresh and would wipe this element's properties.
        text_ += line_ + "\n";
        for (const auto& child : element.Children()) Element(*child, depth + 1);
    }

    // The content starts at depth 1, so page headings stand at the left margin and elements are
    // always indented below them. Calls append, so pages appear in call order.
    void Page(const String& name, const FrameworkElement& content) {
        text_ += "page " + ToUtf8(name) + "\n";
        Element(content, 1);
    }

    const std::string& Text() const { return text_; }

private:
    // Adds to the line that Element has begun. The value goes in unescaped, so texts have to pass
    // through Quoted or Words first.
    void Put(const char* property, const std::string& value) { line_ += std::string(" ") + property + "=" + value; }

    std::string line_;
    std::string text_;
};

// Gathers the dump in memory during the run, for main to print once the run is over.
class TreeDumpHost : public Host {
public:
    void Run(Application& application) override {
        for (const auto& named : application.Pages()) {
            // Showing a page and reading its tree happen within one dispatched call, so the tree
            // read is that of the page just shown. If Dispatch returns false, the loop ends and
            // the remaining pages are left out.
            const bool shown = application.Dispatch([&] {
                application.ShowPage(named.name);
                const auto frame = TryAs<Frame>(Window::Current()->Content());
                const auto page = frame ? TryAs<platform::Page>(frame->Content()) : nullptr;
                // A page without content is refused too, as the next line dereferences it.
                if (!page || !page->Content()) throw PlatformException(u"the window shows no page");
                dump_.Page(named.name, *page->Content());
            });
            if (!shown) return;
        }
    }

    const std::string& Text() const { return dump_.Text(); }

private:
    Dump dump_;
};

}  // namespace
}  // namespace bexaro

int main(int argc, char** argv) {
    bexaro::platform::ProgramName("element-tree-dump");
    // Held here by its concrete type, so that the text can still be read after SetHost(nullptr)
    // drops the platform's host. It has to be set before Main, which starts the run that uses it.
    const auto host = std::make_shared<bexaro::TreeDumpHost>();
    bexaro::platform::SetHost(host);
    std::vector<bexaro::platform::String> arguments;
    for (int i = 0; i < argc; ++i) arguments.push_back(bexaro::platform::FromUtf8(argv[i]));
    const int status = bexaro::Main(arguments);
    bexaro::platform::SetHost(nullptr);
    // Printed before the status is considered, so a run that stopped early still shows the pages
    // it reached; only the exit status tells that the dump is incomplete.
    std::fputs(host->Text().c_str(), stdout);
    // A failure reported by Main comes first; with 0 from Main and 3 from ExitStatus, the process
    // returns 3.
    return status != 0 ? status : bexaro::platform::ExitStatus();
}

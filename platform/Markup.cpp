/*
 * Builds an element tree from markup text and applies it to a page in two stages, so that markup
 * that fails to read changes nothing on the page. LoadMarkup finds the resource and hands its text
 * to a MarkupReader, whose Read walks the XML recursively, creates elements through the
 * vocabulary's type table and collects names, connections and their targets on the side. A fault
 * travels as a thrown Problem, which LoadMarkup turns into a MarkupException. Only after Read
 * returns are the content set, the names registered and Connect called, in that order. A reader
 * serves one Read, as its lists are not cleared.
 */
#include "platform/Markup.h"

#include "platform/MarkupVocabulary.h"
#include "platform/MarkupXml.h"

#include "platform/Button.h"
#include "platform/Exceptions.h"
#include "platform/Page.h"
#include "platform/Panel.h"
#include "platform/Resources.h"
#include "platform/TextBlock.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace bexaro::platform {
namespace {

// The structural elements that the reader handles itself.
constexpr std::string_view pageAttributes[] = {"x:Class"};
constexpr std::string_view rowDefinitionAttributes[] = {"Height"};
constexpr std::string_view columnDefinitionAttributes[] = {"Width"};

constexpr std::u16string_view applicationScheme = u"ms-appx:///";

// Far deeper than any page needs; the reader and every host walk the tree recursively, so a
// deeper one would only be a way to run them out of stack.
constexpr int maxElementDepth = 64;

// A load failure at a line of the markup; LoadMarkup adds the resource's name.
struct Problem {
    // Counted from 1, as LineAt gives it.
    int line;
    std::string text;
};

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// --- The reader ---

struct NamedElement {
    // The line of the name attribute, kept because a clash with the page's own names is only found
    // once the whole tree has been read.
    int line;
    String name;
    std::shared_ptr<FrameworkElement> element;
};

// Holds the state of one reading. The lists grow in document order, and connections_ and targets_
// run in parallel: entry i of one belongs to entry i of the other, which LoadMarkup relies on when
// it calls Connect.
class MarkupReader {
public:
    explicit MarkupReader(std::string_view text) : text_(text) {
        // Records where each line starts, for LineAt. "a\nbc" gives {0, 2}: the 0 is there from
        // the start, and each newline adds the offset just after it.
        for (auto at = text_.find('\n'); at != std::string_view::npos; at = text_.find('\n', at + 1)) {
            lineStarts_.push_back(static_cast<std::ptrdiff_t>(at + 1));
        }
    }

    // Reads the whole document into a tree of its own: the page is only read, for
    // the names it already has, so that a failure leaves it as it was.
    std::shared_ptr<FrameworkElement> Read(const Page& page) {
        // The optional lets the document be built inside the try block and still live until Read
        // returns, since the walk below needs it.
        std::optional<markup::XmlDocument> parsed;
        try {
            // The parser gets a copy of the text and twice the element limit, so markup that is
            // only a little too deep gets past it and is refused by ReadElement, with a message
            // about elements.
            parsed.emplace(std::string(text_), maxElementDepth * 2);
        } catch (const markup::XmlError& error) {
            throw Problem{LineAt(error.offset), error.text};
        }
        // Points at a local, so LineOf may only be called while Read runs; a line that has to
        // outlive it is worked out beforehand and stored as a number.
        document_ = &*parsed;

        const markup::XmlNode* root = nullptr;
        for (const auto* node = document_->FirstNode(); node; node = node->next_sibling()) {
            // Nodes that are not elements, such as a comment before the root, are passed over.
            if (node->type() != rapidxml::node_element) continue;
            if (root) throw Problem{LineOf(*node), "more than one root element"};
            root = node;
        }
        if (markup::NameOf(*root) != "Page")
            throw Problem{LineOf(*root), "the root element is " + Quoted(markup::NameOf(*root)) + ", not Page"};
        CheckAttributes(*root, "Page", pageAttributes);

        std::shared_ptr<FrameworkElement> content;
        for (const auto* node = root->first_node(); node; node = node->next_sibling()) {
            RejectText(*node, "Page");
            if (node->type() != rapidxml::node_element) continue;
            if (content) throw Problem{LineOf(*node), "Page holds more than one element"};
            // The page is not a grid, so Grid.Row and its like are refused on its one element.
            content = ReadElement(*node, "Page", false);
        }
        if (!content) throw Problem{LineOf(*root), "Page holds no element"};
        // AddName has compared the names within the markup with each other; here they meet those
        // the page already holds. LoadMarkup registers the names without another check, so this
        // one must pass before the content is returned.
        for (const auto& named : names_) {
            if (page.FindName(named.name)) throw Problem{named.line, "duplicate name " + Quoted(ToUtf8(named.name))};
        }
        return content;
    }

    const std::vector<MarkupConnection>& Connections() const { return connections_; }
    const std::vector<std::shared_ptr<FrameworkElement>>& Targets() const { return targets_; }
    const std::vector<NamedElement>& Names() const { return names_; }

private:
    int LineAt(std::ptrdiff_t offset) const {
        // The count of lines that start at or before the offset.
        return static_cast<int>(std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset) - lineStarts_.begin());
    }
    // The document is read in place: an element's name, an attribute's name and a text's value point into it.
    int LineOf(const markup::XmlNode& node) const {
        // A text node has no name to point at, so its value marks the place.
        return LineAt(document_->OffsetOf(node.type() == rapidxml::node_element ? node.name() : node.value()));
    }
    int LineOf(const markup::XmlAttribute& attribute) const { return LineAt(document_->OffsetOf(attribute.name())); }

    void RejectText(const markup::XmlNode& node, std::string_view parent) const {
        if (node.type() == rapidxml::node_data || node.type() == rapidxml::node_cdata) {
            // The text starts with the white space after the previous tag; name the line where it shows.
            const std::string_view value = markup::ValueOf(node);
            const auto leading = value.substr(0, value.find_first_not_of(" \t\r\n"));
            throw Problem{LineOf(node) + static_cast<int>(std::count(leading.begin(), leading.end(), '\n')),
                          "unexpected text in " + std::string(parent)};
        }
    }

    // Rejects unknown and repeated attributes; xmlns declarations are allowed anywhere.
    void CheckAttributes(const markup::XmlNode& node, std::string_view type,
                         std::span<const std::string_view> allowed) const {
        // An element carries a handful of attributes: each is compared with those
        // before it, which costs less than a set built for every element of a page.
        const auto same = [](std::string_view name) { return name == "Name" ? std::string_view("x:Name") : name; };
        for (const auto* attribute = node.first_attribute(); attribute; attribute = attribute->next_attribute()) {
            const std::string_view name = markup::NameOf(*attribute);
            if (name == "xmlns" || name.starts_with("xmlns:")) continue;
            if (std::find(allowed.begin(), allowed.end(), name) == allowed.end()) {
                throw Problem{LineOf(*attribute), "unknown attribute " + Quoted(name) + " on " + std::string(type)};
            }
            // Only earlier attributes are compared, so the line reported is that of the repeat. An
            // x:Name followed by a Name counts as one, because same maps both to x:Name.
            for (const auto* earlier = node.first_attribute(); earlier != attribute;
                 earlier = earlier->next_attribute()) {
                if (same(markup::NameOf(*earlier)) == same(name)) {
                    throw Problem{LineOf(*attribute),
                                  "duplicate attribute " + Quoted(name) + " on " + std::string(type)};
                }
            }
        }
    }

    // Gives the Problem for the caller to throw. A name the vocabulary knows is merely out of
    // place, so a RowDefinition in a StackPanel is "unexpected", while a misspelt "Buton" is
    // "unknown".
    Problem UnexpectedElement(const markup::XmlNode& node, std::string_view parent) const {
        const std::string_view name = markup::NameOf(node);
        if (markup::FindElementType(name) || markup::IsStructuralElement(name)) {
            return Problem{LineOf(node), "unexpected element " + Quoted(name) + " in " + std::string(parent)};
        }
        return Problem{LineOf(node), "unknown element " + Quoted(name)};
    }

    // Builds one element and, by recursion, what lies below it. The parent's name serves messages
    // only; inGrid says whether the direct parent is a Grid, the one place where Grid.* attributes
    // are accepted. Attributes are set before children are read, and a fault at either step is
    // thrown, which drops the partly built subtree.
    std::shared_ptr<FrameworkElement> ReadElement(const markup::XmlNode& node, std::string_view parent, bool inGrid) {
        const std::string_view typeName = markup::NameOf(node);
        const markup::ElementType* type = markup::FindElementType(typeName);
        if (!type) throw UnexpectedElement(node, parent);
        // Compared before this element is counted: 64 nested elements pass, and the 65th finds
        // depth_ at 64 and is refused.
        if (depth_ == maxElementDepth)
            throw Problem{LineOf(node), "elements nested more than " + std::to_string(maxElementDepth) + " deep"};
        const DepthGuard nested(depth_);
        // Must come before the loop below. It lets through only the names, Click and attributes
        // that have a setter, so SetterOf does not give null there.
        CheckAttributes(node, typeName, type->attributes);

        auto element = type->create();
        // Held back until the attributes are all read: the connection records the element's name,
        // and x:Name may be written after Click.
        const markup::XmlAttribute* click = nullptr;
        for (const auto* attribute = node.first_attribute(); attribute; attribute = attribute->next_attribute()) {
            const std::string_view name = markup::NameOf(*attribute);
            const std::string_view value = markup::ValueOf(*attribute);
            if (name == "xmlns" || name.starts_with("xmlns:")) continue;
            if (name.starts_with("Grid.") && !inGrid) {
                throw Problem{LineOf(*attribute),
                              std::string(name) + " on a child of " + std::string(parent) + ", which is not a Grid"};
            }
            if (name == "x:Name" || name == "Name") {
                AddName(*attribute, element);
            } else if (name == "Click") {
                // Only the form of the handler's name is checked; it goes into the connection as
                // text.
                if (!markup::IsIdentifier(value)) throw BadValue(*attribute);
                click = attribute;
            } else if (!type->SetterOf(name)(*element, value)) {
                throw BadValue(*attribute);
            }
        }

        // Connected before the children, so that ids follow document order.
        if (click) {
            // The id is the position plus one, so the first connection gets 1. Both lists are
            // extended together to keep them parallel.
            const auto id = static_cast<int32_t>(connections_.size() + 1);
            connections_.push_back({id, element->Name(), FromUtf8(markup::ValueOf(*click)), LineOf(*click)});
            targets_.push_back(element);
        }

        // Grid is tested ahead of Panel so that its definitions and placements go through
        // ReadGridChildren. An element that is neither holds nothing: text or an element inside it
        // is a fault.
        if (auto* grid = dynamic_cast<Grid*>(element.get())) {
            ReadGridChildren(node, *grid);
        } else if (auto* panel = dynamic_cast<Panel*>(element.get())) {
            for (const auto* child = node.first_node(); child; child = child->next_sibling()) {
                RejectText(*child, typeName);
                if (child->type() == rapidxml::node_element) panel->Append(ReadElement(*child, typeName, false));
            }
        } else {
            for (const auto* child = node.first_node(); child; child = child->next_sibling()) {
                RejectText(*child, typeName);
                if (child->type() == rapidxml::node_element) throw UnexpectedElement(*child, typeName);
            }
        }
        return element;
    }

    // Appends the children in document order and sets the definitions, each kind at most once. A
    // second block is refused even when the first was empty, because the flags note that a block
    // was seen, not what it held.
    void ReadGridChildren(const markup::XmlNode& node, Grid& grid) {
        bool haveRows = false;
        bool haveColumns = false;
        // Plain pointers are enough here: the grid holds the elements and outlives this list.
        std::vector<std::pair<int, const FrameworkElement*>> placed;
        for (const auto* child = node.first_node(); child; child = child->next_sibling()) {
            RejectText(*child, "Grid");
            if (child->type() != rapidxml::node_element) continue;
            const std::string_view name = markup::NameOf(*child);
            if (name == "Grid.RowDefinitions") {
                if (std::exchange(haveRows, true)) throw Problem{LineOf(*child), "duplicate Grid.RowDefinitions"};
                grid.RowDefinitions(ReadDefinitions(*child, "RowDefinition", "Height", rowDefinitionAttributes));
            } else if (name == "Grid.ColumnDefinitions") {
                if (std::exchange(haveColumns, true)) {
                    throw Problem{LineOf(*child), "duplicate Grid.ColumnDefinitions"};
                }
                grid.ColumnDefinitions(
                    ReadDefinitions(*child, "ColumnDefinition", "Width", columnDefinitionAttributes));
            } else {
                grid.Append(ReadElement(*child, "Grid", true));
                placed.emplace_back(LineOf(*child), grid.Children().back().get());
            }
        }
        // The definitions may follow the children, so placements are checked last.
        for (const auto& [line, child] : placed) {
            const auto placement = child->Placement();
            CheckFits(line, *child, placement.row, placement.rowSpan, grid.RowCount(), "row");
            CheckFits(line, *child, placement.column, placement.columnSpan, grid.ColumnCount(), "column");
        }
    }

    // Throws unless the last row or column that the child covers exists. Row 1 with span 2 in a
    // grid of two rows covers rows 1 to 2, and 2 is not below 2, so a button there gives "Button
    // placed in rows 1 to 2 of a grid with 2 rows".
    static void CheckFits(int line, const FrameworkElement& child, int32_t first, int32_t span, std::size_t count,
                          std::string_view what) {
        // Widened to 64 bits, since row 2147483647 with span 2 would overflow an int32_t. Spans
        // are at least 1, so the last index is never before the first.
        const int64_t last = int64_t{first} + span - 1;
        if (last < static_cast<int64_t>(count)) return;
        std::string text = ToUtf8(child.TypeName());
        text.append(" placed in ").append(what);
        if (span == 1) {
            text.append(" ").append(std::to_string(first));
        } else {
            text.append("s ").append(std::to_string(first)).append(" to ").append(std::to_string(last));
        }
        text.append(" of a grid with ")
            .append(std::to_string(count))
            .append(" ")
            .append(what)
            .append(count == 1 ? "" : "s");
        throw Problem{line, std::move(text)};
    }

    // Serves rows and columns alike, with the names that differ passed in. It gives one length per
    // item in document order, so an item's position becomes its row or column index.
    std::vector<GridLength> ReadDefinitions(const markup::XmlNode& node, std::string_view itemName,
                                            const char* sizeName, std::span<const std::string_view> allowed) {
        const std::string_view definitionsName = markup::NameOf(node);
        // The empty list allows no attribute besides xmlns declarations.
        CheckAttributes(node, definitionsName, {});
        std::vector<GridLength> definitions;
        for (const auto* child = node.first_node(); child; child = child->next_sibling()) {
            RejectText(*child, definitionsName);
            if (child->type() != rapidxml::node_element) continue;
            if (markup::NameOf(*child) != itemName) throw UnexpectedElement(*child, definitionsName);
            CheckAttributes(*child, itemName, allowed);
            for (const auto* grandchild = child->first_node(); grandchild; grandchild = grandchild->next_sibling()) {
                RejectText(*grandchild, itemName);
                if (grandchild->type() == rapidxml::node_element) throw UnexpectedElement(*grandchild, itemName);
            }
            const auto* size = child->first_attribute(sizeName);
            // An item without a size still takes its place, with the default length; skipping it
            // would shift the index of each one after it.
            if (!size) {
                definitions.push_back(GridLength{});
                continue;
            }
            const auto length = markup::ParseGridLength(markup::ValueOf(*size));
            if (!length) throw BadValue(*size);
            definitions.push_back(*length);
        }
        return definitions;
    }

    // Names the element and notes it for LoadMarkup to register. Of two equal names the later one
    // is reported, at its own line.
    void AddName(const markup::XmlAttribute& attribute, const std::shared_ptr<FrameworkElement>& element) {
        const std::string_view name = markup::ValueOf(attribute);
        if (!markup::IsIdentifier(name)) throw BadValue(attribute);
        const int line = LineOf(attribute);
        element->Name(FromUtf8(name));
        for (const auto& named : names_) {
            if (named.name == element->Name()) throw Problem{line, "duplicate name " + Quoted(name)};
        }
        names_.push_back({line, element->Name(), element});
    }

    Problem BadValue(const markup::XmlAttribute& attribute) const {
        return Problem{LineOf(attribute), "bad value " + Quoted(markup::ValueOf(attribute)) + " for " +
                                              std::string(markup::NameOf(attribute))};
    }

    // Takes the depth back down on each way out of ReadElement, a thrown Problem included. It
    // cannot be copied, as a copy would count down a second time.
    struct DepthGuard {
        explicit DepthGuard(int& depth) : depth_(depth) { ++depth_; }
        ~DepthGuard() { --depth_; }
        DepthGuard(const DepthGuard&) = delete;
        DepthGuard& operator=(const DepthGuard&) = delete;
        int& depth_;
    };

    // A view, so the text given to the constructor must outlive the reader.
    std::string_view text_;
    const markup::XmlDocument* document_ = nullptr;
    int depth_ = 0;
    // The 0 is the start of the first line; with it, an offset on that line gives 1 and not 0.
    std::vector<std::ptrdiff_t> lineStarts_{0};
    std::vector<NamedElement> names_;
    std::vector<MarkupConnection> connections_;
    std::vector<std::shared_ptr<FrameworkElement>> targets_;
};

}  // namespace

// Checks the resource, then the component, then the whole document, and changes the page only
// after these have passed. The caller gets a copy of the connections, since the reader ends with
// this call.
std::vector<MarkupConnection> LoadMarkup(Object& component, std::u16string_view resourceLocator) {
    const auto resource = FindResource(resourceLocator);
    if (!resource) throw MarkupException(String(resourceLocator) + u": resource not found");
    const String name(resourceLocator.starts_with(applicationScheme) ? resourceLocator.substr(applicationScheme.size())
                                                                     : resourceLocator);
    auto* page = dynamic_cast<Page*>(&component);
    if (!page)
        throw MarkupException(name + u": cannot load into " + String(component.TypeName()) + u", which is not a Page");

    MarkupReader reader(*resource);
    std::shared_ptr<FrameworkElement> content;
    try {
        content = reader.Read(*page);
    } catch (const Problem& problem) {
        // Gives messages such as "Main.xaml:12: bad value '-1' for Grid.Row". Only a Problem is
        // caught here; other exceptions pass through as they are.
        throw MarkupException(name + u":" + FromUtf8(std::to_string(problem.line)) + u": " + FromUtf8(problem.text));
    }

    // The content and the names come before the connections, so a Connect that looks up elements
    // by name finds the finished tree.
    page->Content(content);
    // The reader has ruled out names that are taken.
    for (const auto& named : reader.Names()) page->RegisterName(named.name, named.element);
    if (auto* connector = dynamic_cast<IComponentConnector*>(&component)) {
        for (std::size_t i = 0; i < reader.Connections().size(); ++i) {
            connector->Connect(reader.Connections()[i].id, reader.Targets()[i]);
        }
    }
    return reader.Connections();
}

}  // namespace bexaro::platform

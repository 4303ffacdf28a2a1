/*
 * Turns a page's XML resource into an element tree and attaches it to the page only when the whole
 * document has been accepted. LoadMarkup finds the resource, gives a writable copy to MarkupReader
 * and rethrows its Problem as a MarkupException. Read walks the document recursively, takes each
 * element's factory and setters from the vocabulary, and collects names and Click connections on
 * the way. LoadMarkup uses those lists only after Read has returned: the content goes in first,
 * then the names, then the Connect calls.
 */
#include "platform/Markup.h"

#include "platform/MarkupVocabulary.h"

#include "platform/Button.h"
#include "platform/Exceptions.h"
#include "platform/Page.h"
#include "platform/Panel.h"
#include "platform/Resources.h"
#include "platform/TextBlock.h"

#include <pugixml.hpp>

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
    // Counted from 1.
    int line;
    std::string text;
};

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// --- The reader ---

struct NamedElement {
    // The line of the name attribute, kept because a clash with a name of the page is found only
    // after the tree is built.
    int line;
    String name;
    std::shared_ptr<FrameworkElement> element;
};

// Reads one document, once: the parser writes into text_ and the lists only grow, so a second Read
// would start from altered text and old entries.
class MarkupReader {
public:
    explicit MarkupReader(std::string& text) : text_(text) {
        // The line starts are taken before parsing, since pugixml then writes terminators and
        // decoded text into the buffer. "a\nb" gives the starts 0 and 2.
        for (auto at = text_.find('\n'); at != std::string::npos; at = text_.find('\n', at + 1)) {
            lineStarts_.push_back(static_cast<std::ptrdiff_t>(at + 1));
        }
    }

    // Reads the whole document into a tree of its own: the page is only read, for
    // the names it already has, so that a failure leaves it as it was.
    std::shared_ptr<FrameworkElement> Read(const Page& page) {
        // The nodes live in this document and their strings in text_, so whatever outlasts Read is
        // copied into a String or an element.
        pugi::xml_document document;
        const auto result =
            document.load_buffer_inplace(text_.data(), text_.size(), pugi::parse_default, pugi::encoding_utf8);
        if (!result) throw Problem{LineAt(result.offset), result.description()};

        pugi::xml_node root;
        // pugixml accepts several elements at the top level, so the rule of a single root is kept
        // here.
        for (const auto node : document.children()) {
            if (node.type() != pugi::node_element) continue;
            if (root) throw Problem{LineOf(node), "more than one root element"};
            root = node;
        }
        if (std::string_view(root.name()) != "Page")
            throw Problem{LineOf(root), "the root element is " + Quoted(root.name()) + ", not Page"};
        CheckAttributes(root, "Page", pageAttributes);

        std::shared_ptr<FrameworkElement> content;
        for (const auto node : root.children()) {
            RejectText(node, "Page");
            if (node.type() != pugi::node_element) continue;
            if (content) throw Problem{LineOf(node), "Page holds more than one element"};
            // The page is no grid, so Grid.Row and the like are refused on its content.
            content = ReadElement(node, "Page", false);
        }
        if (!content) throw Problem{LineOf(root), "Page holds no element"};
        // AddName has compared the names of the document with each other; this compares them with
        // those the page already has.
        for (const auto& named : names_) {
            if (page.FindName(named.name)) throw Problem{named.line, "duplicate name " + Quoted(ToUtf8(named.name))};
        }
        return content;
    }

    // Connections()[i] belongs to Targets()[i]: ReadElement adds to both lists together.
    const std::vector<MarkupConnection>& Connections() const { return connections_; }
    const std::vector<std::shared_ptr<FrameworkElement>>& Targets() const { return targets_; }
    const std::vector<NamedElement>& Names() const { return names_; }

private:
    int LineAt(std::ptrdiff_t offset) const {
        // The count of lines that start at or before the offset.
        return static_cast<int>(std::ranges::upper_bound(lineStarts_, offset) - lineStarts_.begin());
    }
    int LineOf(const pugi::xml_node& node) const { return LineAt(node.offset_debug()); }
    // The document is parsed in place, so an attribute's name points into the text.
    int LineOf(const pugi::xml_attribute& attribute) const { return LineAt(attribute.name() - text_.data()); }

    // White space between tags makes no text node under parse_default, so indentation passes;
    // CDATA is refused whatever it holds.
    void RejectText(const pugi::xml_node& node, std::string_view parent) const {
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
            // The text starts with the white space after the previous tag; name the line where it shows.
            const std::string_view value = node.value();
            // For "\n\n  abc" two line breaks come before the first visible character, so the line
            // named is two below the start of the node.
            const auto leading = value.substr(0, value.find_first_not_of(" \t\n"));
            throw Problem{LineOf(node) + static_cast<int>(std::ranges::count(leading, '\n')),
                          "unexpected text in " + std::string(parent)};
        }
    }

    // Rejects unknown and repeated attributes; xmlns declarations are allowed anywhere.
    void CheckAttributes(const pugi::xml_node& node, std::string_view type,
                         std::span<const std::string_view> allowed) const {
        // An element carries a handful of attributes: each is compared with those
        // before it, which costs less than a set built for every element of a page.
        const auto same = [](std::string_view name) { return name == "Name" ? std::string_view("x:Name") : name; };
        for (auto attribute = node.first_attribute(); attribute; attribute = attribute.next_attribute()) {
            const std::string_view name = attribute.name();
            if (name == "xmlns" || name.starts_with("xmlns:")) continue;
            if (std::ranges::find(allowed, name) == allowed.end()) {
                throw Problem{LineOf(attribute), "unknown attribute " + Quoted(name) + " on " + std::string(type)};
            }
            // pugixml keeps repeated attributes, so they are looked for here. Name and x:Name
            // count as one: with Name="a" x:Name="b" the second is reported as the duplicate.
            for (auto earlier = node.first_attribute(); earlier != attribute; earlier = earlier.next_attribute()) {
                if (same(earlier.name()) == same(name)) {
                    throw Problem{LineOf(attribute),
                                  "duplicate attribute " + Quoted(name) + " on " + std::string(type)};
                }
            }
        }
    }

    Problem UnexpectedElement(const pugi::xml_node& node, std::string_view parent) const {
        const std::string_view name = node.name();
        // A name the vocabulary knows is merely in the wrong place, such as RowDefinition in a
        // StackPanel; any other is reported as unknown.
        if (markup::FindElementType(name) || markup::IsStructuralElement(name)) {
            return Problem{LineOf(node), "unexpected element " + Quoted(name) + " in " + std::string(parent)};
        }
        return Problem{LineOf(node), "unknown element " + Quoted(name)};
    }

    // Builds one element and everything below it. The parent's name serves the messages, and
    // inGrid tells whether placement attributes mean anything here.
    std::shared_ptr<FrameworkElement> ReadElement(const pugi::xml_node& node, std::string_view parent, bool inGrid) {
        const std::string_view typeName = node.name();
        const markup::ElementType* type = markup::FindElementType(typeName);
        if (!type) throw UnexpectedElement(node, parent);
        // Tested before the guard counts this element: the page's content comes in with depth_ 0,
        // so 64 levels pass and the 65th is refused.
        if (depth_ == maxElementDepth)
            throw Problem{LineOf(node), "elements nested more than " + std::to_string(maxElementDepth) + " deep"};
        const DepthGuard nested(depth_);
        CheckAttributes(node, typeName, type->attributes);

        auto element = type->create();
        pugi::xml_attribute click;
        for (const auto attribute : node.attributes()) {
            const std::string_view name = attribute.name();
            const std::string_view value = attribute.value();
            if (name == "xmlns" || name.starts_with("xmlns:")) continue;
            // The vocabulary lists the Grid.* attributes for each element type, so only this test
            // ties them to the parent.
            if (name.starts_with("Grid.") && !inGrid) {
                throw Problem{LineOf(attribute),
                              std::string(name) + " on a child of " + std::string(parent) + ", which is not a Grid"};
            }
            if (name == "x:Name" || name == "Name") {
                AddName(attribute, element);
            } else if (name == "Click") {
                if (!markup::IsIdentifier(value)) throw BadValue(attribute);
                // Kept until the loop is done, because x:Name may be written after Click and the
                // connection records the element's name.
                click = attribute;
            } else if (!type->SetterOf(name)(*element, value)) {
                // SetterOf needs no null test: CheckAttributes let through only names in
                // type->attributes, and apart from Click and the two name spellings, handled
                // above, each of those has a setter. False from the setter means that it refused
                // the value.
                throw BadValue(attribute);
            }
        }

        // Connected before the children, so that ids follow document order.
        if (click) {
            // The first connection gets id 1, the next 2; a parent gets its id before its
            // children.
            const auto id = static_cast<int32_t>(connections_.size() + 1);
            connections_.push_back({id, element->Name(), FromUtf8(click.value()), LineOf(click)});
            targets_.push_back(element);
        }

        // Grid is tested before Panel because its children may be definitions as well as elements,
        // and those elements may carry placements.
        if (auto* grid = dynamic_cast<Grid*>(element.get())) {
            ReadGridChildren(node, *grid);
        } else if (auto* panel = dynamic_cast<Panel*>(element.get())) {
            for (const auto child : node.children()) {
                RejectText(child, typeName);
                if (child.type() == pugi::node_element) panel->Append(ReadElement(child, typeName, false));
            }
        } else {
            // Other types take no content between their tags, so a caption has to be written as an
            // attribute.
            for (const auto child : node.children()) {
                RejectText(child, typeName);
                if (child.type() == pugi::node_element) throw UnexpectedElement(child, typeName);
            }
        }
        return element;
    }

    void ReadGridChildren(const pugi::xml_node& node, Grid& grid) {
        bool haveRows = false;
        bool haveColumns = false;
        // Plain pointers are enough: the grid owns the children, and they stay where they are when
        // its list grows.
        std::vector<std::pair<int, const FrameworkElement*>> placed;
        for (const auto child : node.children()) {
            RejectText(child, "Grid");
            if (child.type() != pugi::node_element) continue;
            const std::string_view name = child.name();
            if (name == "Grid.RowDefinitions") {
                // exchange gives the old flag and sets it, so a second block is refused even if
                // the first was empty.
                if (std::exchange(haveRows, true)) throw Problem{LineOf(child), "duplicate Grid.RowDefinitions"};
                grid.RowDefinitions(ReadDefinitions(child, "RowDefinition", "Height", rowDefinitionAttributes));
            } else if (name == "Grid.ColumnDefinitions") {
                if (std::exchange(haveColumns, true)) throw Problem{LineOf(child), "duplicate Grid.ColumnDefinitions"};
                grid.ColumnDefinitions(ReadDefinitions(child, "ColumnDefinition", "Width", columnDefinitionAttributes));
            } else {
                grid.Append(ReadElement(child, "Grid", true));
                placed.emplace_back(LineOf(child), grid.Children().back().get());
            }
        }
        // The definitions may follow the children, so placements are checked last.
        for (const auto& [line, child] : placed) {
            // Parts that the markup left out have the defaults of GridPlacement: row and column 0,
            // spans 1.
            const auto placement = child->Placement();
            CheckFits(line, *child, placement.row, placement.rowSpan, grid.RowCount(), "row");
            CheckFits(line, *child, placement.column, placement.columnSpan, grid.ColumnCount(), "column");
        }
    }

    // Only the far end is tested, since the setters refuse a first below 0 and a span below 1. Row
    // 1 with a span of 2 ends in row 2; in a grid of 2 rows that gives "placed in rows 1 to 2 of a
    // grid with 2 rows".
    static void CheckFits(int line, const FrameworkElement& child, int32_t first, int32_t span, std::size_t count,
                          std::string_view what) {
        // Computed in 64 bits, because the largest int32_t row with a span of 2 would overflow 32.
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

    // Reads the rows or the columns of a grid, in document order. sizeName is a zero-terminated
    // string because pugixml looks attributes up by one.
    std::vector<GridLength> ReadDefinitions(const pugi::xml_node& node, std::string_view itemName, const char* sizeName,
                                            std::span<const std::string_view> allowed) {
        // The empty list allows no attribute here except xmlns declarations.
        CheckAttributes(node, node.name(), {});
        std::vector<GridLength> definitions;
        for (const auto child : node.children()) {
            RejectText(child, node.name());
            if (child.type() != pugi::node_element) continue;
            if (child.name() != itemName) throw UnexpectedElement(child, node.name());
            CheckAttributes(child, itemName, allowed);
            // A definition is a leaf, so both text and elements inside it are refused.
            for (const auto grandchild : child.children()) {
                RejectText(grandchild, itemName);
                if (grandchild.type() == pugi::node_element) throw UnexpectedElement(grandchild, itemName);
            }
            const auto size = child.attribute(sizeName);
            if (!size) {
                // A definition without a size is kept with the default GridLength; leaving it out
                // would shift the index of each one after it.
                definitions.push_back(GridLength{});
                continue;
            }
            const auto length = markup::ParseGridLength(size.value());
            if (!length) throw BadValue(size);
            definitions.push_back(*length);
        }
        return definitions;
    }

    // Names the element and records it for the page. The value must be an identifier, and a name
    // used earlier in the document is refused at the line of the second use.
    void AddName(const pugi::xml_attribute& attribute, const std::shared_ptr<FrameworkElement>& element) {
        const std::string_view name = attribute.value();
        if (!markup::IsIdentifier(name)) throw BadValue(attribute);
        const int line = LineOf(attribute);
        element->Name(FromUtf8(name));
        for (const auto& named : names_) {
            if (named.name == element->Name()) throw Problem{line, "duplicate name " + Quoted(name)};
        }
        names_.push_back({line, element->Name(), element});
    }

    Problem BadValue(const pugi::xml_attribute& attribute) const {
        return Problem{LineOf(attribute), "bad value " + Quoted(attribute.value()) + " for " + attribute.name()};
    }

    // Counts a level for as long as ReadElement runs, and takes it back on a normal return as well
    // as when a Problem passes through.
    struct DepthGuard {
        explicit DepthGuard(int& depth) : depth_(depth) { ++depth_; }
        ~DepthGuard() { --depth_; }
        DepthGuard(const DepthGuard&) = delete;
        DepthGuard& operator=(const DepthGuard&) = delete;
        int& depth_;
    };

    // The caller's string, which has to outlive the reader and keep its buffer: lines are worked
    // out from pointers into it.
    std::string& text_;
    int depth_ = 0;
    std::vector<std::ptrdiff_t> lineStarts_{0};
    std::vector<NamedElement> names_;
    std::vector<MarkupConnection> connections_;
    std::vector<std::shared_ptr<FrameworkElement>> targets_;
};

}  // namespace

std::vector<MarkupConnection> LoadMarkup(Object& component, std::u16string_view resourceLocator) {
    const auto resource = FindResource(resourceLocator);
    // This message carries the whole address; the later ones use the shortened name below.
    if (!resource) throw MarkupException(String(resourceLocator) + u": resource not found");
    const String name(resourceLocator.starts_with(applicationScheme) ? resourceLocator.substr(applicationScheme.size())
                                                                     : resourceLocator);
    auto* page = dynamic_cast<Page*>(&component);
    if (!page)
        throw MarkupException(name + u": cannot load into " + String(component.TypeName()) + u", which is not a Page");

    // pugixml parses in place, so it gets a copy of the resource to write into.
    std::string text(*resource);
    MarkupReader reader(text);
    std::shared_ptr<FrameworkElement> content;
    try {
        // The page is passed as const and changed only below, so a Problem leaves its content and
        // names alone.
        content = reader.Read(*page);
    } catch (const Problem& problem) {
        throw MarkupException(name + u":" + FromUtf8(std::to_string(problem.line)) + u": " + FromUtf8(problem.text));
    }

    page->Content(content);
    // The reader has ruled out names that are taken.
    for (const auto& named : reader.Names()) page->RegisterName(named.name, named.element);
    // A page that is no IComponentConnector still loads, and its connections are returned without
    // being called.
    if (auto* connector = dynamic_cast<IComponentConnector*>(&component)) {
        // Connect runs when the content is in place and the names are registered.
        for (std::size_t i = 0; i < reader.Connections().size(); ++i) {
            connector->Connect(reader.Connections()[i].id, reader.Targets()[i]);
        }
    }
    return reader.Connections();
}

}  // namespace bexaro::platform

#pragma once
// The prompt on the terminal's bottom row through which the user types into a
// text box or a number box of the page: which box, the line being typed, and
// what the page or the host said of the last Enter. Finds the boxes in the
// element tree and the box a keyboard key opens, as the page's markup declares
// them; lays the prompt out in cells. Knows no page, no box by name, nothing of
// curses; submitting is the host's.

#include "hosts/terminal/LineEditor.h"
#include "platform/FrameworkElement.h"
#include "platform/String.h"
#include "platform/TextBox.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace bexaro::hosts::terminal {

using InputBoxList = std::vector<std::shared_ptr<platform::FrameworkElement>>;

// Every text box and number box of the tree, in document order.
InputBoxList InputBoxes(const platform::FrameworkElement& root);

// The box a keyboard key opens, and the text the line starts with.
struct PromptOpening {
    std::shared_ptr<platform::FrameworkElement> box;
    platform::String text;
};

// A key the box's AcceleratorKey names (a single letter in either case) opens
// it empty; a character among a text box's OpeningCharacters opens it with that
// character typed.
std::optional<PromptOpening> FindOpening(const InputBoxList& boxes, std::u16string_view keyName);

// The prompt as it shows on the bottom two rows of a given width.
struct PromptRows {
    platform::String label;  // "Word size in bits (1-64): "
    platform::String body;   // the part of the line that fits, or the placeholder
    bool placeholder = false;
    int cursor = 0;         // the caret's column
    platform::String note;  // the row above: a message, with "^" under its column when it has one
    bool operator==(const PromptRows&) const = default;
};

class EntryPrompt {
public:
    explicit EntryPrompt(PromptOpening opening);

    // The box typed into: exactly one of these is not null.
    platform::TextBox* TextInput() const { return textBox_.get(); }
    platform::NumberBox* NumberInput() const { return numberBox_.get(); }

    LineEditor& Line() { return line_; }
    const LineEditor& Line() const { return line_; }
    // Up and Down walk what the box was given before.
    void Up();
    void Down();

    // What the last Enter came to, and the 1-based character it points at (0: none).
    void Message(platform::String text, std::size_t column);
    const platform::String& Message() const { return message_; }

    // For a number box: the value typed, or why the line is none.
    std::optional<std::int64_t> Number(platform::String& why) const;

    // The keys the prompt answers to, for the row above while nothing is said there.
    platform::String Hint() const;

    // The line scrolls so that the caret shows; the label takes at most half the row.
    PromptRows Rows(int width) const;

private:
    std::shared_ptr<platform::TextBox> textBox_;
    std::shared_ptr<platform::NumberBox> numberBox_;
    LineEditor line_;
    platform::String message_;
    std::size_t messageColumn_ = 0;
};

}  // namespace bexaro::hosts::terminal

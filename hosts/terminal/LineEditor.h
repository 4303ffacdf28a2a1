#pragma once
// The line the user types at the terminal's prompt: its text and the caret in
// it, the editing keys (characters, Backspace, Delete, Left, Right, Home, End)
// and the walk through the texts submitted before (Up, Down). Knows nothing of
// curses, of drawing or of what the line is for.

#include "platform/String.h"

#include <cstddef>
#include <deque>
#include <optional>
#include <string_view>

namespace bexaro::hosts::terminal {

class LineEditor {
public:
    const platform::String& Text() const { return text_; }
    // Where the caret is, in UTF-16 code units: never inside a character, between
    // a letter and its accent or halfway through a surrogate pair.
    std::size_t Caret() const { return caret_; }
    // The cells the text before the caret takes.
    int CaretColumn() const;

    // Starts over with this text, the caret at its end.
    void Text(platform::String text);

    // Inserts at the caret. A line break or a tab becomes a space, because the
    // line is one line; any other control character is dropped.
    void Insert(std::u16string_view text);
    // These step over a whole character: a letter with its accents, a surrogate pair.
    void Backspace();
    void Delete();
    void Left();
    void Right();
    void Home();
    void End();

    // Up shows the text submitted before the one shown (skipping one that is
    // the same as the line), Down the one after; Down past the newest brings
    // back what was being typed. `earlier` is oldest first. Editing ends the walk.
    void Up(const std::deque<platform::String>& earlier);
    void Down(const std::deque<platform::String>& earlier);

private:
    void Edited() { recalled_.reset(); }

    platform::String text_;
    std::size_t caret_ = 0;
    // While walking: the entry shown, and the line as typed before the walk.
    std::optional<std::size_t> recalled_;
    platform::String typed_;
};

// The column (0-based, in cells) where the 1-based `character` (code point) of
// the text starts; a character past the end counts from the end, one cell each.
int ColumnOfCharacter(std::u16string_view text, std::size_t character);

}  // namespace bexaro::hosts::terminal

/*
 * Edits one line of text at a caret and walks through earlier entries in its place. Each change to
 * the text leaves the caret at its edge and calls Edited(), which ends the walk, while moving the
 * caret alone keeps it going. Up and Down share an index into the caller's list, so both need the
 * same list, oldest first.
 */
#include "hosts/terminal/LineEditor.h"

#include "hosts/terminal/TextFit.h"

#include <limits>

namespace bexaro::hosts::terminal {

using namespace platform;
namespace {

bool PairAt(std::u16string_view text, std::size_t index) {
    return index + 1 < text.size() && IsHighSurrogate(text[index]) && IsLowSurrogate(text[index + 1]);
}

// The length of the code point that starts at `index`.
std::size_t CodePointLength(std::u16string_view text, std::size_t index) { return PairAt(text, index) ? 2 : 1; }

constexpr int unlimited = std::numeric_limits<int>::max();

}  // namespace

int LineEditor::CaretColumn() const { return TextColumns(std::u16string_view(text_).substr(0, caret_), unlimited); }

void LineEditor::Text(String text) {
    text_ = std::move(text);
    caret_ = text_.size();
    Edited();
}

void LineEditor::Insert(std::u16string_view text) {
    String kept;
    for (const char16_t c : text) {
        if (c == u'\n' || c == u'\r' || c == u'\t') {
            kept += u' ';
        } else if (c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0)) {
            kept += c;
        }
    }
    // Input made up only of dropped characters changes nothing, so a walk in progress goes on.
    if (kept.empty()) return;
    text_.insert(caret_, kept);
    caret_ += kept.size();
    Edited();
}

void LineEditor::Backspace() {
    if (caret_ == 0) return;
    const std::size_t start = PreviousCharacter(text_, caret_);
    text_.erase(start, caret_ - start);
    caret_ = start;
    Edited();
}

void LineEditor::Delete() {
    if (caret_ >= text_.size()) return;
    text_.erase(caret_, NextCharacter(text_, caret_) - caret_);
    Edited();
}

void LineEditor::Left() { caret_ = PreviousCharacter(text_, caret_); }

void LineEditor::Right() { caret_ = NextCharacter(text_, caret_); }

void LineEditor::Home() { caret_ = 0; }

void LineEditor::End() { caret_ = text_.size(); }

void LineEditor::Up(const std::deque<String>& earlier) {
    std::size_t next = recalled_.value_or(earlier.size());
    // The list may have become shorter since the last step.
    if (next > earlier.size()) next = earlier.size();
    while (next > 0 && earlier[next - 1] == text_) --next;
    if (next == 0) return;
    // Saved on the first step only; later steps would overwrite the typed line with a recalled
    // one.
    if (!recalled_) typed_ = text_;
    --next;
    // Assigned directly, because Text() would call Edited() and lose the place in the walk.
    text_ = earlier[next];
    caret_ = text_.size();
    recalled_ = next;
}

void LineEditor::Down(const std::deque<String>& earlier) {
    if (!recalled_) return;
    std::size_t next = *recalled_ + 1;
    while (next < earlier.size() && earlier[next] == text_) ++next;
    if (next >= earlier.size()) {
        text_ = typed_;
        caret_ = text_.size();
        recalled_.reset();
        return;
    }
    text_ = earlier[next];
    caret_ = text_.size();
    recalled_ = next;
}

int ColumnOfCharacter(std::u16string_view text, std::size_t character) {
    if (character <= 1) return 0;
    std::size_t index = 0;
    std::size_t counted = 1;
    while (counted < character && index < text.size()) {
        index += CodePointLength(text, index);
        ++counted;
    }
    // The difference is 0 unless the text ran out: for "ab" and character 5, counted stops at 3,
    // giving 2 + 2 = column 4.
    return TextColumns(text.substr(0, index), unlimited) + static_cast<int>(character - counted);
}

}  // namespace bexaro::hosts::terminal

#include "hosts/terminal/EntryPrompt.h"

#include "hosts/terminal/TextFit.h"
#include "platform/Object.h"
#include "platform/Translation.h"

#include <algorithm>
#include <limits>
#include <string>

namespace bexaro::hosts::terminal {

using namespace platform;
namespace {

constexpr int unlimited = std::numeric_limits<int>::max();
// A value of more digits than this is out of any box's range anyway.
constexpr std::size_t longestNumber = 18;

int Columns(std::u16string_view text) { return TextColumns(text, unlimited); }

String Decimal(std::int64_t n) { return FromUtf8(std::to_string(n)); }

// Whether the text is one code point.
bool OneCodePoint(std::u16string_view text) {
    if (text.size() == 2) return IsHighSurrogate(text[0]) && IsLowSurrogate(text[1]);
    return text.size() == 1;
}

char16_t Upper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

bool SameKey(std::u16string_view declared, std::u16string_view pressed) {
    if (declared.size() == 1 && pressed.size() == 1) return Upper(declared[0]) == Upper(pressed[0]);
    return declared == pressed;
}

bool Declares(const FrameworkElement& box, std::u16string_view keyName) {
    const std::u16string_view keys = box.AcceleratorKey();
    for (std::size_t start = 0; start < keys.size();) {
        const std::size_t end = std::min(keys.find(u' ', start), keys.size());
        if (end > start && SameKey(keys.substr(start, end - start), keyName)) return true;
        start = end + 1;
    }
    return false;
}

// What the prompt calls the box: the name it goes by for assistive technology,
// in the user's language, or else its automation id, as it is.
String BoxName(const FrameworkElement& box) {
    return box.AutomationName().empty() ? box.AutomationId() : Translate(box.AutomationNameWords());
}

String Label(const TextBox* text, const NumberBox* number) {
    // TRANSLATORS: the prompt of a text field: %1 is its name, "Expression entry".
    if (text) return Format(FromUtf8(Tr("%1: ")), {BoxName(*text)});
    // TRANSLATORS: the prompt of a number field: %1 is its name, %2 and %3 the smallest and largest value.
    return Format(FromUtf8(Tr("%1 (%2-%3): ")),
                  {BoxName(*number), Decimal(number->Minimum()), Decimal(number->Maximum())});
}

// The message on the row above the line, its "^" at `caret` when there is one:
// after the caret where it fits, else before it.
String NoteRow(const String& message, std::optional<int> caret, int width) {
    if (!caret) return message;
    const int columns = Columns(message);
    const int at = std::clamp(*caret, 0, std::max(width - 1, 0));
    if (at + 2 + columns > width && at >= columns + 1) {
        return String(static_cast<std::size_t>(at - columns - 1), u' ') + message + u" ^";
    }
    return String(static_cast<std::size_t>(at), u' ') + u"^ " + message;
}

}  // namespace

InputBoxList InputBoxes(const FrameworkElement& root) {
    InputBoxList boxes;
    for (const auto& child : root.Children()) {
        if (TryAs<TextBox>(child) || TryAs<NumberBox>(child)) boxes.push_back(child);
        const InputBoxList inner = InputBoxes(*child);
        boxes.insert(boxes.end(), inner.begin(), inner.end());
    }
    return boxes;
}

std::optional<PromptOpening> FindOpening(const InputBoxList& boxes, std::u16string_view keyName) {
    for (const auto& box : boxes) {
        if (Declares(*box, keyName)) return PromptOpening{box, {}};
    }
    if (!OneCodePoint(keyName)) return std::nullopt;
    for (const auto& box : boxes) {
        const auto text = TryAs<TextBox>(box);
        if (text && text->OpeningCharacters().find(keyName) != String::npos) return PromptOpening{box, String(keyName)};
    }
    return std::nullopt;
}

EntryPrompt::EntryPrompt(PromptOpening opening)
    : textBox_(TryAs<TextBox>(opening.box)), numberBox_(textBox_ ? nullptr : TryAs<NumberBox>(opening.box)) {
    line_.Insert(opening.text);
}

void EntryPrompt::Up() {
    if (textBox_) line_.Up(textBox_->Submissions());
}

void EntryPrompt::Down() {
    if (textBox_) line_.Down(textBox_->Submissions());
}

void EntryPrompt::Message(String text, std::size_t column) {
    message_ = std::move(text);
    messageColumn_ = column;
}

std::optional<std::int64_t> EntryPrompt::Number(String& why) const {
    if (!numberBox_) return std::nullopt;
    std::u16string_view text = line_.Text();
    while (!text.empty() && text.front() == u' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == u' ') text.remove_suffix(1);
    const bool negative = !text.empty() && text.front() == u'-';
    const std::u16string_view digits = negative ? text.substr(1) : text;
    const bool allDigits =
        !digits.empty() && std::all_of(digits.begin(), digits.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
    std::int64_t value = 0;
    if (allDigits && digits.size() <= longestNumber) {
        for (const char16_t c : digits) value = value * 10 + (c - u'0');
        if (negative) value = -value;
        if (value >= numberBox_->Minimum() && value <= numberBox_->Maximum()) return value;
    }
    // TRANSLATORS: %1 and %2 are the smallest and largest value, %3 the text typed.
    why = Format(FromUtf8(Tr("Not a whole number from %1 to %2: %3")),
                 {Decimal(numberBox_->Minimum()), Decimal(numberBox_->Maximum()), text});
    return std::nullopt;
}

String EntryPrompt::Hint() const {
    // TRANSLATORS: the prompt's help line: key names, a colon, and what the key does; keep the key names.
    return FromUtf8(textBox_ ? Tr("Enter:submit Esc:close Up/Down:earlier Left/Right/Home/End:move")
                             : Tr("Enter:set Esc:close"));
}

PromptRows EntryPrompt::Rows(int width) const {
    PromptRows rows;
    const FittedText label = FitHead(Label(textBox_.get(), numberBox_.get()), std::max(width / 2, 1));
    rows.label = FromUtf8(label.utf8);
    const int room = std::max(width - label.columns, 1);
    const std::u16string_view text = line_.Text();
    int skipped = 0;
    if (text.empty()) {
        // The placeholder is a page's text, shown in the user's language.
        const String shown = textBox_ ? Translate(textBox_->PlaceholderWords()) : Decimal(numberBox_->Value());
        rows.body = FromUtf8(FitHead(shown, room).utf8);
        rows.placeholder = true;
    } else {
        // The caret keeps a cell of its own at the row's end.
        const std::size_t start = SkipColumns(text, std::max(line_.CaretColumn() - (room - 1), 0), skipped);
        rows.body = String(text.substr(start, HeadWithin(text, start, room) - start));
    }
    rows.cursor = label.columns + line_.CaretColumn() - skipped;
    if (!message_.empty()) {
        std::optional<int> caret;
        if (messageColumn_ > 0) caret = label.columns + ColumnOfCharacter(text, messageColumn_) - skipped;
        rows.note = NoteRow(message_, caret, width);
    }
    return rows;
}

}  // namespace bexaro::hosts::terminal

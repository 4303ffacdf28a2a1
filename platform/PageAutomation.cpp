#include "platform/PageAutomation.h"

#include "platform/Digits.h"
#include "platform/Frame.h"
#include "platform/Translation.h"
#include "platform/Window.h"

#include <utility>

namespace bexaro::platform {
namespace {

// 0-15 for a key whose id is one hexadecimal digit, -1 for any other.
int DigitKeyValue(std::u16string_view id) { return id.size() == 1 ? DigitValue(id[0], 16) : -1; }

// A single letter names its key in either case.
String NormalKeyName(std::u16string_view name) {
    // "r" becomes "R" (114 - 32 = 82), while "F5", "%" and letters outside a-z stay as they are.
    // Both the table's entries and the lookups pass through here, so the two sides agree.
    String normal(name);
    if (normal.size() == 1 && normal[0] >= u'a' && normal[0] <= u'z') normal[0] = static_cast<char16_t>(normal[0] - 32);
    return normal;
}

// Runs of spaces yield no empty names: "F5  r" gives "F5" and "r". Without a further space, find
// returns npos, which min turns into the end of the text.
std::vector<String> SplitKeyNames(std::u16string_view names) {
    std::vector<String> split;
    std::size_t start = 0;
    while (start < names.size()) {
        const std::size_t end = std::min(names.find(u' ', start), names.size());
        if (end > start) split.emplace_back(names.substr(start, end - start));
        start = end + 1;
    }
    return split;
}

// Visits each child before its own children, which gives document order; the root itself is not
// collected. emplace leaves an existing entry alone, so the first element with a given automation
// id keeps it.
void Collect(const FrameworkElement& element, std::vector<std::shared_ptr<Button>>& buttons,
             StringMap<std::shared_ptr<FrameworkElement>>& byAutomationId) {
    for (const auto& child : element.Children()) {
        if (auto button = TryAs<Button>(child)) buttons.push_back(std::move(button));
        if (!child->AutomationId().empty()) byAutomationId.emplace(child->AutomationId(), child);
        Collect(*child, buttons, byAutomationId);
    }
}

}  // namespace

String RefusalNote(InputKind kind, const Message& reason) {
    const char* format = nullptr;
    switch (kind) {
    // TRANSLATORS: %1 is why a pressed key did nothing, e.g. "too big for 8 bits".
    case InputKind::Key: format = Tr("Not taken: %1"); break;
    // TRANSLATORS: %1 is why the pasted text was refused, e.g. "not a hexadecimal number".
    case InputKind::Paste: format = Tr("Not pasted: %1"); break;
    // TRANSLATORS: %1 is why a typed expression or value was refused, e.g. "expected an operator".
    case InputKind::Text: format = Tr("Not entered: %1"); break;
    }
    // A kind outside the enumerators leaves no format, and the reason then stands alone.
    if (!format) return Translate(reason);
    return Format(FromUtf8(format), {Translate(reason)});
}

PageAutomation PageAutomation::ForCurrentWindow() {
    // A window whose content is no frame and a frame that shows no page end in the same exception.
    const auto frame = TryAs<Frame>(Window::Current()->Content());
    auto page = frame ? TryAs<platform::Page>(frame->Content()) : nullptr;
    if (!page) throw PlatformException(u"the window shows no page");
    return PageAutomation(std::move(page));
}

PageAutomation::PageAutomation(std::shared_ptr<platform::Page> page)
    : page_(std::move(page)), listener_(std::make_shared<Listener>()) {
    // The handlers hold a plain pointer into the heap-allocated listener, so it stays valid when
    // the automation is copied or moved. The listener keeps the subscriptions itself; an owning
    // pointer in the handlers would let the subscribed page keep the listener alive.
    listener_->refusals = page_->SubscribeInputRefused(
        [listener = listener_.get()](const Message& reason) { listener->lastRefusal = reason; });
    listener_->records =
        page_->SubscribeRecorded([listener = listener_.get()](const String& line) { listener->lastRecorded = line; });
    // Must come before the lookups below, which read the map it fills.
    Collect(*page_, buttons_, byAutomationId_);
    display_ = TryAs<TextBlock>(FindElement(u"display"));
    baseLabel_ = TryAs<TextBlock>(FindElement(u"base"));
    // Describe reads the display unchecked, so a page without one is rejected here. The base label
    // may be absent and is tested at its use.
    if (!display_) throw PlatformException(u"the page has no display");
    for (const auto& button : buttons_) {
        const int digit = DigitKeyValue(button->AutomationId());
        if (digit >= 0 && !digits_[digit]) digits_[digit] = button;
        // An indicator looks like a key but takes no input.
        if (button->AutomationId().empty() || !button->IsHitTestVisible()) continue;
        KeyDeclaration declaration{button, button->AutomationId(), button->AutomationName(), button->HelpText(), {}};
        // A key with token "7" answers to "7" without declaring it. With an accelerator text of
        // "F5 r" it would get the list "7", "F5", "R".
        if (declaration.token.size() == 1) declaration.shortcuts.push_back(NormalKeyName(declaration.token));
        for (String& name : SplitKeyNames(button->AcceleratorKey())) {
            declaration.shortcuts.push_back(NormalKeyName(name));
            declaration.explicitShortcuts = true;
        }
        // The first key to claim a keyboard key keeps it.
        for (const String& name : declaration.shortcuts) byShortcut_.emplace(name, button);
        keys_.push_back(std::move(declaration));
    }
    textInputs_ = page_->TextInputs();
}

std::shared_ptr<Button> PageAutomation::Find(std::u16string_view token) const {
    // Lower-case letters go straight to the digit table: "c" gives 99 - 97 + 10 = 12. Upper-case
    // ones are found below by automation id.
    if (token.size() == 1 && token[0] >= u'a' && token[0] <= u'f') return digits_[token[0] - u'a' + 10];
    auto key = TryAs<Button>(FindElement(token));
    return key && key->IsHitTestVisible() ? key : nullptr;
}

std::shared_ptr<Button> PageAutomation::FindByShortcut(std::u16string_view keyName) const {
    const String name = NormalKeyName(keyName);
    const auto found = byShortcut_.find(name);
    return found == byShortcut_.end() ? nullptr : found->second;
}

std::shared_ptr<FrameworkElement> PageAutomation::FindElement(std::u16string_view automationId) const {
    const auto found = byAutomationId_.find(automationId);
    return found == byAutomationId_.end() ? nullptr : found->second;
}

// The first input whose prefix begins the token and that can take what
// follows; else the first whose prefix begins it, to say why it cannot. An
// input without a prefix takes a whole token only when it can.
const TextInput* PageAutomation::FindTextInput(std::u16string_view token) const {
    const TextInput* begins = nullptr;
    for (const TextInput& input : textInputs_) {
        if (!token.starts_with(input.prefix)) continue;
        if (!input.accepts || input.accepts(token.substr(input.prefix.size()))) return &input;
        if (!begins && !input.prefix.empty()) begins = &input;
    }
    return begins;
}

std::string PageAutomation::EnabledDigits() const {
    static constexpr char captions[] = "0123456789ABCDEF";
    std::string enabled;
    for (std::size_t digit = 0; digit < 16; ++digit) {
        // A page need not have all sixteen digit keys; missing ones stay null and are skipped.
        if (digits_[digit] && digits_[digit]->IsEnabled()) enabled += captions[digit];
    }
    return enabled;
}

void PageAutomation::Describe(StateWriter& writer) const {
    // True means the page has written its own fields, so the general ones are left out.
    if (page_->Describe(writer)) return;
    writer.Field("display", display_->Text());
    writer.Field("base", baseLabel_ ? baseLabel_->Text() : String());
    writer.Field("enabled", FromUtf8(EnabledDigits()));
}

// A run that ended outranks any refusal. The caller's refusalReason is written only for Refused
// and otherwise keeps what it held.
PressOutcome PageAutomation::Outcome(bool dispatched, std::optional<Message> refusal, Message* refusalReason) const {
    if (!dispatched) return PressOutcome::RunOver;
    if (!refusal) return PressOutcome::Pressed;
    if (refusalReason) *refusalReason = std::move(*refusal);
    return PressOutcome::Refused;
}

PressOutcome PageAutomation::Press(Application& application, Button& key, Message* refusalReason) const {
    // Cleared first, or a refusal left from an earlier input would be taken for this key's.
    listener_->lastRefusal.reset();
    listener_->lastRecorded.reset();
    bool clicked = false;
    const bool dispatched = application.Dispatch([&] { clicked = key.Invoke(); });
    // clicked also stays false when the dispatch fails, so Disabled is answered only if the
    // dispatch succeeded.
    if (dispatched && !clicked) return PressOutcome::Disabled;
    return Outcome(dispatched, std::exchange(listener_->lastRefusal, std::nullopt), refusalReason);
}

PressOutcome PageAutomation::ClickItem(Application& application, ListView& list, std::size_t index,
                                       Message* refusalReason) const {
    listener_->lastRefusal.reset();
    listener_->lastRecorded.reset();
    bool clicked = false;
    const bool dispatched = application.Dispatch([&] { clicked = list.ClickItem(index); });
    if (dispatched && !clicked) return PressOutcome::Disabled;
    return Outcome(dispatched, std::exchange(listener_->lastRefusal, std::nullopt), refusalReason);
}

PressOutcome PageAutomation::Submit(Application& application, TextBox& box, String text, Message* refusalReason) const {
    listener_->lastRefusal.reset();
    listener_->lastRecorded.reset();
    const bool dispatched = application.Dispatch([&] {
        // Submit takes no text of its own, so the box must hold it beforehand.
        box.Text(std::move(text));
        box.Submit();
    });
    // The reason comes from the box's own error, not from the listener, and is read once the
    // dispatch has returned.
    std::optional<Message> refusal;
    if (!box.ErrorWords().Empty()) refusal = box.ErrorWords();
    return Outcome(dispatched, std::move(refusal), refusalReason);
}

// A refusal is reported as Refused, but its reason is dropped, as there is no parameter to carry
// it.
PressOutcome PageAutomation::SetValue(Application& application, NumberBox& box, int64_t value) const {
    listener_->lastRefusal.reset();
    listener_->lastRecorded.reset();
    const bool dispatched = application.Dispatch([&] { box.Value(value); });
    return Outcome(dispatched, std::exchange(listener_->lastRefusal, std::nullopt), nullptr);
}

PressOutcome PageAutomation::Paste(Application& application, std::u16string_view text, Message* refusalReason) const {
    listener_->lastRecorded.reset();
    if (page_->TakesPastedText()) {
        std::optional<Message> refusal;
        // Here the page returns its refusal directly, so the listener's one is not consulted.
        const bool dispatched = application.Dispatch([&] { refusal = page_->Paste(text); });
        return Outcome(dispatched, std::move(refusal), refusalReason);
    }
    // Typed: each character presses the key it names, and nothing else does
    // anything, so a line break is no Enter.
    std::optional<String> recorded;
    for (const char16_t c : text) {
        const auto key = FindByShortcut(std::u16string_view(&c, 1));
        // Asked anew for each character, because an earlier press may have changed which keys are
        // enabled.
        if (!key || !key->IsEnabled()) continue;
        if (Press(application, *key) == PressOutcome::RunOver) return PressOutcome::RunOver;
        // Each Press clears the recorded line. If the second of three presses records one, the
        // third would lose it, so the latest is kept here and put back after the loop.
        if (listener_->lastRecorded) recorded = listener_->lastRecorded;
    }
    listener_->lastRecorded = std::move(recorded);
    return PressOutcome::Pressed;
}

PressOutcome PageAutomation::EnterText(Application& application, const TextInput& input, std::u16string_view token,
                                       Message* refusalReason) const {
    listener_->lastRecorded.reset();
    std::optional<Message> refusal;
    // With the prefix "recall:", the token "recall:2" hands "2" to the page. The min keeps substr
    // from throwing when the token is shorter than the prefix, and the text is then empty.
    const bool dispatched = application.Dispatch(
        [&] { refusal = page_->EnterText(input.prefix, token.substr(std::min(input.prefix.size(), token.size()))); });
    return Outcome(dispatched, std::move(refusal), refusalReason);
}

std::shared_ptr<DataPackage> PageAutomation::RequestShare(Application& application) const {
    listener_->lastRecorded.reset();
    std::shared_ptr<DataPackage> package;
    // The package is filled by handlers that run inside the dispatch, so a failed dispatch yields
    // nullptr and not a half-filled package.
    if (!application.Dispatch([&] { package = page_->ShareManager()->RequestData(); })) return nullptr;
    return package;
}

// Taking empties the shared listener, so a second call, even on another copy, gives nothing until
// an input records again.
std::optional<String> PageAutomation::TakeRecorded() const {
    return std::exchange(listener_->lastRecorded, std::nullopt);
}

}  // namespace bexaro::platform

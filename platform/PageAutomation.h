#pragma once
// The platform's one way to drive a page, for every host, test and benchmark:
// what the page's keys are (each key's token, accessible name, keyboard keys
// and help, as its markup declares them once), the text inputs it takes, how to
// press a key, type or paste text, raise a share request, and read what the
// input came to: pressed, disabled, or refused with the page's reason, and the
// line it recorded. Hosts translate their native input into this vocabulary;
// they never compute and never name a page, an element or an operation.

#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/ListView.h"
#include "platform/Page.h"
#include "platform/Share.h"
#include "platform/TextBlock.h"
#include "platform/TextBox.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace bexaro::platform {

// What an input came to.
enum class PressOutcome {
    Pressed,   // the page took the input
    Disabled,  // the key is disabled: no click was raised
    Refused,   // the page refused the input (the reason says why)
    RunOver,   // an unhandled failure ended the run: the host must stop
};

// A key of the page as its markup declares it.
struct KeyDeclaration {
    std::shared_ptr<Button> key;
    String token;                    // its automation id: the word a key script presses it with
    String name;                     // its accessible name ("Rotate left")
    String help;                     // one sentence for a newcomer, or empty
    std::vector<String> shortcuts;   // keyboard key names, its own one-character token first
    bool explicitShortcuts = false;  // whether the markup declares keys beyond its own character
};

// What kind of input was refused, for the words a host shows.
enum class InputKind { Key, Paste, Text };

// The note every host shows for a refused input, in the same words: "Not
// pasted: too big for 8 bits", in the user's language once translation is on.
String RefusalNote(InputKind kind, const Message& reason);

class PageAutomation {
public:
    // Reads the page that the current window's frame shows.
    static PageAutomation ForCurrentWindow();
    explicit PageAutomation(std::shared_ptr<platform::Page> page);

    const std::shared_ptr<platform::Page>& Page() const { return page_; }
    // The element whose automation id is "display"; every page has one.
    const std::shared_ptr<TextBlock>& Display() const { return display_; }
    // The element whose automation id is "base", or nullptr when the page has no base label.
    const std::shared_ptr<TextBlock>& BaseLabel() const { return baseLabel_; }

    // The key a token presses, or nullptr for a token that presses none: the
    // key's automation id, and for the letter digits "a"-"f" also "A"-"F".
    // Indicators (elements that take no input) are no keys.
    std::shared_ptr<Button> Find(std::u16string_view token) const;
    // The key a keyboard key presses, by the platform's key name ("F5", "%",
    // "Enter"; a single letter in either case), or nullptr.
    std::shared_ptr<Button> FindByShortcut(std::u16string_view keyName) const;
    // Any element by its automation id, or nullptr.
    std::shared_ptr<FrameworkElement> FindElement(std::u16string_view automationId) const;

    // Every key that takes input, in document order.
    const std::vector<KeyDeclaration>& Keys() const { return keys_; }
    // The text inputs the page takes ("paste:TEXT"), and the one whose prefix
    // starts the token, or nullptr.
    const std::vector<TextInput>& TextInputs() const { return textInputs_; }
    const TextInput* FindTextInput(std::u16string_view token) const;

    // The captions of the enabled digit keys, 0-9 then A-F, upper case: "01" in binary.
    std::string EnabledDigits() const;
    // Every button of the page, in document order.
    const std::vector<std::shared_ptr<Button>>& Buttons() const { return buttons_; }

    // The page's state as named fields: the page's own description, or the
    // display, the base label and the enabled digits.
    void Describe(StateWriter& writer) const;

    // Presses a key through the application's dispatch, telling a refusal from a press.
    PressOutcome Press(Application& application, Button& key, Message* refusalReason = nullptr) const;
    // Clicks an item of a list (a history entry), telling a refusal from a click.
    PressOutcome ClickItem(Application& application, ListView& list, std::size_t index,
                           Message* refusalReason = nullptr) const;
    // Submits text in a text box (the user typed it and pressed Enter); a
    // refusal's reason is the box's error, whose column the box keeps.
    PressOutcome Submit(Application& application, TextBox& box, String text, Message* refusalReason = nullptr) const;
    // Sets a number box's value, as a spin box or a prompt does.
    PressOutcome SetValue(Application& application, NumberBox& box, int64_t value) const;
    // Hands pasted text to a page that reads it, or types it on the keys its
    // characters name, in order, skipping every other character.
    PressOutcome Paste(Application& application, std::u16string_view text, Message* refusalReason = nullptr) const;
    // Enters a text input: token is the prefix and its text ("recall:2").
    PressOutcome EnterText(Application& application, const TextInput& input, std::u16string_view token,
                           Message* refusalReason = nullptr) const;
    // Raises a share request on the page's view; nullptr when the run is over.
    std::shared_ptr<DataPackage> RequestShare(Application& application) const;
    // The line the page recorded during the last input, once.
    std::optional<String> TakeRecorded() const;

private:
    PressOutcome Outcome(bool dispatched, std::optional<Message> refusal, Message* refusalReason) const;

    std::shared_ptr<platform::Page> page_;
    std::shared_ptr<TextBlock> display_;
    std::shared_ptr<TextBlock> baseLabel_;
    std::vector<std::shared_ptr<Button>> buttons_;
    std::vector<KeyDeclaration> keys_;
    std::vector<TextInput> textInputs_;
    std::shared_ptr<Button> digits_[16];
    StringMap<std::shared_ptr<FrameworkElement>> byAutomationId_;
    StringMap<std::shared_ptr<Button>> byShortcut_;
    // The page's refusals and records are listened to once, for as long as any
    // copy of this automation lives, not once per press.
    struct Listener {
        std::optional<Message> lastRefusal;
        std::optional<String> lastRecorded;
        EventSubscription refusals;
        EventSubscription records;
    };
    std::shared_ptr<Listener> listener_;
};

}  // namespace bexaro::platform

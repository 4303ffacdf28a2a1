#pragma once
// A key: a caption, an enabled state and a Click event. Hosts press a button
// with Invoke(); a disabled button raises no Click, whoever presses it.

#include "platform/FrameworkElement.h"

#include <optional>

namespace bexaro::platform {

struct RoutedEventArgs {};

class Button : public FrameworkElement {
public:
    using ClickHandler = std::function<void(const std::shared_ptr<Object>& sender, const RoutedEventArgs& args)>;

    static std::u16string_view StaticTypeName() { return u"Button"; }
    std::u16string_view TypeName() const override { return StaticTypeName(); }

    bool IsEnabled() const { return isEnabled_; }
    void IsEnabled(bool enabled);

    // The caption: words, unless the button ShowsValues.
    const String& Content() const { return content_; }
    void Content(String content);
    // Words with arguments ("%1-bit").
    void Content(Message words);
    // The same, reusing the storage and telling nobody when nothing changes.
    void AssignContent(std::u16string_view content);
    // The caption as the words a host translates, or nothing for a value.
    std::optional<Message> ContentWords() const;

    EventToken Click(ClickHandler handler) { return click_.Add(std::move(handler)); }

    // Presses the button: raises Click with the button itself as sender, unless
    // it is disabled. Tells whether the click was raised.
    bool Invoke();

private:
    bool isEnabled_ = true;
    String content_;
    std::optional<Message> contentWords_;  // when set with its arguments
    Event<const std::shared_ptr<Object>&, const RoutedEventArgs&> click_;
};

}  // namespace bexaro::platform

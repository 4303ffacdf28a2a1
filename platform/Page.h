#pragma once
// A page: the root of an element tree built from markup, a name scope in which
// FindName looks elements up, and the navigation hook a frame calls on arrival.
// Each page is a view of its own: it has its own share manager, so that a share
// request reaches only the page on screen, and dies with the page.

#include "platform/FrameworkElement.h"
#include "platform/Share.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace bexaro::platform {

class ApplicationDataContainer;

struct NavigationEventArgs {
    String Parameter;
};

// Implemented by a component whose markup declares event connections; the
// markup loader calls Connect once per connection, with ids 1, 2, ... in
// document order.
class IComponentConnector {
public:
    virtual void Connect(int32_t connectionId, const std::shared_ptr<Object>& target) = 0;

protected:
    ~IComponentConnector() = default;
};

// An input a page takes as a word of text after a prefix: "paste:0x1F" or
// "recall:2" in a key script. The page declares it once; the script
// vocabulary, --help and the hosts read it from here.
struct TextInput {
    String prefix;       // "paste:"
    String placeholder;  // what follows the prefix in help texts: "TEXT"
    String help;         // one line: "as if TEXT were pasted"
    // Whether a text can follow the prefix at all, so that a script can be
    // checked whole before any key runs; a text that passes may still be
    // refused when it is entered.
    std::function<bool(std::u16string_view text)> accepts;
};

// Receives a page's state as named fields, for a machine-readable trace.
class StateWriter {
public:
    virtual void Field(std::string_view name, const String& text) = 0;
    virtual void Field(std::string_view name, bool value) = 0;
    virtual void Field(std::string_view name, int64_t value) = 0;

protected:
    ~StateWriter() = default;
};

// A text the page offers to copy besides its display ("Copy as" in a menu):
// the value in one base, with its prefix, or in every base.
struct CopyFormat {
    String key;    // the character that picks it after a host's copy-as key ("x"), stable across languages
    String label;  // what a menu calls it, in the page's words: "Hex (0x…)" (hosts show TranslateWord(label))
    String text;   // what goes on the clipboard: "0xFF"
    // The radix of the one number the text holds, so that a host can offer it
    // for an element whose DigitRadix is the same; 0 for a text of several.
    unsigned radix = 0;
};

class Page : public FrameworkElement {
public:
    static std::u16string_view StaticTypeName() { return u"Page"; }
    std::u16string_view TypeName() const override { return StaticTypeName(); }

    const ElementList& Children() const override { return content_; }
    std::shared_ptr<FrameworkElement> Content() const { return content_.empty() ? nullptr : content_.front(); }
    void Content(std::shared_ptr<FrameworkElement> content);

    // The element of that name, or an empty reference.
    std::shared_ptr<FrameworkElement> FindName(std::u16string_view name) const;
    // The same, converted to T: another type is an invalid-cast failure.
    template <class T>
    std::shared_ptr<T> FindName(std::u16string_view name) const {
        return As<T>(FindName(name));
    }
    // Adds a name to the page's scope; false when the name is taken.
    bool RegisterName(const String& name, const std::shared_ptr<FrameworkElement>& element);

    virtual void OnNavigatedTo(const NavigationEventArgs& args);

    // The share manager of this page's view.
    const std::shared_ptr<DataTransferManager>& ShareManager() const { return shareManager_; }

    // Whether the page reads pasted text (clipboard, terminal paste) itself,
    // through Paste. A page that does not has the text typed on its keys.
    virtual bool TakesPastedText() const { return false; }
    // Text the user pasted, for a page that takes it. Gives the reason when the
    // page refuses it.
    virtual std::optional<Message> Paste(std::u16string_view text);

    // The text inputs the page takes besides its keys, and the one way to enter
    // one: the reason when the page refuses the text, nothing when it took it.
    virtual std::vector<TextInput> TextInputs() const { return {}; }
    virtual std::optional<Message> EnterText(std::u16string_view prefix, std::u16string_view text);

    // Writes the page's state as named fields. False when the page leaves its
    // description to the platform (the display, the base label and the enabled
    // digit keys, read from the element tree).
    virtual bool Describe(StateWriter& writer) const;

    // The texts the page offers to copy, in the order a menu lists them: the
    // page's own, or else what the provider a composer gave it answers; none
    // when there is nothing to copy (an error on display).
    virtual std::vector<CopyFormat> CopyFormats() const;
    using CopyFormatsProvider = std::function<std::vector<CopyFormat>(const Page& page)>;
    void ProvideCopyFormats(CopyFormatsProvider provider) { copyFormatsProvider_ = std::move(provider); }

    // The radix the numbers in an element's text are written in (0 for a text
    // that is no number): what the element's DigitRadix says, unless the page
    // knows better from its own state.
    virtual unsigned ValueRadix(const FrameworkElement& element) const;

    // Where the page keeps what outlives the run: its own section of the
    // application's saved state, which the application hands over when the page
    // first comes on screen, and which the page reads at once. A page handed
    // none (a scripted run) keeps nothing.
    virtual void KeepStateIn(std::shared_ptr<ApplicationDataContainer> section) { (void)section; }

    // Whether the page keeps a history with something in it, and forgetting
    // it all; a page without a history does nothing.
    virtual bool HasHistory() const { return false; }
    virtual void ClearHistory() {}

    // Raised when the page has something to tell the user that is neither a
    // refusal nor a record ("Value narrowed to 8 bits"): one sentence, in the
    // page's words, for a host's note line. Traces do not carry it.
    [[nodiscard]] EventSubscription SubscribeNoted(std::function<void(const Message& note)> handler) {
        return noted_.Subscribe(std::move(handler));
    }

    // Raised when the page adds a line to its record (a history), so that a
    // host or a trace can show what the last input recorded.
    [[nodiscard]] EventSubscription SubscribeRecorded(std::function<void(const String& line)> handler) {
        return recorded_.Subscribe(std::move(handler));
    }

    // Raised when the page refuses input that reached it through an enabled
    // key (a digit that does not fit, a recall out of range), so that a host
    // can tell the user; the argument says why.
    EventToken InputRefused(std::function<void(const Message& reason)> handler) {
        return inputRefused_.Add(std::move(handler));
    }
    [[nodiscard]] EventSubscription SubscribeInputRefused(std::function<void(const Message& reason)> handler) {
        return inputRefused_.Subscribe(std::move(handler));
    }

protected:
    void RaiseInputRefused(const Message& reason) { inputRefused_.Raise(reason); }
    void RaiseRecorded(const String& line) { recorded_.Raise(line); }
    void RaiseNoted(const Message& note) { noted_.Raise(note); }

private:
    std::shared_ptr<DataTransferManager> shareManager_ = std::make_shared<DataTransferManager>();
    Event<const Message&> inputRefused_;
    Event<const String&> recorded_;
    Event<const Message&> noted_;
    CopyFormatsProvider copyFormatsProvider_;
    ElementList content_;
    StringMap<std::weak_ptr<FrameworkElement>> names_;
};

}  // namespace bexaro::platform

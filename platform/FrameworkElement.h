#pragma once
// The common base of everything the markup builds: a name, a place in the tree,
// the presentation hints that hosts map as far as they can, and the change
// notification through which hosts keep in step. Elements render nothing.

#include "platform/Event.h"
#include "platform/Message.h"
#include "platform/Object.h"
#include "platform/String.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace bexaro::platform {

class FrameworkElement;
using ElementList = std::vector<std::shared_ptr<FrameworkElement>>;

// The properties whose changes hosts hear about.
enum class Property { Text, IsEnabled, Content, IsChecked, Items, Error, Value, Accent };

enum class HorizontalAlignment { Stretch, Left, Center, Right };
enum class VerticalAlignment { Stretch, Top, Center, Bottom };
enum class FontWeight { Normal, Bold };
// Which way an element lays out its content: as the user's language writes
// (Inherited: the parent's way, at the root the language's), or always left to
// right, as numbers, bit rows and expressions are read in every language.
enum class FlowDirection { Inherited, LeftToRight, RightToLeft };
// How an element makes room when a host's screen is too small for the whole
// page: it stays (Never), it moves under the element before it in its grid row,
// taking the row's whole width (Under), or it is put away until the user asks
// for it, by its AutomationProperties.Name (Away).
enum class Fold { Never, Under, Away };
// Which of a few kinds of its neighbours an element belongs to, for elements
// alike that mean different things, such as the sign, exponent and fraction
// bits of a float: hosts draw each accent in a colour of its own, in any theme,
// and add its name to what assistive technology hears. None draws as usual.
enum class Accent { None, First, Second, Third };

struct Thickness {
    double left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const Thickness&) const = default;
};

// Where a child sits in its parent grid.
struct GridPlacement {
    int32_t row = 0, column = 0, rowSpan = 1, columnSpan = 1;
};

class FrameworkElement : public Object {
public:
    using PropertyChangedHandler = std::function<void(FrameworkElement& sender, Property property)>;

    static std::u16string_view StaticTypeName() { return u"FrameworkElement"; }
    std::u16string_view TypeName() const override { return StaticTypeName(); }

    const String& Name() const { return name_; }
    void Name(String name) { name_ = std::move(name); }

    // The children in document order; empty for elements that hold none.
    virtual const ElementList& Children() const;

    EventToken PropertyChanged(PropertyChangedHandler handler) { return propertyChanged_.Add(std::move(handler)); }
    [[nodiscard]] EventSubscription SubscribePropertyChanged(PropertyChangedHandler handler) {
        return propertyChanged_.Subscribe(std::move(handler));
    }
    // Listens to one property only, so that a subscriber writes no cases for
    // the properties it does not draw.
    [[nodiscard]] EventSubscription SubscribePropertyChanged(Property property, std::function<void()> handler) {
        return propertyChanged_.Subscribe(
            [property, handler = std::move(handler)](FrameworkElement&, Property changed) {
                if (changed == property) handler();
            });
    }

    GridPlacement Placement() const { return placement_; }
    void Placement(GridPlacement placement) { placement_ = placement; }
    Thickness Margin() const { return margin_; }
    void Margin(Thickness margin) { margin_ = margin; }
    platform::HorizontalAlignment HorizontalAlignment() const { return horizontalAlignment_; }
    void HorizontalAlignment(platform::HorizontalAlignment alignment) { horizontalAlignment_ = alignment; }
    platform::VerticalAlignment VerticalAlignment() const { return verticalAlignment_; }
    void VerticalAlignment(platform::VerticalAlignment alignment) { verticalAlignment_ = alignment; }
    // 0 means the host's default size.
    double FontSize() const { return fontSize_; }
    void FontSize(double size) { fontSize_ = size; }
    // Empty means the host's default family.
    const String& FontFamily() const { return fontFamily_; }
    void FontFamily(String family) { fontFamily_ = std::move(family); }
    platform::FlowDirection FlowDirection() const { return flowDirection_; }
    void FlowDirection(platform::FlowDirection direction) { flowDirection_ = direction; }
    platform::FontWeight FontWeight() const { return fontWeight_; }
    void FontWeight(platform::FontWeight weight) { fontWeight_ = weight; }
    // False for an element that only shows a state (an indicator): hosts draw
    // it but deliver no input to it.
    bool IsHitTestVisible() const { return isHitTestVisible_; }
    void IsHitTestVisible(bool visible) { isHitTestVisible_ = visible; }
    platform::Fold Fold() const { return fold_; }
    void Fold(platform::Fold fold) { fold_ = fold; }
    // What assistive technology reads for the element: words, in English, and
    // as the message a host translates.
    const String& AutomationName() const { return automationName_.Text(); }
    void AutomationName(String name) { automationName_ = Message(std::move(name)); }
    const Message& AutomationNameWords() const { return automationName_; }
    void AutomationName(Message name) { automationName_ = std::move(name); }
    // The element's stable identifier for automation, independent of language
    // and captions: the key scripts name keys by it.
    const String& AutomationId() const { return automationId_; }
    void AutomationId(String id) { automationId_ = std::move(id); }
    // One sentence on what the element does, for a newcomer: tooltips and
    // accessible descriptions show it, and so do the hosts' help lists.
    const String& HelpText() const { return helpText_.Text(); }
    void HelpText(String text) { helpText_ = Message(std::move(text)); }
    const Message& HelpTextWords() const { return helpText_; }
    void HelpText(Message text) { helpText_ = std::move(text); }
    // Whether the element's text or caption is a value (a number, an
    // expression, a bit), which every host shows as it is, in every language;
    // else it is words, which a host translates.
    bool ShowsValues() const { return showsValues_; }
    void ShowsValues(bool values) { showsValues_ = values; }
    // The keyboard keys that press the element, besides its own one-character
    // automation id, separated by spaces, in the platform's key names: a
    // character ("%"), a named key ("Enter", "Escape", "Delete", "Backspace",
    // "Clear", "F1"-"F12"), or a combination ("Ctrl+E", "Alt+1"). Every host
    // translates its own input into these names.
    const String& AcceleratorKey() const { return acceleratorKey_; }
    void AcceleratorKey(String keys) { acceleratorKey_ = std::move(keys); }
    // The radix the numbers in the element's text or caption are written in
    // (2, 8, 10 or 16; 0 for a text that is no number), so that a host can
    // space their digits out in groups (DigitGrouping.h). Hosts read it when
    // they draw the text, so a page sets it before the text.
    unsigned DigitRadix() const { return digitRadix_; }
    void DigitRadix(unsigned radix) { digitRadix_ = radix; }
    // The element's accent and the words that say what it means ("sign
    // bit"), which hosts give assistive technology; a page may change them
    // while it shows, and hosts hear of it.
    platform::Accent Accent() const { return accent_; }
    const Message& AccentWords() const { return accentWords_; }
    // The words by reference: a page gives them again on every change of layout, mostly the same.
    void Accent(platform::Accent accent, const Message& words = {}) {
        if (accent == accent_ && words == accentWords_) return;
        accent_ = accent;
        accentWords_ = words;
        NotifyPropertyChanged(Property::Accent);
    }

protected:
    void NotifyPropertyChanged(Property property) {
        if (!propertyChanged_.Empty()) propertyChanged_.Raise(*this, property);
    }

private:
    String name_;
    Event<FrameworkElement&, Property> propertyChanged_;
    GridPlacement placement_;
    Thickness margin_;
    platform::HorizontalAlignment horizontalAlignment_ = platform::HorizontalAlignment::Stretch;
    platform::VerticalAlignment verticalAlignment_ = platform::VerticalAlignment::Stretch;
    double fontSize_ = 0;
    String fontFamily_;
    platform::FontWeight fontWeight_ = platform::FontWeight::Normal;
    platform::FlowDirection flowDirection_ = platform::FlowDirection::Inherited;
    platform::Fold fold_ = platform::Fold::Never;
    Message automationName_;
    String automationId_;
    Message helpText_;
    String acceleratorKey_;
    unsigned digitRadix_ = 0;
    platform::Accent accent_ = platform::Accent::None;
    Message accentWords_;
    bool isHitTestVisible_ = true;
    bool showsValues_ = false;
};

}  // namespace bexaro::platform

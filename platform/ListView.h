#pragma once
// A list of text items, first item on top, that the user can pick from: a
// click on an item raises ItemClick with its index. The page fills it; hosts
// draw it and deliver clicks.

#include "platform/FrameworkElement.h"

#include <cstddef>
#include <deque>

namespace bexaro::platform {

class ListView : public FrameworkElement {
public:
    using ItemClickHandler = std::function<void(const std::shared_ptr<Object>& sender, std::size_t index)>;

    static std::u16string_view StaticTypeName() { return u"ListView"; }
    std::u16string_view TypeName() const override { return StaticTypeName(); }

    const std::deque<String>& Items() const { return items_; }
    // digitRadix is what FrameworkElement::DigitRadix is to a text, for this item alone.
    void InsertItem(std::size_t index, String item, unsigned digitRadix = 0);
    // The radix of the item's numbers; 0 for none, or for an index past the end.
    unsigned ItemDigitRadix(std::size_t index) const;
    void RemoveLastItem();
    void ClearItems();

    EventToken ItemClick(ItemClickHandler handler) { return itemClick_.Add(std::move(handler)); }
    // Clicks the item at that index: false, raising nothing, when there is none.
    bool ClickItem(std::size_t index);

private:
    std::deque<String> items_;
    std::deque<unsigned char> itemRadixes_;
    Event<const std::shared_ptr<Object>&, std::size_t> itemClick_;
};

}  // namespace bexaro::platform

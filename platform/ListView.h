#pragma once
// A list of items, first item on top, that the user can pick from: a click on
// an item raises ItemClick with its index. The page fills it; hosts draw it and
// deliver clicks. An item is a record: what it says, and apart from that the
// part of it worth taking elsewhere (an evaluation's result), so that no host
// has to cut a line to find it.

#include "platform/FrameworkElement.h"

#include <cstddef>
#include <deque>

namespace bexaro::platform {

struct ListViewItem {
    // "12 + 3", or the whole item when it has no result.
    String expression;
    // "15"; empty for an item that is no evaluation.
    String result;
    // What FrameworkElement::DigitRadix is to a text, for this item alone.
    unsigned digitRadix = 0;

    // "12 + 3 = 15": the item as the list shows it.
    String Text() const { return result.empty() ? expression : expression + u" = " + result; }
};

class ListView : public FrameworkElement {
public:
    using ItemClickHandler = std::function<void(const std::shared_ptr<Object>& sender, std::size_t index)>;

    static std::u16string_view StaticTypeName() { return u"ListView"; }
    std::u16string_view TypeName() const override { return StaticTypeName(); }

    // Each item's text, as the list shows it.
    const std::deque<String>& Items() const { return items_; }
    // The item at that index; an index past the end is an out-of-range failure.
    const ListViewItem& Item(std::size_t index) const { return records_.at(index); }
    void InsertItem(std::size_t index, ListViewItem item);
    // An item that is a text alone.
    void InsertItem(std::size_t index, String item, unsigned digitRadix = 0) {
        InsertItem(index, ListViewItem{std::move(item), {}, digitRadix});
    }
    // The radix of the item's numbers; 0 for none, or for an index past the end.
    unsigned ItemDigitRadix(std::size_t index) const;
    void RemoveLastItem();
    void ClearItems();

    EventToken ItemClick(ItemClickHandler handler) { return itemClick_.Add(std::move(handler)); }
    // Clicks the item at that index: false, raising nothing, when there is none.
    bool ClickItem(std::size_t index);

private:
    std::deque<String> items_;
    std::deque<ListViewItem> records_;
    Event<const std::shared_ptr<Object>&, std::size_t> itemClick_;
};

}  // namespace bexaro::platform

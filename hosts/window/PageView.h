#pragma once
// One page in the window: its keys, its widgets, built once from its element
// tree and kept, with its state, while another page is shown, and the window
// size it was last shown at. It folds what its markup lets fold when its room
// runs short. What a click means is the window's.

#include "hosts/window/WidgetTree.h"
#include "platform/PageAutomation.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QSize>
#include <QWidget>

#include <array>

namespace bexaro::hosts::window {

class PageView : public QWidget {
public:
    // name is the page's short name, empty for a page the application does not list.
    PageView(platform::PageAutomation keys, platform::String name, WidgetTree::PressHandler press,
             WidgetTree::ItemClickHandler itemClick, EntryField::SubmitHandler submit,
             NumberField::ValueHandler setValue);

    const platform::PageAutomation& Keys() const { return keys_; }
    const platform::String& Name() const { return name_; }

    // The label that shows the page's display.
    QLabel* Display() const;
    // The page's first list, or nullptr when it has none.
    QListWidget* List() const { return findChild<QListWidget*>(); }
    // The widget built for an element of the page, or nullptr.
    QWidget* WidgetFor(const platform::FrameworkElement& element) const { return tree_.WidgetFor(element); }

    // Moves the keyboard into the field a key event names (its accelerator
    // key, or a character that starts its text, which then starts it); false
    // when the event names no field.
    bool FocusField(const QKeyEvent& event);
    // The page's fields, in document order.
    const std::vector<WidgetTree::Field>& Fields() const { return tree_.Fields(); }
    // Whether numbers show their digits grouped.
    void GroupDigits(bool group) { tree_.GroupDigits(group); }

    // How far the page is folded to fit its room (see platform::Fold): not at
    // all, the parts that go under their neighbours, the parts put away, or both.
    enum class Folding { None, Under, Away, All };
    // Folds the page as little as room allows, down to All when nothing less fits.
    Folding Arrange(QSize room);
    Folding CurrentFolding() const { return folding_; }
    // The least size of the page folded that far, measured once and again
    // after a part is shown or put away by hand.
    QSize LeastSize(Folding folding);
    // The parts the user puts away and asks for again (Fold Away), and whether
    // each is wanted; a wanted part shows whenever there is room for it.
    std::vector<const WidgetTree::Foldable*> AwayParts() const;
    bool IsWanted(const WidgetTree::Foldable& part) const;
    void Want(const WidgetTree::Foldable& part, bool wanted);
    // Whether the part is on screen now.
    bool IsShown(const WidgetTree::Foldable& part) const;

    // The window's size when it last showed this page; invalid until it has left it.
    QSize RememberedSize() const { return rememberedSize_; }
    void RememberSize(QSize size) { rememberedSize_ = size; }

    // The page's least size is the one with everything folded, and the size it
    // asks for the one with nothing folded.
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void FoldTo(Folding folding);
    // Measures the page folded that far on the first question: the hints are
    // const, the measuring folds and unfolds.
    const QSize& Measured(Folding folding) const;

    platform::PageAutomation keys_;
    platform::String name_;
    WidgetTree tree_;
    QSize rememberedSize_;
    Folding folding_ = Folding::None;
    // The least sizes by Folding, and the size asked for, unfolded; invalid until measured.
    mutable std::array<QSize, 4> leastSizes_;
    mutable QSize unfoldedHint_;
    // The parts put away by hand.
    std::vector<const platform::FrameworkElement*> unwanted_;
};

}  // namespace bexaro::hosts::window

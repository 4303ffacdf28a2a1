#pragma once
// Builds Qt widgets for an element tree and keeps them in step with it: a Grid
// becomes a grid layout, a StackPanel a box layout, a Button a push button (a
// ToggleButton a checkable one, or a lit label when it only shows a state), a
// TextBlock a label, a ListView a list, a TextBox a line edit with a note
// beneath it and a NumberBox a spin box. Elements that fold are listed with a
// way to fold them; when to fold is the caller's. It knows no page: what a click, a
// submitted text or a value set means is the caller's.

#include "hosts/window/EntryField.h"
#include "hosts/window/NumberField.h"
#include "platform/Button.h"
#include "platform/FrameworkElement.h"
#include "platform/ListView.h"
#include "platform/Page.h"
#include "platform/Panel.h"
#include "platform/TextBlock.h"

#include <QListWidget>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace bexaro::hosts::window {

class KeyButton;

class WidgetTree {
public:
    using PressHandler = std::function<void(const std::shared_ptr<platform::Button>&)>;
    using ItemClickHandler = std::function<void(const std::shared_ptr<platform::ListView>&, std::size_t index)>;

    // What a list's row holds besides what it shows (its digits may be
    // grouped): the item as the page wrote it, which copies take, and its
    // result alone, if it has one.
    static constexpr int itemTextRole = Qt::UserRole;
    static constexpr int itemResultRole = Qt::UserRole + 1;

    // A field the keyboard can be moved into from the page: a text box or a
    // number box, the key names that move it there, and the characters that,
    // typed on the page, also start its text.
    struct Field {
        std::shared_ptr<platform::FrameworkElement> element;
        QPointer<QWidget> widget;
        std::vector<platform::String> accelerators;
        QString openingCharacters;
    };

    // A part of the page that makes room when the window is too small for the
    // whole page (see Fold): folded, it sits under the element before it in its
    // grid row, or it is out of sight.
    struct Foldable {
        std::shared_ptr<platform::FrameworkElement> element;
        QPointer<QWidget> widget;
        std::function<void(bool folded)> fold;
    };

    // A click on a push button calls press with the button's element, a click
    // on a list item calls itemClick with the list's element and the item's
    // index, Enter in a text field calls submit, a value set in a number field
    // calls setValue.
    explicit WidgetTree(PressHandler press, ItemClickHandler itemClick = {}, EntryField::SubmitHandler submit = {},
                        NumberField::ValueHandler setValue = {})
        : press_(std::move(press)), itemClick_(std::move(itemClick)), submit_(std::move(submit)),
          setValue_(std::move(setValue)) {}

    // A new widget, without a parent, for the element and everything under it.
    QWidget* Build(const std::shared_ptr<platform::FrameworkElement>& element);

    // The widget built for an element, or nullptr.
    QWidget* WidgetFor(const platform::FrameworkElement& element) const;

    // The fields built so far, in document order.
    const std::vector<Field>& Fields() const { return fields_; }
    // The parts that fold.
    const std::vector<Foldable>& Foldables() const { return foldables_; }

    // Whether numbers show their digits in groups (platform/DigitGrouping.h),
    // as the elements' radixes say; changing it shows every such text again.
    // Only what is drawn changes: copies and accessible values read the page.
    void GroupDigits(bool group);
    bool GroupsDigits() const { return groupDigits_; }
    // The text as the tree draws it for the element.
    platform::String Shown(const platform::FrameworkElement& element, std::u16string_view text) const;
    // A key's caption in the user's language, its digits grouped as its text asks;
    // a screen reader hears it ungrouped.
    void ShowCaption(KeyButton& widget, const platform::Button& button) const;
    // A list item as the tree draws it.
    platform::String ShownItem(const platform::ListView& list, std::size_t index) const;

private:
    QWidget* BuildElement(const std::shared_ptr<platform::FrameworkElement>& element);
    QWidget* BuildGrid(const platform::Grid& grid);
    QWidget* BuildStackPanel(const platform::StackPanel& panel);
    QWidget* BuildButton(const std::shared_ptr<platform::Button>& button);
    QWidget* BuildIndicator(const std::shared_ptr<platform::Button>& button);
    QWidget* BuildTextBlock(const std::shared_ptr<platform::TextBlock>& block);
    // A block that wraps, in a pane that scrolls once its text takes more lines than a few.
    QWidget* BuildWrappingTextBlock(const std::shared_ptr<platform::TextBlock>& block);
    QWidget* BuildListView(const std::shared_ptr<platform::ListView>& list);
    QWidget* BuildContainer(const platform::FrameworkElement& element);
    // The text box's line edit and its note, one under the other; the line edit is the element's widget.
    QWidget* BuildTextBox(const std::shared_ptr<platform::TextBox>& box);
    QWidget* BuildNumberBox(const std::shared_ptr<platform::NumberBox>& box);
    void AddField(const std::shared_ptr<platform::FrameworkElement>& element, QWidget* widget, QString opening);
    void SyncItems(QListWidget& widget, const platform::ListView& list) const;
    void AddFoldable(const std::shared_ptr<platform::FrameworkElement>& element, QWidget* widget);

    PressHandler press_;
    ItemClickHandler itemClick_;
    EntryField::SubmitHandler submit_;
    NumberField::ValueHandler setValue_;
    std::vector<Field> fields_;
    std::vector<Foldable> foldables_;
    std::unordered_map<const platform::FrameworkElement*, QPointer<QWidget>> widgets_;
    // The page the tree was built for, whose labels may name a text's radix.
    std::weak_ptr<platform::Page> page_;
    bool groupDigits_ = true;
    // How each text that may hold a number is drawn again when the grouping changes.
    std::vector<std::function<void()>> reshow_;
};

}  // namespace bexaro::hosts::window

// The list the history is shown in: items in order, each a record whose result
// a host takes without cutting its text, changes announced, and a click on an
// item that is not there raising nothing.

#include "platform/ListView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace bexaro::platform {
namespace {

using testing::ElementsAre;

TEST(ListView, InsertsAnnouncesAndClicksItems) {
    const auto list = std::make_shared<ListView>();
    int changes = 0;
    const EventSubscription watching = list->SubscribePropertyChanged(
        [&](FrameworkElement&, Property property) { changes += property == Property::Items; });
    std::vector<std::size_t> clicked;
    list->ItemClick([&](const std::shared_ptr<Object>& sender, std::size_t index) {
        EXPECT_EQ(sender, list);
        clicked.push_back(index);
    });
    list->InsertItem(0, u"older");
    list->InsertItem(0, u"newer");
    list->InsertItem(99, u"oldest");  // past the end goes to the end
    EXPECT_THAT(list->Items(), ElementsAre(u"newer", u"older", u"oldest"));
    EXPECT_TRUE(list->ClickItem(2));
    EXPECT_FALSE(list->ClickItem(3));
    EXPECT_THAT(clicked, ElementsAre(2u));
    list->RemoveLastItem();
    list->ClearItems();
    list->ClearItems();  // nothing left: nothing to announce
    list->RemoveLastItem();
    EXPECT_TRUE(list->Items().empty());
    EXPECT_EQ(changes, 5);
}

TEST(ListView, AnItemKeepsItsResultApartFromWhatItSays) {
    const auto list = std::make_shared<ListView>();
    list->InsertItem(0, u"a text alone", 10);
    // A result that itself holds " = " stays whole.
    list->InsertItem(0, ListViewItem{u"x == 1", u"1 = 1", 16});
    list->InsertItem(0, ListViewItem{u"F0 + 1", u"F1", 99});  // no such radix: none
    EXPECT_THAT(list->Items(), ElementsAre(u"F0 + 1 = F1", u"x == 1 = 1 = 1", u"a text alone"));
    EXPECT_EQ(list->Item(1).expression, u"x == 1");
    EXPECT_EQ(list->Item(1).result, u"1 = 1");
    EXPECT_EQ(list->Item(2).result, u"");
    EXPECT_EQ(list->ItemDigitRadix(0), 0u);
    EXPECT_EQ(list->ItemDigitRadix(1), 16u);
    EXPECT_EQ(list->ItemDigitRadix(2), 10u);
    EXPECT_EQ(list->ItemDigitRadix(3), 0u);
}

}  // namespace
}  // namespace bexaro::platform

// The list the history is shown in: items in order, changes announced, and a
// click on an item that is not there raising nothing.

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

}  // namespace
}  // namespace bexaro::platform

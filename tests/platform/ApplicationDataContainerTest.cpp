// A container's values: a reader gets the kind it asks for or its fallback,
// a number reads the same whatever type it came as, and only a real change
// leaves something to save.

#include "platform/ApplicationDataContainer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace bexaro::platform {
namespace {

// Each call names the type it wants, and its fallback differs from what is stored, so an answer
// shows whether the value was read or the fallback used.
TEST(ApplicationDataContainer, AReaderGetsItsKindOrItsFallback) {
    ApplicationDataContainer container(u"LocalState");
    ApplicationDataContainerSettings& values = container.Values();
    values.Insert(u"Flag", true);
    values.Insert(u"Size", 64);
    values.Insert(u"Big", std::numeric_limits<std::uint64_t>::max());
    values.Insert(u"Negative", -1);
    values.Insert(u"Name", u"hex");
    values.Insert(u"List", StringList{u"a", u"b"});

    EXPECT_TRUE(values.Lookup<bool>(u"Flag", false));
    EXPECT_FALSE(values.Lookup<bool>(u"Size", false));  // a number is no switch
    EXPECT_EQ(values.Lookup<int>(u"Size", 0), 64);
    EXPECT_EQ(values.Lookup<std::uint8_t>(u"Size", 0), 64);
    EXPECT_EQ(values.Lookup<std::int8_t>(u"Big", 7), 7);  // does not fit
    EXPECT_EQ(values.Lookup<std::uint64_t>(u"Big", 0), std::numeric_limits<std::uint64_t>::max());
    // A negative number has no unsigned form: the reader gets 5, not -1 wrapped round to
    // 18446744073709551615.
    EXPECT_EQ(values.Lookup<std::uint64_t>(u"Negative", 5), 5u);
    EXPECT_EQ(values.Lookup<std::int64_t>(u"Negative", 0), -1);
    EXPECT_EQ(values.Lookup<String>(u"Name", u"dec"), u"hex");
    EXPECT_EQ(values.Lookup<String>(u"Size", u"dec"), u"dec");
    EXPECT_EQ(values.Lookup<StringList>(u"List", {}), (StringList{u"a", u"b"}));
    EXPECT_EQ(values.Lookup<StringList>(u"Name", {u"fallback"}), StringList{u"fallback"});
    EXPECT_EQ(values.Lookup<int>(u"Missing", 3), 3);
    // Without a type, Lookup gives a pointer to the held value, null when the key is absent.
    EXPECT_EQ(values.Lookup(u"Missing"), nullptr);
}

TEST(ApplicationDataContainer, ANumberIsHeldTheSameWhateverTypeItCameAs) {
    ApplicationDataContainer container(u"LocalState");
    ApplicationDataContainerSettings& values = container.Values();
    values.Insert(u"Small", std::uint64_t{5});
    values.Insert(u"Large", std::uint64_t{1} << 63);
    // 2^63 is one more than the largest signed 64-bit number, so it stays unsigned, while 5 fits
    // and is held as signed.
    EXPECT_EQ(*values.Lookup(u"Small"), PropertyValue(std::int64_t{5}));
    EXPECT_EQ(*values.Lookup(u"Large"), PropertyValue(std::uint64_t{1} << 63));
    values.MarkSaved();
    // The saved 5 came in unsigned and this one is signed; both are held alike, so nothing has
    // changed.
    values.Insert(u"Small", std::int64_t{5});
    EXPECT_EQ(values.FirstUnsavedChange(), std::nullopt);
}

TEST(ApplicationDataContainer, OnlyARealChangeLeavesSomethingToSaveAndTheFirstCounts) {
    StoreClock::time_point now{};
    const auto at = [](int milliseconds) { return StoreClock::time_point(std::chrono::milliseconds(milliseconds)); };
    // The clock reads the local variable by reference, so assigning to it sets the time of the
    // next change.
    ApplicationDataContainer container(u"LocalSettings", [&] { return now; });
    ApplicationDataContainerSettings& values = container.Values();

    values.Load({{u"Loaded", true}});
    EXPECT_EQ(values.FirstUnsavedChange(), std::nullopt);

    now = at(100);
    // Insert tells whether the key was already there, not whether the value changed: false for a
    // new key, true again below for an equal value.
    EXPECT_FALSE(values.Insert(u"A", 1));
    now = at(200);
    EXPECT_TRUE(values.Insert(u"A", 2));
    // The change at 200 does not move the mark, which stays at the first unsaved one.
    EXPECT_EQ(values.FirstUnsavedChange(), at(100));

    values.MarkSaved();
    EXPECT_TRUE(values.Insert(u"A", 2));
    EXPECT_FALSE(values.Remove(u"Missing"));
    EXPECT_EQ(values.FirstUnsavedChange(), std::nullopt);

    now = at(300);
    EXPECT_TRUE(values.Remove(u"A"));
    EXPECT_EQ(values.FirstUnsavedChange(), at(300));

    values.MarkSaved();
    // The clock still stands at 300. Clearing counts as a change only if it removes something, so
    // the second Clear leaves no mark.
    values.Clear();
    EXPECT_EQ(values.FirstUnsavedChange(), at(300));  // Loaded went
    values.MarkSaved();
    values.Clear();
    EXPECT_EQ(values.FirstUnsavedChange(), std::nullopt);
}

}  // namespace
}  // namespace bexaro::platform

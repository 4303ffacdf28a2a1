// One file of the store and its troubles: a damaged copy is never written over,
// a file that cannot be read (or moved aside) is left alone, a link stays a
// link, and values too large for a file are not written.

#include "platform/StoreFile.h"

#include "platform/StateFileFormat.h"
#include "support/TemporaryDirectory.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace bexaro::platform {
namespace {

using testing::Names;
using testing::ReadFile;
using testing::TemporaryDirectory;
using testing::WriteFile;

// A well-formed store holding A = true. The link test loads it, and the size test checks that
// refused saves leave exactly these bytes.
constexpr std::string_view kGood = R"({"format": "bexaro-state", "version": 1, "values": {"A": true}})";

// A fixed time to hand to Load, so that the names of damaged copies are known in advance: this
// moment gives the suffix 20250131T235959Z.
std::chrono::system_clock::time_point EndOfJanuary() {
    // 2025-01-31 23:59:59 UTC
    return std::chrono::system_clock::time_point(std::chrono::seconds(1738367999));
}

TEST(StoreFile, ADamagedCopyIsNeverWrittenOverByAnother) {
    const TemporaryDirectory directory;
    const auto path = directory.Path() / "state.json";
    EXPECT_EQ(DamagedFileName(path, EndOfJanuary()), directory.Path() / "state.json.damaged-20250131T235959Z");

    ::testing::internal::CaptureStderr();
    // Each round damages the same path again and loads it at the same instant, so all three copies
    // want one name; the second and third must take -2 and -3 instead of replacing the first.
    for (const std::string_view content : {"first", "second", "third"}) {
        WriteFile(path, content);
        StoreFile file(path, "bexaro-state");
        EXPECT_TRUE(file.Load(EndOfJanuary()).empty());
        // Moving the damaged file aside frees the path, so saving stays possible, unlike in the
        // two tests below.
        EXPECT_TRUE(file.IsWritable());
    }
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(ReadFile(directory.Path() / "state.json.damaged-20250131T235959Z"), "first");
    EXPECT_EQ(ReadFile(directory.Path() / "state.json.damaged-20250131T235959Z-2"), "second");
    EXPECT_EQ(ReadFile(directory.Path() / "state.json.damaged-20250131T235959Z-3"), "third");
    // Three names and no fourth: state.json itself was moved, not copied, and Load put no new file
    // in its place.
    EXPECT_EQ(Names(directory.Path()).size(), 3u);
}

TEST(StoreFile, AFileThatCannotBeReadIsLeftAloneWithOneWarning) {
    // make puts the obstacle at the path; problem is the reason expected between the parentheses
    // of the warning.
    struct Case {
        const char* name;
        void (*make)(const std::filesystem::path&);
        std::string problem;
    };
    // A plain blocking open of a FIFO for reading waits for a writer, and none ever comes here, so
    // a Load that opened it that way would hang the test.
    const Case cases[] = {
        {"a directory", [](const std::filesystem::path& path) { std::filesystem::create_directory(path); },
         "Is a directory"},
        {"a FIFO, which must not hang the start",
         [](const std::filesystem::path& path) { ::mkfifo(path.c_str(), 0600); }, "not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TemporaryDirectory directory;
        const auto path = directory.Path() / "state.json";
        c.make(path);
        StoreFile file(path, "bexaro-state");
        ::testing::internal::CaptureStderr();
        EXPECT_TRUE(file.Load().empty());
        // The capture spans Load and both saves, so the exact comparison below also shows that
        // refused saves add no warning of their own.
        EXPECT_FALSE(file.Save({{u"A", true}}));
        EXPECT_FALSE(file.Save({{u"A", false}}));
        EXPECT_EQ(::testing::internal::GetCapturedStderr(),
                  "bexaro: warning: cannot read " + path.string() + " (" + c.problem +
                      "): left as it is and not written to; starting from the defaults\n");
        EXPECT_FALSE(file.IsWritable());
        EXPECT_EQ(Names(directory.Path()), std::set<std::string>{"state.json"});
    }
}

TEST(StoreFile, ADamagedFileThatCannotBeMovedAsideIsLeftAlone) {
    const TemporaryDirectory directory;
    const auto path = directory.Path() / "state.json";
    WriteFile(path, "{");
    // Comes after WriteFile, because no file can be created in an immutable directory. Being
    // declared after directory, it is destroyed first, which clears the flag before the removal
    // even when the test skips.
    testing::ImmutableDirectory immutable(directory.Path());
    // Without the attribute the move would succeed, and the warning expected below would not
    // appear.
    if (!immutable.Holds()) GTEST_SKIP() << "this file system or user cannot make a directory immutable";
    StoreFile file(path, "bexaro-state");
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(file.Load().empty());
    EXPECT_FALSE(file.Save({{u"A", true}}));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "bexaro: warning: " + path.string() +
                  " is damaged (JSON cut short) and cannot be moved aside (Operation not permitted): left as it is and "
                  "not written to; starting from the defaults\n");
    immutable.Release();
    EXPECT_EQ(ReadFile(path), "{");
}

TEST(StoreFile, ALinkStaysALinkToTheNewContent) {
    const TemporaryDirectory directory;
    const auto dotfiles = directory.Path() / "dotfiles";
    std::filesystem::create_directory(dotfiles);
    // The real file sits in a directory of its own, so replacing the link and replacing its target
    // leave different traces.
    WriteFile(dotfiles / "settings.json", kGood);
    const auto path = directory.Path() / "settings.json";
    std::filesystem::create_symlink(dotfiles / "settings.json", path);

    StoreFile file(path, "bexaro-state");
    EXPECT_EQ(file.Load().values, (PropertyMap{{u"A", true}}));
    EXPECT_TRUE(file.Save({{u"A", false}}));
    EXPECT_TRUE(std::filesystem::is_symlink(path));
    // Reads the target directly, not through the link, to show that the new value arrived there;
    // the next check shows that no helper file stays beside it.
    EXPECT_EQ(ReadStoreFile(ReadFile(dotfiles / "settings.json"), "bexaro-state").values, (PropertyMap{{u"A", false}}));
    EXPECT_EQ(Names(dotfiles), std::set<std::string>{"settings.json"});
}

TEST(StoreFile, ValuesTooLargeForAFileAreNotWrittenAndWarnOnce) {
    const TemporaryDirectory directory;
    const auto path = directory.Path() / "state.json";
    WriteFile(path, kGood);
    StoreFile file(path, "bexaro-state");
    // Each x takes one byte in UTF-8, so the text alone fills the limit and the JSON around it
    // pushes the file over.
    const PropertyMap huge = {{u"Text", String(kMaxStoreFileSize, u'x')}};
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(file.Save(huge));
    EXPECT_FALSE(file.Save(huge));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "bexaro: warning: cannot save " + path.string() +
                  " (larger than 4 MiB); the changes are kept in memory only\n");
    EXPECT_EQ(ReadFile(path), kGood);
    // The refusal concerns those values, not the file: a smaller save still succeeds afterwards.
    EXPECT_TRUE(file.Save({{u"A", false}}));
}

}  // namespace
}  // namespace bexaro::platform

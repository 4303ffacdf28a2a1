// The write protocol: the new content replaces the old whole, a failure at any
// step leaves the old content and no temporary file, and the directories made
// for the files are private.

#include "platform/AtomicFile.h"

#include "support/TemporaryDirectory.h"

#include <sys/resource.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <csignal>

namespace bexaro::platform {
namespace {

using testing::Names;
using testing::ReadFile;
using testing::TemporaryDirectory;
using testing::WriteFile;

// Fails writes past eight bytes as a full disk does, for the rest of the process.
void LimitFileSize() {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{8, 8};
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

mode_t Mode(const std::filesystem::path& path) {
    struct stat status {};
    ::stat(path.c_str(), &status);
    return status.st_mode & 07777;
}

TEST(AtomicFile, ReplacesTheContentAndLeavesNoTemporaryFile) {
    const TemporaryDirectory directory;
    const auto path = directory.Path() / "state.json";
    EXPECT_EQ(ReplaceFileContent(path, "first"), "");
    EXPECT_EQ(ReplaceFileContent(path, "second, longer"), "");
    EXPECT_EQ(ReplaceFileContent(path, "3"), "");
    EXPECT_EQ(ReadFile(path), "3");
    EXPECT_EQ(Names(directory.Path()), std::set<std::string>{"state.json"});
    EXPECT_EQ(Mode(path), 0600u);
}

TEST(AtomicFile, AFullDiskKeepsTheOldContent) {
    const TemporaryDirectory directory;
    const auto path = directory.Path() / "state.json";
    WriteFile(path, "old");
    // In a child process, so that the limit stays there. The limit holds for
    // what the child prints too: the exit status tells the message.
    EXPECT_EXIT(
        {
            LimitFileSize();
            std::exit(ReplaceFileContent(path, "more than eight bytes") == "writing: File too large" ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(ReadFile(path), "old");
    EXPECT_EQ(Names(directory.Path()), std::set<std::string>{"state.json"});
}

TEST(AtomicFile, AMissingDirectoryFailsAndCreatesNothing) {
    const TemporaryDirectory directory;
    EXPECT_EQ(ReplaceFileContent(directory.Path() / "gone" / "state.json", "text"),
              "creating a temporary file: No such file or directory");
    EXPECT_TRUE(Names(directory.Path()).empty());
}

TEST(AtomicFile, CreatesPrivateDirectoriesAndKeepsThoseThere) {
    const TemporaryDirectory directory;
    const auto existing = directory.Path() / "home";
    std::filesystem::create_directory(existing);
    ::chmod(existing.c_str(), 0755);
    EXPECT_EQ(CreatePrivateDirectories(existing / ".local" / "state" / "bexaro"), "");
    EXPECT_EQ(Mode(existing), 0755u);
    for (const auto& created : {existing / ".local", existing / ".local" / "state", existing / ".local/state/bexaro"}) {
        SCOPED_TRACE(created.string());
        EXPECT_EQ(Mode(created), 0700u);
    }
    EXPECT_EQ(CreatePrivateDirectories(existing / ".local" / "state" / "bexaro"), "");
}

TEST(AtomicFile, AFileWhereADirectoryShouldBeFailsCreatingIt) {
    const TemporaryDirectory directory;
    const auto file = directory.Path() / "file";
    WriteFile(file, "in the way");
    for (const auto& wanted : {file, file / "bexaro"}) {
        SCOPED_TRACE(wanted.string());
        EXPECT_EQ(CreatePrivateDirectories(wanted), "creating " + wanted.string() + ": Not a directory");
    }
}

}  // namespace
}  // namespace bexaro::platform

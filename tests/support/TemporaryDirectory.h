#pragma once
// A directory of its own for a test that writes files, removed with all it
// holds when the test ends; and the small file chores such tests share.

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>

namespace bexaro::testing {

class TemporaryDirectory {
public:
    TemporaryDirectory() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base != nullptr && *base == '/' ? base : "/tmp") + "/bexaro-test-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "cannot create a temporary directory";
        path_ = pattern;
    }
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
    ~TemporaryDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline void WriteFile(const std::filesystem::path& path, std::string_view content) {
    std::ofstream(path, std::ios::binary) << content;
}

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The names in a directory, none when it is missing.
inline std::set<std::string> Names(const std::filesystem::path& directory) {
    std::set<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// Makes a directory immutable (chattr +i) while it lives: nobody, root
// included, can then add, remove or rename a file in it. It takes a file system
// with the attribute and the right to set it; Holds tells whether it took.
class ImmutableDirectory {
public:
    explicit ImmutableDirectory(const std::filesystem::path& directory)
        : descriptor_(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (descriptor_ >= 0 && ::ioctl(descriptor_, FS_IOC_GETFLAGS, &flags_) == 0) {
            const int immutable = flags_ | FS_IMMUTABLE_FL;
            holds_ = ::ioctl(descriptor_, FS_IOC_SETFLAGS, &immutable) == 0;
        }
    }
    ImmutableDirectory(const ImmutableDirectory&) = delete;
    ImmutableDirectory& operator=(const ImmutableDirectory&) = delete;
    ~ImmutableDirectory() {
        Release();
        if (descriptor_ >= 0) ::close(descriptor_);
    }

    bool Holds() const { return holds_; }
    void Release() {
        if (holds_) ::ioctl(descriptor_, FS_IOC_SETFLAGS, &flags_);
        holds_ = false;
    }

private:
    int descriptor_;
    int flags_ = 0;
    bool holds_ = false;
};

}  // namespace bexaro::testing

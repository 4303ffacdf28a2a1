#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace bexaro::platform {
namespace {

std::string Failure(std::string_view step, int error) { return std::string(step) + ": " + std::strerror(error); }

// The temporary file until it has its final name: closed and removed on any failure.
class TemporaryFile {
public:
    explicit TemporaryFile(std::string name) : name_(std::move(name)) {
        descriptor_ = mkostemp(name_.data(), O_CLOEXEC);
        present_ = descriptor_ >= 0;
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        if (descriptor_ >= 0) ::close(descriptor_);
        if (present_) ::unlink(name_.c_str());
    }

    bool IsOpen() const { return descriptor_ >= 0; }
    const std::string& Name() const { return name_; }

    // Each gives the error number of its failure, or 0.
    int Write(std::string_view content) {
        while (!content.empty()) {
            const ssize_t written = ::write(descriptor_, content.data(), content.size());
            if (written < 0) {
                if (errno == EINTR) continue;
                return errno;
            }
            content.remove_prefix(static_cast<std::size_t>(written));
        }
        return 0;
    }
    int Sync() { return ::fsync(descriptor_) == 0 ? 0 : errno; }
    // A file system may report a failed write only at close (NFS does).
    int Close() {
        const int result = ::close(std::exchange(descriptor_, -1));
        return result == 0 ? 0 : errno;
    }
    int RenameTo(const std::filesystem::path& path) {
        if (::rename(name_.c_str(), path.c_str()) != 0) return errno;
        present_ = false;
        return 0;
    }

private:
    std::string name_;
    int descriptor_ = -1;
    bool present_ = false;
};

void SyncDirectory(const std::filesystem::path& directory) {
    const int descriptor = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    // The new file already has its name; a failure here only leaves the rename
    // to the file system's own time, and there is nothing better to do about it.
    ::fsync(descriptor);
    ::close(descriptor);
}

}  // namespace

std::string ReplaceFileContent(const std::filesystem::path& path, std::string_view content) {
    TemporaryFile file(path.string() + ".tmp-XXXXXX");
    if (!file.IsOpen()) return Failure("creating a temporary file", errno);
    if (const int error = file.Write(content)) return Failure("writing", error);
    if (const int error = file.Sync()) return Failure("writing", error);
    if (const int error = file.Close()) return Failure("writing", error);
    if (const int error = file.RenameTo(path)) return Failure("renaming", error);
    SyncDirectory(path.has_parent_path() ? path.parent_path() : std::filesystem::path("."));
    return {};
}

std::string CreatePrivateDirectories(const std::filesystem::path& directory) {
    int error = ::mkdir(directory.c_str(), 0700) == 0 ? 0 : errno;
    if (error == ENOENT && directory.has_relative_path() && directory.parent_path() != directory) {
        if (std::string failure = CreatePrivateDirectories(directory.parent_path()); !failure.empty()) return failure;
        error = ::mkdir(directory.c_str(), 0700) == 0 ? 0 : errno;
    }
    if (error == 0) return {};
    if (error == EEXIST) {
        struct stat status {};
        if (::stat(directory.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) return {};
        error = ENOTDIR;
    }
    return Failure("creating " + directory.string(), error);
}

}  // namespace bexaro::platform

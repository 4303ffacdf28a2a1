#include "platform/StoreFile.h"

#include "platform/AtomicFile.h"
#include "platform/Report.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace bexaro::platform {
namespace {

struct FileText {
    std::string text;
    bool missing = false;
    // Why the file could not be read, empty when it was.
    std::string problem;
};

// Reads one byte more than a store file may hold at most, so that an oversized
// file is known as such and costs no more than that.
FileText ReadCapped(const std::filesystem::path& path) {
    FileText file;
    // Not blocking: a FIFO under the name must not hang the start.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) {
        // A missing directory, or a file where a directory should be, both mean no file.
        file.missing = errno == ENOENT || errno == ENOTDIR;
        file.problem = std::strerror(errno);
        return file;
    }
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) {
        file.problem = std::strerror(errno);
    } else if (S_ISDIR(status.st_mode)) {
        file.problem = std::strerror(EISDIR);
    } else if (!S_ISREG(status.st_mode)) {
        file.problem = "not a regular file";
    } else {
        const std::size_t limit = kMaxStoreFileSize + 1;
        file.text.resize(std::min(static_cast<std::size_t>(status.st_size), kMaxStoreFileSize) + 1);
        std::size_t length = 0;
        while (length < limit) {
            if (length == file.text.size()) file.text.resize(std::min(limit, 2 * file.text.size()));
            const ssize_t got = ::read(descriptor, file.text.data() + length, file.text.size() - length);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) {
                file.problem = std::strerror(errno);
                break;
            }
            if (got == 0) break;
            length += static_cast<std::size_t>(got);
        }
        file.text.resize(length);
    }
    ::close(descriptor);
    return file;
}

// Renames without ever replacing a file already there: an older damaged copy
// is as precious as this one.
int RenameAside(const std::filesystem::path& from, const std::filesystem::path& to) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
    // A file system that cannot refuse to replace, or a C library without the call (the web
    // build's): look first.
    if (::access(to.c_str(), F_OK) == 0) return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace

std::filesystem::path DamagedFileName(const std::filesystem::path& path, std::chrono::system_clock::time_point when,
                                      int attempt) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    std::string name = path.string() + ".damaged-" + stamp;
    if (attempt > 1) {
        name += '-';
        name += std::to_string(attempt);
    }
    return name;
}

StoreContent StoreFile::Load(std::chrono::system_clock::time_point now) {
    const FileText file = ReadCapped(path_);
    if (file.missing) return {};
    if (!file.problem.empty()) {
        LeaveAlone("cannot read " + path_.string() + " (" + file.problem + ")");
        return {};
    }
    StoreFileContent content = ReadStoreFile(file.text, formatName_);
    if (content.laterVersion != 0) {
        LeaveAlone(path_.string() + " is of version " + std::to_string(content.laterVersion) +
                   ", written by a later version of the program");
        return {};
    }
    if (content.damage.empty()) {
        earlierVersion_ = content.earlierVersion;
        return {std::move(content.values), std::move(content.sections)};
    }

    const std::string damaged = path_.string() + " is damaged (" + content.damage + ")";
    int error = EEXIST;
    for (int attempt = 1; error == EEXIST && attempt <= 100; ++attempt) {
        const std::filesystem::path aside = DamagedFileName(path_, now, attempt);
        error = RenameAside(path_, aside);
        if (error == 0) Report("warning: " + damaged + ": moved to " + aside.string() + "; starting from the defaults");
    }
    if (error == ENOENT) {
        Report("warning: " + damaged + " and was moved away meanwhile; starting from the defaults");
    } else if (error != 0) {
        LeaveAlone(damaged + " and cannot be moved aside (" + std::strerror(error) + ")");
    }
    return {};
}

void StoreFile::LeaveAlone(const std::string& problem) {
    Report("warning: " + problem + ": left as it is and not written to; starting from the defaults");
    writable_ = false;
}

std::filesystem::path StoreFile::Target() const {
    // A file that is a link (to a directory of dotfiles, say) stays one: the
    // new content goes where it leads.
    std::error_code error;
    if (std::filesystem::is_symlink(path_, error)) {
        std::filesystem::path resolved = std::filesystem::canonical(path_, error);
        if (!error) return resolved;
    }
    return path_;
}

bool StoreFile::Save(const StoreContent& content) {
    if (!writable_) return false;
    const std::string text = WriteStoreFile(content, formatName_);
    const std::filesystem::path target = Target();
    std::string failure;
    if (text.size() > kMaxStoreFileSize) {
        failure = "larger than 4 MiB";
    } else if (target.has_parent_path()) {
        failure = CreatePrivateDirectories(target.parent_path());
    }
    if (failure.empty()) failure = ReplaceFileContent(target, text);
    if (failure.empty()) {
        warnedOfSaving_ = false;
        return true;
    }
    if (!warnedOfSaving_) {
        Report("warning: cannot save " + path_.string() + " (" + failure + "); the changes are kept in memory only");
        warnedOfSaving_ = true;
    }
    return false;
}

}  // namespace bexaro::platform

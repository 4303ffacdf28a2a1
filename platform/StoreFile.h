#pragma once
// One file of the application data store: read once at start, written whole at
// each save. Whatever is wrong with it, the program starts. A missing file means
// the defaults. A damaged one is moved aside, kept and never deleted, with one
// warning, and the defaults are used. One that cannot be read (or moved aside)
// is left as it is, with one warning, and is never written over in this run;
// so is one that a later version of the program wrote, which this one cannot
// read. A save that fails warns once, and again only after a save has succeeded.
// The format of the text is StateFileFormat's; the write protocol AtomicFile's.

#include "platform/StateFileFormat.h"

#include <chrono>
#include <filesystem>
#include <string>

namespace bexaro::platform {

class StoreFile {
public:
    // The format name is what the file's "format" says: "bexaro-state".
    StoreFile(std::filesystem::path path, std::string formatName)
        : path_(std::move(path)), formatName_(std::move(formatName)) {}

    const std::filesystem::path& Path() const { return path_; }

    // The file's values; none when it is missing or of no use. The time names
    // the copy a damaged file is moved to.
    StoreContent Load(std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

    // Writes the values over the file, creating its directory if need be. False
    // when they could not be written, or are not to be.
    bool Save(const StoreContent& content);
    bool Save(const PropertyMap& values) { return Save(StoreContent{values, {}}); }
    // False after Load left an unreadable or immovable file in place.
    bool IsWritable() const { return writable_; }
    // Whether Load read a file of an earlier version, which is due to be
    // written again in this one.
    bool WasOfEarlierVersion() const { return earlierVersion_; }

private:
    void LeaveAlone(const std::string& problem);
    std::filesystem::path Target() const;

    std::filesystem::path path_;
    std::string formatName_;
    bool writable_ = true;
    bool earlierVersion_ = false;
    bool warnedOfSaving_ = false;
};

// The name a damaged file is moved to: "<path>.damaged-20250131T235959Z", in UTC,
// with "-2", "-3"... after it when that name is taken.
std::filesystem::path DamagedFileName(const std::filesystem::path& path, std::chrono::system_clock::time_point when,
                                      int attempt = 1);

}  // namespace bexaro::platform

#pragma once
// Replaces a file's content all at once: the text goes to a new file in the same
// directory, which is flushed to the disk and renamed over the old one, and the
// directory is flushed in turn. Whoever opens the file by its name, another
// process or the program after a crash or a power cut, finds the old content or
// the new, never a mixture or a part.

#include <filesystem>
#include <string>
#include <string_view>

namespace bexaro::platform {

// Writes the content under the path, which the directory must already hold
// room for. Gives an empty string on success, else the step that failed and
// why ("writing: No space left on device"); never throws, and leaves no
// temporary file behind.
[[nodiscard]] std::string ReplaceFileContent(const std::filesystem::path& path, std::string_view content);

// Creates the directory and those above it that are missing, private to the
// user (0700) as the XDG rules ask. Empty on success, else what failed
// ("creating /x/bexaro: Not a directory").
[[nodiscard]] std::string CreatePrivateDirectories(const std::filesystem::path& directory);

}  // namespace bexaro::platform

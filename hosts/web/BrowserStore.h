#pragma once
// The saved state and settings in a browser, which keeps no files: the page's
// storage holds the text of each store file under a name of its own, and the
// platform reads and writes them as the files it knows (StoreFile, with its
// records, version and damage handling), in a directory of the module's own
// memory. Before the store reads, the texts the browser kept become the files;
// after each save, the files' new texts go back to the browser; a file the
// store set aside as damaged goes to the browser under its own name, to be
// kept there, and leaves the directory.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace bexaro::hosts::web {

// A file's text as the browser keeps it: "state", "settings", or a damaged
// copy's name, "state.damaged-20250131T235959Z".
struct StoredText {
    std::string name;
    std::string text;
};

class BrowserStore {
public:
    explicit BrowserStore(std::filesystem::path directory);

    // Where ApplicationData keeps its state file and its settings file.
    std::filesystem::path StateDirectory() const { return directory_ / "state"; }
    std::filesystem::path ConfigDirectory() const { return directory_ / "config"; }

    // Writes what the browser kept, each as the file the store reads; an empty
    // text is no file. Call before the store reads its files.
    void Seed(std::string_view stateText, std::string_view settingsText);

    // The files whose text is not what the browser holds any more, since the last call.
    std::vector<StoredText> TakeChanged();
    // The copies the store moved aside as damaged, since the last call; they leave the directory.
    std::vector<StoredText> TakeSetAside();

private:
    struct Kept {
        std::string name;
        std::filesystem::path path;
        std::string text;  // as the browser has it
    };

    std::filesystem::path directory_;
    std::vector<Kept> kept_;
};

}  // namespace bexaro::hosts::web

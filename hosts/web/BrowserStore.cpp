/*
 * Keeps two files in the module's file system in step with the texts last exchanged with the
 * browser. Each kept entry pairs a file's path with that last text, the baseline: Seed writes the
 * files and sets it, and TakeChanged reads the files again, reports those that differ and moves it
 * forward. Damaged copies have no baseline; TakeSetAside finds them by name and hands each over
 * once by removing it.
 */
#include "hosts/web/BrowserStore.h"

#include "platform/ApplicationData.h"

#include <cstdio>
#include <optional>
#include <system_error>

namespace bexaro::hosts::web {
namespace {

// C's streams, not C++'s: in WebAssembly, iostreams would bring their locales along.
std::optional<std::string> ReadText(const std::filesystem::path& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return std::nullopt;
    std::string text;
    char buffer[4096];
    // Appends by the count read, so a short last block adds no stale bytes: 10000 bytes come as
    // 4096, 4096 and 1808.
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, got);
    std::fclose(file);
    return text;
}

void WriteText(const std::filesystem::path& path, std::string_view text) {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return;
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
}

// "state.json" is kept as "state": the browser's names say whose texts they are themselves.
std::string KeptName(std::string_view fileName) {
    constexpr std::string_view json = ".json";
    std::string name(fileName);
    if (const auto at = name.find(json); at != std::string::npos) name.erase(at, json.size());
    return name;
}

}  // namespace

BrowserStore::BrowserStore(std::filesystem::path directory) : directory_(std::move(directory)) {
    const std::string_view stateFile = platform::ApplicationData::StateFileName;
    const std::string_view settingsFile = platform::ApplicationData::SettingsFileName;
    // State first, settings second: Seed matches its texts to these entries by index.
    kept_.push_back({KeptName(stateFile), StateDirectory() / stateFile, {}});
    kept_.push_back({KeptName(settingsFile), ConfigDirectory() / settingsFile, {}});
}

void BrowserStore::Seed(std::string_view stateText, std::string_view settingsText) {
    const std::string_view texts[] = {stateText, settingsText};
    for (std::size_t i = 0; i < kept_.size(); ++i) {
        kept_[i].text = std::string(texts[i]);
        std::error_code error;
        // Goes before the check for empty text, so that an empty text also clears a file left by
        // an earlier call.
        std::filesystem::remove(kept_[i].path, error);
        if (!texts[i].empty()) WriteText(kept_[i].path, texts[i]);
    }
}

std::vector<StoredText> BrowserStore::TakeChanged() {
    std::vector<StoredText> changed;
    for (Kept& kept : kept_) {
        std::optional<std::string> text = ReadText(kept.path);
        // A file moved aside and not written again is no text at all.
        if (!text) text.emplace();
        if (*text == kept.text) continue;
        // Copied here because the next line moves the text out. A file that has gone is thus
        // reported once, as an empty text, and then matches.
        kept.text = *text;
        changed.push_back({kept.name, std::move(*text)});
    }
    return changed;
}

std::vector<StoredText> BrowserStore::TakeSetAside() {
    std::vector<StoredText> setAside;
    for (const Kept& kept : kept_) {
        std::error_code error;
        const std::string prefix = kept.path.filename().string() + ".damaged-";
        // Gathered first and removed after the walk, since removing entries during it leaves
        // unspecified what the iterator still visits.
        std::vector<std::filesystem::path> copies;
        for (const auto& entry : std::filesystem::directory_iterator(kept.path.parent_path(), error)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind(prefix, 0) == 0) copies.push_back(entry.path());
        }
        for (const auto& copy : copies) {
            const std::string name = copy.filename().string();
            // With "state.json", the copy "state.json.damaged-X" loses its first 10 characters and
            // becomes "state" + ".damaged-X".
            setAside.push_back(
                {kept.name + name.substr(kept.path.filename().string().size()), ReadText(copy).value_or("")});
            std::filesystem::remove(copy, error);
        }
    }
    return setAside;
}

}  // namespace bexaro::hosts::web

/*
 * Resolves the state and settings directories from environment variables, all read through
 * environment_. The XDG variable wins, then a default under HOME, then nothing.
 */
#include "platform/XdgDirectories.h"

#include <cstdlib>

namespace bexaro::platform {

std::optional<std::string> XdgDirectories::ProcessEnvironment(std::string_view name) {
    // getenv needs a terminated string, which a view does not promise.
    const char* value = std::getenv(std::string(name).c_str());
    if (value == nullptr) return std::nullopt;
    // Copied, as later changes to the environment may overwrite getenv's result.
    return std::string(value);
}

std::optional<std::filesystem::path> XdgDirectories::StateHome() const {
    return Directory("XDG_STATE_HOME", ".local/state");
}

std::optional<std::filesystem::path> XdgDirectories::ConfigHome() const {
    return Directory("XDG_CONFIG_HOME", ".config");
}

std::optional<std::filesystem::path> XdgDirectories::Directory(std::string_view variable,
                                                               std::string_view underHome) const {
    if (auto directory = AbsoluteVariable(variable)) return directory;
    // With HOME=/home/u and no XDG_STATE_HOME, StateHome() gives /home/u/.local/state.
    if (auto home = AbsoluteVariable("HOME")) return *home / underHome;
    return std::nullopt;
}

std::optional<std::filesystem::path> XdgDirectories::AbsoluteVariable(std::string_view name) const {
    std::optional<std::string> value = environment_(name);
    if (!value || value->empty() || value->front() != '/') return std::nullopt;
    return std::filesystem::path(std::move(*value));
}

}  // namespace bexaro::platform

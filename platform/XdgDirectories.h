#pragma once
// Where a program keeps its files under the XDG base directories: saved state
// under $XDG_STATE_HOME (by default ~/.local/state), settings under
// $XDG_CONFIG_HOME (by default ~/.config). A variable that is unset, empty or
// not an absolute path is ignored, as the XDG rules say; without an absolute
// $HOME there is no default, and so no directory. Reads the environment through
// a function, so that tests can give their own.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace bexaro::platform {

class XdgDirectories {
public:
    // The variable's value, or nothing when it is unset.
    using Environment = std::function<std::optional<std::string>(std::string_view name)>;
    static std::optional<std::string> ProcessEnvironment(std::string_view name);

    explicit XdgDirectories(Environment environment = ProcessEnvironment) : environment_(std::move(environment)) {}

    std::optional<std::filesystem::path> StateHome() const;
    std::optional<std::filesystem::path> ConfigHome() const;

private:
    std::optional<std::filesystem::path> Directory(std::string_view variable, std::string_view underHome) const;
    std::optional<std::filesystem::path> AbsoluteVariable(std::string_view name) const;

    Environment environment_;
};

}  // namespace bexaro::platform

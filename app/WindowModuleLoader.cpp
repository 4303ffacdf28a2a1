#include "app/WindowModuleLoader.h"

#include <dlfcn.h>

#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#ifndef BEXARO_WINDOW_MODULE_DIR_FROM_BIN
#define BEXARO_WINDOW_MODULE_DIR_FROM_BIN "../lib/bexaro"
#endif

namespace bexaro {

using hosts::window::WindowModule;
namespace {

// Where the module may be, given the program's own directory: beside it (a
// build tree), then where the installation puts it relative to the program.
std::vector<std::filesystem::path> ModuleCandidates(const std::filesystem::path& programDirectory) {
    std::vector<std::filesystem::path> candidates{programDirectory / hosts::window::windowModuleFile};
    const auto installed =
        (programDirectory / BEXARO_WINDOW_MODULE_DIR_FROM_BIN / hosts::window::windowModuleFile).lexically_normal();
    if (installed != candidates.front()) candidates.push_back(installed);
    return candidates;
}

// dlerror() names the file first ("/x/bexaro-window.so: invalid ELF header");
// the caller names it already.
std::string LoadError(const std::filesystem::path& path) {
    const char* error = dlerror();
    std::string_view reason = error ? error : "unknown error";
    const std::string prefix = path.string() + ": ";
    if (reason.substr(0, prefix.size()) == prefix) reason.remove_prefix(prefix.size());
    return "cannot load " + path.string() + ": " + std::string(reason);
}

}  // namespace

const hosts::window::WindowModule* LoadWindowModule(std::string& whyNot) {
    // Only a module of this very installation is loaded, found from the
    // program's own place, never through a search path that the environment
    // could redirect.
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        whyNot = "cannot locate the program: " + error.message();
        return nullptr;
    }
    const auto candidates = ModuleCandidates(program.parent_path());
    for (const auto& path : candidates) {
        if (!std::filesystem::exists(path, error)) continue;
        void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            whyNot = LoadError(path);
            return nullptr;
        }
        using Entry = const hosts::window::WindowModule* (*)();
        const auto entry = reinterpret_cast<Entry>(dlsym(module, hosts::window::windowModuleEntry));
        if (!entry) {
            whyNot = path.string() + " is not a window module";
            return nullptr;
        }
        return entry();
    }
    whyNot = "the window module is missing: looked for " + candidates.front().string();
    for (std::size_t i = 1; i < candidates.size(); ++i) whyNot += " and " + candidates[i].string();
    return nullptr;
}

}  // namespace bexaro

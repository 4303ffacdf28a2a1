#include "app/WindowModuleLoader.h"

#include "platform/Translation.h"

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
    std::string_view reason = error ? error : platform::Tr("unknown error");
    const std::string prefix = path.string() + ": ";
    if (reason.substr(0, prefix.size()) == prefix) reason.remove_prefix(prefix.size());
    // TRANSLATORS: %1 is the module's file, %2 the system's reason.
    return platform::Format(platform::Tr("cannot load %1: %2"), {path.string(), reason});
}

}  // namespace

const hosts::window::WindowModule* LoadWindowModule(std::string& whyNot) {
    // Only a module of this very installation is loaded, found from the
    // program's own place, never through a search path that the environment
    // could redirect.
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        whyNot = platform::Format(platform::Tr("cannot locate the program: %1"), {error.message()});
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
            whyNot = platform::Format(platform::Tr("%1 is not a window module"), {path.string()});
            return nullptr;
        }
        return entry();
    }
    // TRANSLATORS: %1 (and %2) are the files looked for.
    whyNot = candidates.size() == 1
                 ? platform::Format(platform::Tr("the window module is missing: looked for %1"),
                                    {candidates.front().string()})
                 : platform::Format(platform::Tr("the window module is missing: looked for %1 and %2"),
                                    {candidates.front().string(), candidates.back().string()});
    return nullptr;
}

}  // namespace bexaro

#include "app/HostModules.h"

#include "platform/Translation.h"

#include <dlfcn.h>

#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#ifndef BEXARO_MODULE_DIR_FROM_BIN
#define BEXARO_MODULE_DIR_FROM_BIN "../lib/bexaro"
#endif

namespace bexaro {
namespace {

// What a module is called in the messages about it, each marked for the
// catalogue where it is written and looked up when one is shown.
struct ModuleWords {
    const char* missing;
    const char* missingEither;
    const char* notModule;
};

// Where the module may be, given the program's own directory: beside it (a
// build tree), then where the installation puts it relative to the program.
std::vector<std::filesystem::path> ModuleCandidates(const std::filesystem::path& programDirectory, const char* file) {
    std::vector<std::filesystem::path> candidates{programDirectory / file};
    const auto installed = (programDirectory / BEXARO_MODULE_DIR_FROM_BIN / file).lexically_normal();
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

// The module's entry function, as the module exports it: the caller, who knows
// its type, calls it for the module's table of functions. (Called here through
// one type for every module, the call would be through a function type that is
// not the function's own, which is undefined.)
void* FindModuleEntry(const char* file, const char* entryName, const ModuleWords& words, std::string& whyNot) {
    // Only a module of this very installation is loaded, found from the
    // program's own place, never through a search path that the environment
    // could redirect.
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        whyNot = platform::Format(platform::Tr("cannot locate the program: %1"), {error.message()});
        return nullptr;
    }
    const auto candidates = ModuleCandidates(program.parent_path(), file);
    for (const auto& path : candidates) {
        if (!std::filesystem::exists(path, error)) continue;
        // Lazily: the module binds its own names at load (it is linked with
        // -z now), and what Qt's libraries bring in (X11, ICU, GLib, ...)
        // binds only what they call. Binding all of that at once cost the
        // window's start some two million instructions.
        void* module = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
        if (!module) {
            whyNot = LoadError(path);
            return nullptr;
        }
        void* entry = dlsym(module, entryName);
        if (!entry) whyNot = platform::Format(platform::Tr(words.notModule), {path.string()});
        return entry;
    }
    whyNot = candidates.size() == 1 ? platform::Format(platform::Tr(words.missing), {candidates.front().string()})
                                    : platform::Format(platform::Tr(words.missingEither),
                                                       {candidates.front().string(), candidates.back().string()});
    return nullptr;
}

}  // namespace

#ifdef BEXARO_HAVE_WINDOW
const hosts::window::WindowModule* LoadWindowModule(std::string& whyNot) {
    static constexpr ModuleWords words{
        // TRANSLATORS: %1 (and %2) are the files looked for.
        platform::TrNoop("the window module is missing: looked for %1"),
        platform::TrNoop("the window module is missing: looked for %1 and %2"),
        platform::TrNoop("%1 is not a window module"),
    };
    using Entry = const hosts::window::WindowModule* (*)();
    void* entry = FindModuleEntry(hosts::window::windowModuleFile, hosts::window::windowModuleEntry, words, whyNot);
    return entry ? reinterpret_cast<Entry>(entry)() : nullptr;
}
#endif

#ifdef BEXARO_HAVE_TERMINAL
const hosts::terminal::TerminalModule* LoadTerminalModule(std::string& whyNot) {
    static constexpr ModuleWords words{
        // TRANSLATORS: %1 (and %2) are the files looked for.
        platform::TrNoop("the terminal module is missing: looked for %1"),
        platform::TrNoop("the terminal module is missing: looked for %1 and %2"),
        platform::TrNoop("%1 is not a terminal module"),
    };
    using Entry = const hosts::terminal::TerminalModule* (*)();
    void* entry =
        FindModuleEntry(hosts::terminal::terminalModuleFile, hosts::terminal::terminalModuleEntry, words, whyNot);
    return entry ? reinterpret_cast<Entry>(entry)() : nullptr;
}
#endif

}  // namespace bexaro

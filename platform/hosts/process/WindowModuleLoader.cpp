#include "platform/hosts/process/WindowModuleLoader.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace platform::hosts {

const WindowModule* LoadWindowModule(std::string& whyNot) {
    // Only the module installed beside this very program is loaded, never one
    // found through a search path that the environment could redirect.
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        whyNot = "cannot locate the program: " + error.message();
        return nullptr;
    }
    const auto path = program.parent_path() / windowModuleFile;
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* reason = dlerror();
        whyNot = reason ? reason : "cannot load " + path.string();
        return nullptr;
    }
    using Entry = const WindowModule* (*)();
    const auto entry = reinterpret_cast<Entry>(dlsym(module, windowModuleEntry));
    if (!entry) {
        whyNot = path.string() + " is not a window module";
        return nullptr;
    }
    return entry();
}

}  // namespace platform::hosts

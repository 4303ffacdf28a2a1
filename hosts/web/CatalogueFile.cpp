// The message catalogue in WebAssembly. The C library's gettext maps a
// catalogue file into memory through __map_file, which emscripten's port
// leaves failing (it has no mmap of files); this one reads the file whole from
// the module's file system instead, so that the platform's translation reads
// the very catalogue the native program does. Compiled into the module only.

#include <cstddef>
#include <cstdio>
#include <cstdlib>

extern "C" const unsigned char* __map_file(const char* path, std::size_t* size) {
    std::FILE* file = std::fopen(path, "rb");
    if (!file) return nullptr;
    unsigned char* content = nullptr;
    std::size_t length = 0;
    if (std::fseek(file, 0, SEEK_END) == 0) {
        const long end = std::ftell(file);
        if (end > 0 && std::fseek(file, 0, SEEK_SET) == 0) {
            length = static_cast<std::size_t>(end);
            content = static_cast<unsigned char*>(std::malloc(length));
            if (content && std::fread(content, 1, length, file) != length) {
                std::free(content);
                content = nullptr;
            }
        }
    }
    std::fclose(file);
    // The library keeps what it maps for the rest of the run, as gettext keeps a catalogue.
    if (content) *size = length;
    return content;
}

#pragma once
// Reads the desktop's font configuration on a thread of its own while the
// window's application starts. Reading it (every configuration file, the font
// caches) is the longest single step before the first frame, and the Qt
// application's start, which comes first, needs no font: the two overlap
// instead of taking turns. Knows nothing of which fonts the window uses.

#include <thread>

namespace bexaro::hosts::window {

class FontConfigWarmUp {
public:
    FontConfigWarmUp();
    // Waits for the reading, if it is still going on.
    ~FontConfigWarmUp();
    FontConfigWarmUp(const FontConfigWarmUp&) = delete;
    FontConfigWarmUp& operator=(const FontConfigWarmUp&) = delete;

    // Waits until the configuration is read. Called before Qt first asks for a
    // font: asked while the thread reads, the library would read it all again
    // beside it rather than wait.
    void Wait();

private:
    std::thread reading_;
};

}  // namespace bexaro::hosts::window

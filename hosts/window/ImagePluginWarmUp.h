#pragma once
// Loads Qt's image format plugins on a thread of its own while the window is
// built. The menu bar's first image, read when it is made, loads every one of
// them (each is asked whether it reads PNG before Qt's own reader is), and
// loading them is a few libraries' worth of disk and relocations that the first
// frame need not wait for. Knows nothing of which images the window shows.

#include <thread>

namespace bexaro::hosts::window {

class ImagePluginWarmUp {
public:
    // Call once the Qt application exists: the plugins are looked for in its paths.
    ImagePluginWarmUp();
    // Waits for the loading, if it is still going on.
    ~ImagePluginWarmUp();
    ImagePluginWarmUp(const ImagePluginWarmUp&) = delete;
    ImagePluginWarmUp& operator=(const ImagePluginWarmUp&) = delete;

private:
    std::thread loading_;
};

}  // namespace bexaro::hosts::window

#include "hosts/window/ImagePluginWarmUp.h"

#include <QImageReader>

namespace bexaro::hosts::window {

// Listing the formats loads every plugin; a reader on the main thread that
// wants them meanwhile waits for the plugin loader's lock and then finds them
// loaded, and Qt hands each plugin over to the main thread as it loads it.
ImagePluginWarmUp::ImagePluginWarmUp() : loading_([] { (void)QImageReader::supportedImageFormats(); }) {}

ImagePluginWarmUp::~ImagePluginWarmUp() {
    if (loading_.joinable()) loading_.join();
}

}  // namespace bexaro::hosts::window

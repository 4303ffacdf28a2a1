#include "hosts/window/FontConfigWarmUp.h"

#include <fontconfig/fontconfig.h>

namespace bexaro::hosts::window {

// Qt's font database starts with the same FcInit(), which then finds the
// configuration loaded and returns at once.
FontConfigWarmUp::FontConfigWarmUp() : reading_([] { FcInit(); }) {}

FontConfigWarmUp::~FontConfigWarmUp() { Wait(); }

void FontConfigWarmUp::Wait() {
    if (reading_.joinable()) reading_.join();
}

}  // namespace bexaro::hosts::window

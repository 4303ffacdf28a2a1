// The module's one exported function. The module takes the object model from
// the program that loads it, so that both share one window and one application.

#include "platform/hosts/window/WindowModule.h"

#include "platform/hosts/window/WindowHost.h"

extern "C" __attribute__((visibility("default"))) const bexaro::platform::hosts::WindowModule* BexaroWindowModule() {
    static const bexaro::platform::hosts::WindowModule module{&bexaro::platform::hosts::CanOpenWindow,
                                                              &bexaro::platform::hosts::MakeWindowHost};
    return &module;
}

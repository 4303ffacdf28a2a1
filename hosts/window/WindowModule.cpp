// The module's one exported function. The module takes the object model from
// the program that loads it, so that both share one window and one application.

#include "hosts/window/WindowModule.h"

#include "hosts/window/WindowHost.h"

extern "C" __attribute__((visibility("default"))) const bexaro::hosts::window::WindowModule* BexaroWindowModule() {
    static const bexaro::hosts::window::WindowModule module{&bexaro::hosts::window::CanOpenWindow,
                                                            &bexaro::hosts::window::MakeWindowHost};
    return &module;
}

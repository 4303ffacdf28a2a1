// The module's one exported function. The module takes the object model from
// the program that loads it, so that both share one window and one application.

#include "hosts/terminal/TerminalModule.h"

#include "hosts/terminal/TerminalHost.h"

extern "C" __attribute__((visibility("default"))) const bexaro::hosts::terminal::TerminalModule*
BexaroTerminalModule() {
    static const bexaro::hosts::terminal::TerminalModule module{&bexaro::hosts::terminal::CanOpenTerminal,
                                                                &bexaro::hosts::terminal::MakeTerminalHost};
    return &module;
}

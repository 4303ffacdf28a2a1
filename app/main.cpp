// The process start-up: the platform reads the command line, picks the host and
// calls the application's entry function. The pages' expressions are published
// first, for --eval, which needs no page on screen.

#include "app/App.h"
#include "app/ProcessStart.h"
#include "page/FloatExpressions.h"
#include "page/ProgrammerExpressions.h"
#include "platform/Report.h"

#include <new>

int main(int argc, char** argv) {
    bexaro::platform::ProgramName("bexaro");
    try {
        bexaro::PublishProgrammerExpressions();
        bexaro::PublishFloatExpressions();
        return bexaro::StartProcess(argc, argv, &bexaro::Main);
    } catch (const std::bad_alloc&) {
        // Memory ran out outside any event (reading a huge key script, say):
        // one line, not std::terminate's abort.
        bexaro::platform::Report("out of memory");
        return 1;
    }
}

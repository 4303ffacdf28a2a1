#pragma once
// The process start-up: reads the command line, picks the host (a key script,
// expressions, a window or a terminal), and calls the application's entry function.

#include "platform/String.h"

#include <vector>

namespace bexaro {

using EntryFunction = int (*)(const std::vector<platform::String>& arguments);

// Gives the process's exit status: 0, 1 for a failure at run time, 2 for a usage error.
// --eval evaluates with what the pages have published (platform/ExpressionService.h):
// a program whose pages publish no expressions refuses it.
int StartProcess(int argc, char** argv, EntryFunction entry);

}  // namespace bexaro

#pragma once
// The process start-up: reads the command line, picks the host (a key script,
// a window or a terminal), and calls the application's entry function.

#include "app/EvalRunner.h"
#include "platform/String.h"

#include <string_view>

#include <vector>

namespace bexaro {

using EntryFunction = int (*)(const std::vector<platform::String>& arguments);
// What --eval runs (RunEval), handed in like the entry function, as the start-up
// reaches neither the page nor the core.
using EvalFunction = int (*)(std::string_view expression, const EvalSettings& settings);

// Gives the process's exit status: 0, 1 for a failure at run time, 2 for a usage error.
int StartProcess(int argc, char** argv, EntryFunction entry, EvalFunction eval = nullptr);

}  // namespace bexaro

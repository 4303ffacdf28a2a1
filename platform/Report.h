#pragma once
// The one way the program tells its user of a problem: a line on standard
// error, "<program>: <message>". Start-up names the program once; nothing else
// in the platform spells it.

#include <cstdio>
#include <string_view>

namespace bexaro::platform {

void ProgramName(std::string_view name);
std::string_view ProgramName();

// Writes "<program>: <message>" and a line break, without allocating, so that
// it still works when memory has run out.
void Report(std::string_view message, std::FILE* stream = stderr);

}  // namespace bexaro::platform

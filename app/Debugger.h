#pragma once
// Whether a debugger is attached, and a break into it.

namespace bexaro {

// True while a tracer (gdb, lldb, strace...) is attached, as /proc/self/status tells.
bool IsDebuggerPresent();
// Stops in the attached debugger (SIGTRAP); only meaningful when one is attached.
void DebugBreak();

}  // namespace bexaro

#pragma once
// The words a person reads, in the user's language. Tr() both marks a text for
// the message catalogue (xgettext --keyword=Tr) and looks it up in the program's
// text domain; TrNoop() only marks a text that a table holds and a host looks up
// later with Tr(). Until a host turns translation on, and always for the machine
// interfaces (key scripts, traces, --eval), every text comes back unchanged.

namespace bexaro::platform {

const char* Tr(const char* text) noexcept;

constexpr const char* TrNoop(const char* text) noexcept { return text; }

}  // namespace bexaro::platform

#pragma once
// The command line's errors in the program's own words: the option library
// says "--keys: At Most 1 required but received 2"; a user reads "--keys is
// given more than once".

#include <string>
#include <string_view>

namespace bexaro {

// The option library's message, said again plainly; a message of a kind not
// known here comes back as it is.
std::string OptionErrorInOwnWords(std::string_view message);

}  // namespace bexaro

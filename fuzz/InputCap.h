#pragma once
// A target's longest useful input, handed to libFuzzer as -max_len unless the command line gives
// one: past it a longer input reaches no code a shorter one does not, and only costs time, since
// libFuzzer otherwise lets inputs grow to 4 KiB or to its largest seed. Called from
// LLVMFuzzerInitialize, which libFuzzer runs before it reads its flags; the workers that -jobs
// starts get the flag on their command line and keep it. An input file given to run once is read
// only up to the cap too: give a larger -max_len to run a longer one whole.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace bexaro::fuzz {

inline void CapInputLength(int* argc, char*** argv, std::size_t maxLength) {
    for (int i = 1; i < *argc; ++i) {
        if (std::string_view((*argv)[i]).starts_with("-max_len=")) return;
    }
    static std::string option;
    static std::vector<char*> arguments;
    option = "-max_len=" + std::to_string(maxLength);
    arguments.assign(*argv, *argv + *argc);
    arguments.push_back(option.data());
    arguments.push_back(nullptr);
    *argc += 1;
    *argv = arguments.data();
}

}  // namespace bexaro::fuzz

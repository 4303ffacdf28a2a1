#pragma once
// Qt's own command-line options (-style fusion, -platform wayland, -reverse...)
// belong to the window, not to Bexaro: they are taken off the command line
// before Bexaro reads its options, and handed to Qt when a window opens.

#include <optional>
#include <string>
#include <vector>

namespace platform::hosts {

struct SplitArguments {
    // Each starts with the program's name and ends with a null pointer, as
    // argv does; the pointers point into the original argv.
    std::vector<char*> own;
    std::vector<char*> qt;
    // What is wrong, in one line, when a Qt option lacks its value.
    std::optional<std::string> error;

    int OwnCount() const { return static_cast<int>(own.size()) - 1; }
};

// Everything after "--" is Bexaro's.
SplitArguments SplitQtArguments(int argc, char** argv);

// The first argument after the first of `flags` (e.g. "--help"), if any: such
// flags stand alone.
std::optional<std::string> ArgumentAfter(const std::vector<char*>& arguments, const std::vector<std::string>& flags);

}  // namespace platform::hosts

#pragma once
// What CLI11 is not asked to judge on the command line. Qt's own options
// (-style fusion, -platform wayland, -reverse...) belong to the window, not to
// Bexaro: they are taken off before Bexaro reads its options, and handed to Qt
// when a window opens. And --help and --version stand alone.

#include <optional>
#include <string>
#include <vector>

namespace bexaro {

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

// Flags that stand alone (--help, --version): when an argument follows the
// first of `flags` on the command line, the one-line error that says so.
std::optional<std::string> ArgumentAfterError(const std::vector<char*>& arguments,
                                              const std::vector<std::string>& flags);

}  // namespace bexaro

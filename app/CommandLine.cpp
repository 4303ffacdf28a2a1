/*
 * Sorts the command line into two argv-style lists by looking up each argument, without its
 * dashes, in fixed tables of names. SplitQtArguments makes one pass and copies only pointers, so
 * argv must outlive both lists; what no table holds goes to Bexaro's list in its original order.
 * ArgumentAfterError is a separate check over such a null-ended list.
 */
#include "app/CommandLine.h"

#include "platform/Translation.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace bexaro {
namespace {

// The options QApplication and its X11 and Wayland platforms read. Qt takes
// them with one dash or two.
constexpr std::array<std::string_view, 15> optionsWithValue{
    "platform",    "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
    "qwindowicon", "qwindowtitle",       "session",       "style",  "stylesheet",
    "display",     "geometry",           "title",         "icon",   "name"};
// Those that Qt also reads as -option=value; -qmljsdebugger only so.
constexpr std::array<std::string_view, 3> optionsWithJoinedValue{"style", "stylesheet", "qmljsdebugger"};
constexpr std::array<std::string_view, 5> qtFlags{"reverse", "widgetcount", "nograb", "dograb", "sync"};

template <std::size_t N>
bool Contains(const std::array<std::string_view, N>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The option's name without its dashes, or empty for what is not an option.
std::string_view OptionName(std::string_view argument) {
    // A lone "-" gives an empty name, which no table holds, so it goes to Bexaro's list.
    if (argument.size() < 2 || argument[0] != '-') return {};
    argument.remove_prefix(argument[1] == '-' ? 2 : 1);
    return argument;
}

}  // namespace

SplitArguments SplitQtArguments(int argc, char** argv) {
    SplitArguments split;
    split.own.push_back(argv[0]);
    split.qt.push_back(argv[0]);
    for (int i = 1; i < argc; ++i) {
        const std::string_view name = OptionName(argv[i]);
        // The "--" itself is kept too, and the rest follows unexamined: a "-style" after it is not
        // Qt's.
        if (std::string_view(argv[i]) == "--") {
            for (; i < argc; ++i) split.own.push_back(argv[i]);
            break;
        }
        // "--style=fusion" is cut at 5 and moves as one argument; "-platform=xcb" matches no table
        // and goes to Bexaro's list.
        const auto equals = name.find('=');
        if (equals != std::string_view::npos && Contains(optionsWithJoinedValue, name.substr(0, equals))) {
            split.qt.push_back(argv[i]);
        } else if (Contains(qtFlags, name)) {
            split.qt.push_back(argv[i]);
        } else if (Contains(optionsWithValue, name)) {
            if (i + 1 == argc) {
                split.error = platform::Format(platform::Tr("Qt's option %1 needs a value"), {argv[i]});
                break;
            }
            split.qt.push_back(argv[i]);
            // The value is taken whatever it looks like: in "-title -reverse" the second word is
            // the title.
            split.qt.push_back(argv[++i]);
        } else {
            split.own.push_back(argv[i]);
        }
    }
    // Reached after an error too, so OwnCount can subtract this entry in either case.
    split.own.push_back(nullptr);
    split.qt.push_back(nullptr);
    return split;
}

std::optional<std::string> ArgumentAfterError(const std::vector<char*>& arguments,
                                              const std::vector<std::string>& flags) {
    for (std::size_t i = 1; i < arguments.size() && arguments[i]; ++i) {
        // The first flag found decides: "--help --version" reports --version after --help.
        if (std::find(flags.begin(), flags.end(), arguments[i]) == flags.end()) continue;
        if (i + 1 < arguments.size() && arguments[i + 1]) {
            return platform::Format(platform::Tr("unexpected argument '%1' after %2"),
                                    {arguments[i + 1], arguments[i]});
        }
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace bexaro

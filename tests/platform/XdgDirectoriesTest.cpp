// The XDG base directories: a variable is used only when it is an absolute
// path, and $HOME gives the defaults.

#include "platform/XdgDirectories.h"

#include <gtest/gtest.h>

#include <map>

namespace bexaro::platform {
namespace {

TEST(XdgDirectories, TakeAbsoluteVariablesElseDefaultsUnderHome) {
    using Variable = std::optional<std::string>;
    using Directory = std::optional<std::filesystem::path>;
    // An empty optional stands for an unset variable, "" for one that is set but empty; both lead
    // to the default. An empty wanted directory means that none can be given.
    struct Case {
        const char* name;
        Variable stateHome, configHome, home;
        Directory wantState, wantConfig;
    };
    const Case cases[] = {
        {"both set", "/s", "/c", "/home/u", "/s", "/c"},
        {"unset", {}, {}, "/home/u", "/home/u/.local/state", "/home/u/.config"},
        {"empty", "", "", "/home/u", "/home/u/.local/state", "/home/u/.config"},
        {"relative", "state", "./config", "/home/u", "/home/u/.local/state", "/home/u/.config"},
        {"one set", "/s", {}, "/home/u", "/s", "/home/u/.config"},
        {"no home", {}, {}, {}, {}, {}},
        {"relative home", {}, {}, "home/u", {}, {}},
        {"no home needed", "/s", "/c", {}, "/s", "/c"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All three names need an entry even when unset, since at() throws for a missing key;
        // asking for any other variable would therefore fail the test.
        const std::map<std::string_view, Variable> environment = {
            {"XDG_STATE_HOME", c.stateHome}, {"XDG_CONFIG_HOME", c.configHome}, {"HOME", c.home}};
        // The lookup holds environment by reference, so the map is declared first and outlives
        // directories.
        const XdgDirectories directories([&](std::string_view name) { return environment.at(name); });
        EXPECT_EQ(directories.StateHome(), c.wantState);
        EXPECT_EQ(directories.ConfigHome(), c.wantConfig);
    }
}

}  // namespace
}  // namespace bexaro::platform

/*
 * Turns a command line into one run of the program: it splits off Qt's options, parses the rest,
 * installs a host and then calls the entry function, which needs that host in place. A key script
 * gets the ScriptHost; otherwise ChooseInteractiveHost() tries the window and then the terminal,
 * as --ui allows. Bad usage returns 2 and the lack of a usable host returns 1, each with a message
 * on standard error.
 */
#include "platform/hosts/process/ProcessStart.h"

#include "platform/Application.h"
#include "platform/hosts/process/CommandLine.h"
#include "platform/hosts/process/HelpFormatter.h"
#include "platform/hosts/script/ScriptHost.h"
#ifdef BEXARO_HAVE_WINDOW
#include "platform/hosts/process/WindowModuleLoader.h"
#endif
#ifdef BEXARO_HAVE_TERMINAL
#include "platform/hosts/terminal/TerminalHost.h"
#endif

#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>

#ifndef BEXARO_VERSION
// Stands in when the build defines no version; --version then prints "bexaro 0.0.0".
#define BEXARO_VERSION "0.0.0"
#endif

namespace platform::hosts {
namespace {

constexpr int usageError = 2;
constexpr int runtimeError = 1;

struct Options {
    std::string keys;
    bool trace = false;
    std::string ui = "auto";
};

// Hands the status back, so that a caller can report and return in one statement.
int Fail(int status, const std::string& message) {
    std::fprintf(stderr, "bexaro: %s\n", message.c_str());
    return status;
}

// The host the options ask for, or the exit status and message of why none can run.
struct Choice {
    // Null when no host can run; status and error matter only then.
    std::shared_ptr<Host> host;
    int status = 0;
    std::string error;
};

// argc is a reference so that the window host gets the count held in StartProcess(), not a copy
// that ends with this call.
Choice ChooseInteractiveHost(const std::string& ui, [[maybe_unused]] int& argc, [[maybe_unused]] char** argv) {
    std::string windowProblem = "this build has no window";
    std::string terminalProblem = "this build has no terminal UI";
    // A window module that is missing or broken is a fault of the installation,
    // unlike a missing display: the user hears of it even when the terminal UI stands in.
    std::string moduleProblem;
    // With "window" a failure ends at the return below; with "auto" it falls through to the
    // terminal; "terminal" skips this block.
    if (ui == "window" || ui == "auto") {
#ifdef BEXARO_HAVE_WINDOW
        // Without a display there is no point in loading Qt to find that out.
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
            windowProblem = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        } else if (const WindowModule* window = LoadWindowModule(windowProblem); !window) {
            // Only this branch sets moduleProblem, so a missing display or a window that cannot
            // open leads to the terminal without a warning.
            moduleProblem = windowProblem;
        } else if (window->canOpenWindow(windowProblem)) {
            return {window->makeWindowHost(argc, argv), 0, {}};
        }
#endif
        if (ui == "window") return {nullptr, runtimeError, "cannot open a window: " + windowProblem};
    }
#ifdef BEXARO_HAVE_TERMINAL
    if (CanOpenTerminal(terminalProblem)) {
        if (!moduleProblem.empty()) {
            std::fprintf(stderr, "bexaro: no window: %s; using the terminal UI\n", moduleProblem.c_str());
        }
        return {MakeTerminalHost(), 0, {}};
    }
#endif
    if (ui == "terminal") return {nullptr, runtimeError, "cannot start the terminal UI: " + terminalProblem};
    // Reached only with "auto": a module problem is named here, since the general message below
    // would blame the display.
    if (!moduleProblem.empty()) {
        return {nullptr, runtimeError, "no window (" + moduleProblem + ") and no terminal to run in"};
    }
    return {nullptr, runtimeError,
            "no display and no terminal to run in; run a key script instead: bexaro --keys \"1 2 + 3 =\" (see --help)"};
}

}  // namespace

int StartProcess(int argc, char** argv, EntryFunction entry) {
    // Qt's options go to the window; everything else is Bexaro's.
    SplitArguments split = SplitQtArguments(argc, argv);
    if (split.error) return Fail(usageError, *split.error);
    // Qt keeps a reference to the count for as long as its application lives.
    int qtArgumentCount = static_cast<int>(split.qt.size()) - 1;

    CLI::App cli{"A programmer's calculator: in its window where a display is reachable, else in the terminal, "
                 "or without either from a key script.",
                 "bexaro"};
    cli.formatter(std::make_shared<HelpFormatter>(
        std::vector<std::string>{"[OPTION]... [QT-OPTION]...", "--keys TOKENS [--trace] [OPTION]..."}));
    cli.set_help_flag("-h,--help", "Show this help and exit");
    Options options;
    // The option is kept because --trace needs it, --ui excludes it, and the choice of host below
    // asks whether it was given.
    auto* keys = cli.add_option("--keys", options.keys,
                                "Run without a window: press the keys of TOKENS and print the display "
                                "(- reads the tokens from standard input)")
                     ->type_name("TOKENS");
    // Without --keys this flag is a parse error, and so ends with status 2.
    cli.add_flag("--trace", options.trace, "With --keys: print the state after every token as JSON lines")->needs(keys);
    cli.add_option("--ui", options.ui, "Where to run: window, terminal or auto (the window where a display is reachable)")
        ->type_name("WHERE")
        ->check(CLI::IsMember({"auto", "window", "terminal"}))
        ->excludes(keys);
    cli.set_version_flag("--version", std::string("bexaro ") + BEXARO_VERSION + "\nLicence: MIT",
                         "Show the version and licence and exit");
    cli.footer(
        "Key tokens: 0-9, A-F (or a-f), + - * /, =, clear, dec, hex, bin, and share\n"
        "(a share request). Qt's own options, such as -style NAME, go to the window.\n"
        "\n"
        "Examples:\n"
        "  bexaro                            open the window, or else the terminal UI\n"
        "  bexaro --ui terminal              use the terminal UI\n"
        "  bexaro --keys \"1 2 + 3 =\"         print 15\n"
        "  echo \"7 / 2 =\" | bexaro --keys -  read the keys from standard input: print 3\n"
        "\n"
        "See bexaro(1) for every key token and the keyboard.");

    // Runs before cli.parse(), so a problem found here ends the run before any help or version
    // text is printed.
    if (auto error = ArgumentAfterError(split.own, {"-h", "--help", "--version"})) return Fail(usageError, *error);
    // CLI11 reports help and version as exceptions derived from ParseError, so their handlers must
    // come first; otherwise --help would end as a usage error.
    try {
        cli.parse(split.OwnCount(), split.own.data());
    } catch (const CLI::CallForHelp& help) {
        return cli.exit(help);
    } catch (const CLI::CallForVersion& version) {
        return cli.exit(version);
    } catch (const CLI::ParseError& error) {
        return Fail(usageError, error.what());
    }

    std::string scriptText;
    if (*keys) {
        if (options.keys == "-") {
            // Reads to the end of input before any key is pressed. This iterator skips no
            // whitespace, so the gaps between tokens reach ParseKeyScript().
            scriptText.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
        } else {
            scriptText = std::move(options.keys);
        }
        KeyScript script = ParseKeyScript(scriptText);
        // The whole script is parsed before the host is set, so an unknown token at its end still
        // stops the run before the first key.
        if (script.unknownToken) return Fail(usageError, "unknown key token '" + *script.unknownToken + "' (see --help)");
        SetHost(std::make_shared<ScriptHost>(std::move(script), options.trace));
    } else {
        Choice choice = ChooseInteractiveHost(options.ui, qtArgumentCount, split.qt.data());
        if (!choice.host) return Fail(choice.status, choice.error);
        SetHost(std::move(choice.host));
    }

    std::vector<String> arguments;
    // The entry function gets all of argv, program name and Qt's options included, not one half of
    // the split.
    for (int i = 0; i < argc; ++i) arguments.push_back(FromUtf8(argv[i]));
    const int entryStatus = entry(arguments);
    SetHost(nullptr);
    // A failing entry wins: 3 is returned whatever ExitStatus() says, while 0 lets an ExitStatus()
    // of 1 through.
    return entryStatus != 0 ? entryStatus : ExitStatus();
}

}  // namespace platform::hosts

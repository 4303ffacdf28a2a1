#include "platform/hosts/process/ProcessStart.h"

#include "platform/Application.h"
#include "platform/Report.h"
#include "platform/hosts/script/ScriptHost.h"
#ifdef BEXARO_HAVE_WINDOW
#include "platform/hosts/process/WindowModuleLoader.h"
#endif
#ifdef BEXARO_HAVE_TERMINAL
#include "platform/hosts/terminal/TerminalHost.h"
#endif

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <memory>
#include <string>

#ifndef BEXARO_VERSION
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
    std::string page = "basic";
};

int Fail(int status, const std::string& message) {
    Report(message);
    return status;
}

// Help and version text are output like any other: a write that fails is said.
int WriteOrFail(const std::string& text) {
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
        return Fail(runtimeError, std::string("cannot write output: ") + (errno ? std::strerror(errno) : "write failed"));
    }
    return 0;
}

// The host the options ask for, or the exit status and message of why none can run.
struct Choice {
    std::shared_ptr<Host> host;
    int status = 0;
    std::string error;
};

Choice ChooseInteractiveHost(const std::string& ui, [[maybe_unused]] int& argc, [[maybe_unused]] char** argv) {
    std::string windowProblem = "this build has no window";
    std::string terminalProblem = "this build has no terminal UI";
    if (ui == "window" || ui == "auto") {
#ifdef BEXARO_HAVE_WINDOW
        // Without a display there is no point in loading Qt to find that out.
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
            windowProblem = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        } else if (const WindowModule* window = LoadWindowModule(windowProblem);
                   window && window->canOpenWindow(windowProblem)) {
            return {window->makeWindowHost(argc, argv), 0, {}};
        }
#endif
        if (ui == "window") return {nullptr, runtimeError, "cannot open a window: " + windowProblem};
    }
#ifdef BEXARO_HAVE_TERMINAL
    if (CanOpenTerminal(terminalProblem)) return {MakeTerminalHost(), 0, {}};
#endif
    if (ui == "terminal") return {nullptr, runtimeError, "cannot start the terminal UI: " + terminalProblem};
    return {nullptr, runtimeError,
            "no display and no terminal to run in; run a key script instead: bexaro --keys \"1 2 + 3 =\" (see --help)"};
}

}  // namespace

int StartProcess(int argc, char** argv, EntryFunction entry) {
    CLI::App cli{"Bexaro: a programmer's calculator for 32-bit signed integers.", "bexaro"};
    Options options;
    auto* keys = cli.add_option("--keys", options.keys,
                                "Run without a window: press the keys of TOKENS and print the display "
                                "(- reads the tokens from standard input)")
                     ->type_name("TOKENS");
    cli.add_flag("--trace", options.trace, "With --keys: print the state after every token as JSON lines")->needs(keys);
    cli.add_option("--ui", options.ui, "Where to run: window, terminal or auto (the window where a display is reachable)")
        ->check(CLI::IsMember({"auto", "window", "terminal"}))
        ->excludes(keys);
    cli.add_option("--page", options.page, "The page to start on: basic (the default) or programmer")
        ->check(CLI::IsMember({"basic", "programmer"}));
    cli.set_version_flag("--version", std::string("bexaro ") + BEXARO_VERSION);
    cli.footer(
        "Key tokens: 0-9, A-F (or a-f), + - * /, =, clear, dec, hex, bin, and share (a share request);\n"
        "basic and programmer switch pages. The programmer page adds oct, back, ce, mod, and, or, xor,\n"
        "nand, nor, shl, shr, sar, rol, ror, not, neg, rcl, rcr, bit0-bit63, w8 w16 w32 w64, signed,\n"
        "unsigned, paste:TEXT and recall:N.\n"
        "Example: bexaro --keys \"1 2 + 3 =\" prints 15.");

    // "--keys=" names an empty script, as "--keys ''" does.
    std::vector<std::string> commandLine(argv + 1, argv + argc);
    for (std::size_t i = 0; i < commandLine.size(); ++i) {
        if (commandLine[i] == "--keys=") {
            commandLine[i] = "--keys";
            commandLine.insert(commandLine.begin() + static_cast<std::ptrdiff_t>(i) + 1, std::string());
        }
    }
    std::reverse(commandLine.begin(), commandLine.end());  // CLI11 takes them last first
    try {
        cli.parse(commandLine);
    } catch (const CLI::CallForHelp&) {
        return WriteOrFail(cli.help());
    } catch (const CLI::CallForVersion&) {
        return WriteOrFail(cli.version() + "\n");
    } catch (const CLI::ExtrasError&) {
        // CLI11 lists the extras last first; name the first one as written.
        std::vector<std::string> extras = cli.remaining();
        return Fail(usageError, "unexpected argument '" + (extras.empty() ? std::string() : extras.front()) +
                                    "' (see --help)");
    } catch (const CLI::ParseError& error) {
        return Fail(usageError, error.what());
    }

    const ScriptPage startPage = options.page == "programmer" ? ScriptPage::Programmer : ScriptPage::Basic;
    std::shared_ptr<ScriptHost> scriptHost;
    if (*keys) {
        std::unique_ptr<TokenSource> tokens;
        if (options.keys == "-") {
            tokens = TokensOfStream(0);
        } else {
            // A script given whole is checked whole: a bad one prints nothing.
            if (const auto problem = CheckScript(options.keys, startPage)) return Fail(usageError, *problem);
            tokens = TokensOfText(options.keys);
        }
        scriptHost = std::make_shared<ScriptHost>(std::move(tokens), startPage, options.trace);
        SetHost(scriptHost);
    } else {
        Choice choice = ChooseInteractiveHost(options.ui, argc, argv);
        if (!choice.host) return Fail(choice.status, choice.error);
        SetHost(std::move(choice.host));
        SetStartPage(startPage == ScriptPage::Programmer ? u"programmer" : u"");
    }

    std::vector<String> arguments;
    for (int i = 0; i < argc; ++i) arguments.push_back(FromUtf8(argv[i]));
    const int entryStatus = entry(arguments);
    SetHost(nullptr);
    if (entryStatus != 0) return entryStatus;
    if (scriptHost && scriptHost->Status() != 0) return scriptHost->Status();
    return ExitStatus();
}

}  // namespace platform::hosts

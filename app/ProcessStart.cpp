#include "app/ProcessStart.h"

#include "app/CommandLine.h"
#include "app/HelpFormatter.h"
#include "app/HostModules.h"
#include "app/OptionErrors.h"
#include "hosts/eval/EvalRunner.h"
#include "hosts/script/ScriptHost.h"
#include "hosts/script/TokenListing.h"
#include "platform/Application.h"
#include "platform/DigitGrouping.h"
#include "platform/ExpressionService.h"
#include "platform/Report.h"
#include "platform/Translation.h"
#include "platform/XdgDirectories.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

namespace bexaro {

using namespace platform;
using namespace hosts::script;
namespace {

// The radix a --base choice names; the option has already refused any other word.
unsigned RadixOfBase(std::string_view base) {
    if (base == "hex") return 16;
    if (base == "oct") return 8;
    if (base == "bin") return 2;
    return 10;
}

constexpr int usageError = 2;
constexpr int runtimeError = 1;

struct Options {
    std::string keys;
    bool trace = false;
    std::string ui = "auto";
    std::string page;
    std::string eval;
    unsigned word = 32;
    bool isUnsigned = false;
    std::string base = "dec";
    std::string floatFormat;
    std::string rounding;
    bool json = false;
    bool fresh = false;
};

int Fail(int status, const std::string& message) {
    Report(message);
    return status;
}

// Help and version text are output like any other: a write that fails is said.
int WriteOrFail(const std::string& text) {
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
        return Fail(runtimeError,
                    Format(Tr("cannot write output: %1"), {errno ? std::strerror(errno) : Tr("write failed")}));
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
    std::string windowProblem = Tr("this build has no window");
    std::string terminalProblem = Tr("this build has no terminal UI");
    // A window module that is missing or broken is a fault of the installation,
    // unlike a missing display: the user hears of it even when the terminal UI stands in.
    std::string moduleProblem;
    if (ui == "window" || ui == "auto") {
#ifdef BEXARO_HAVE_WINDOW
        // Without a display there is no point in loading Qt to find that out.
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
            windowProblem = Tr("no display (neither DISPLAY nor WAYLAND_DISPLAY is set)");
        } else if (const hosts::window::WindowModule* window = LoadWindowModule(windowProblem); !window) {
            moduleProblem = windowProblem;
        } else if (window->canOpenWindow(windowProblem)) {
            return {window->makeWindowHost(argc, argv), 0, {}};
        }
#endif
        // TRANSLATORS: %1 says why, e.g. "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)".
        if (ui == "window") return {nullptr, runtimeError, Format(Tr("cannot open a window: %1"), {windowProblem})};
    }
#ifdef BEXARO_HAVE_TERMINAL
    if (const hosts::terminal::TerminalModule* terminal = LoadTerminalModule(terminalProblem); !terminal) {
        // A broken installation is said whatever else could run.
        return {nullptr, runtimeError, Format(Tr("cannot start the terminal UI: %1"), {terminalProblem})};
    } else if (terminal->canOpenTerminal(terminalProblem)) {
        if (!moduleProblem.empty()) {
            // TRANSLATORS: %1 says what is wrong with the window's module (a file name and a reason).
            Report(Format(Tr("no window: %1; using the terminal UI"), {moduleProblem}));
        }
        return {terminal->makeTerminalHost(), 0, {}};
    }
#endif
    if (ui == "terminal") {
        return {nullptr, runtimeError, Format(Tr("cannot start the terminal UI: %1"), {terminalProblem})};
    }
    if (!moduleProblem.empty()) {
        return {nullptr, runtimeError, Format(Tr("no window (%1) and no terminal to run in"), {moduleProblem})};
    }
    // TRANSLATORS: keep the command bexaro --keys "1 2 + 3 =" and --help as they are.
    return {nullptr, runtimeError,
            Tr("no display and no terminal to run in; run a key script instead: bexaro --keys \"1 2 + 3 =\" (see "
               "--help)")};
}

// What a person sets up survives the run, in the XDG directories; a script's
// run neither reads nor writes any of it.
void KeepDataInFiles() {
    const XdgDirectories directories;
    const auto state = directories.StateHome();
    const auto config = directories.ConfigHome();
    if (!state || !config) {
        Report(Tr("warning: no home directory (HOME is not an absolute path): nothing is saved"));
        return;
    }
    SetApplicationDataDirectories(*state / "bexaro", *config / "bexaro");
}

// The catalogues are found from the program's own place, as its host modules
// are: an uninstalled build tree runs translated too.
std::filesystem::path LocaleDirectoryOfProgram() {
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return LocaleDirectory(program.parent_path(), BEXARO_LOCALE_DIR_FROM_BIN);
}

// A person reads what follows: the help, the version, a window or the terminal UI.
void TranslateForTheUser() {
    if (const auto directory = LocaleDirectoryOfProgram(); !directory.empty()) EnableTranslation(directory);
}

}  // namespace

int StartProcess(int argc, char** argv, EntryFunction entry) {
    // Only the texts a person reads are looked up: the output of --keys and
    // --eval never passes through the catalogue, and a run of theirs that
    // says nothing in words never reads the locale or the catalogue at all.
    EnableTranslationOnFirstUse(&LocaleDirectoryOfProgram);
    // Qt's options go to the window; everything else is Bexaro's.
    SplitArguments split = SplitQtArguments(argc, argv);
    if (split.error) return Fail(usageError, *split.error);
    // Qt keeps a reference to the count for as long as its application lives.
    int qtArgumentCount = static_cast<int>(split.qt.size()) - 1;

    // The descriptions are the catalogue's texts, looked up as the help is written.
    CLI::App cli{TrNoop("A programmer's calculator: in its window where a display is reachable, else in the terminal, "
                        "or without either from a key script."),
                 "bexaro"};
    cli.formatter(std::make_shared<HelpFormatter>(
        std::vector<std::string>{"[OPTION]... [QT-OPTION]...", "--keys TOKENS [--trace] [OPTION]...",
                                 "--eval EXPR [--word N] [--unsigned] [--base BASE] [--json]",
                                 "--eval EXPR --float FMT [--rounding MODE] [--json]"}));
    cli.set_help_flag("-h,--help", TrNoop("Show this help and exit"));
    Options options;
    OptionMessages messages;
    auto* keys = cli.add_option("--keys", options.keys,
                                TrNoop("Run without a window: press the keys of TOKENS and print the display "
                                       "(- reads the tokens from standard input)"))
                     ->type_name("TOKENS");
    cli.add_flag("--trace", options.trace, TrNoop("With --keys: print the state after every token as JSON lines"))
        ->needs(keys);
    auto* ui =
        cli.add_option("--ui", options.ui,
                       // TRANSLATORS: window, terminal and auto are the option's values: keep them.
                       TrNoop("Where to run: window, terminal or auto (the window where a display is reachable)"))
            ->type_name("WHERE")
            ->transform(messages.OneOf("--ui", {"auto", "window", "terminal"}))
            ->excludes(keys);
    auto* fresh = cli.add_flag("--fresh", options.fresh,
                               TrNoop("Start as if for the first time: no saved state or settings are read or written"))
                      ->excludes(keys);
    auto* page = cli.add_option("--page", options.page,
                                // TRANSLATORS: basic, programmer and float are the option's values: keep them.
                                TrNoop("The page to start on: basic, programmer or float (by default the one on screen "
                                       "when bexaro last ended; basic with --keys)"))
                     ->type_name("PAGE")
                     ->transform(messages.OneOf("--page", {"basic", "programmer", "float"}));
    auto* evalOption = cli.add_option("--eval", options.eval,
                                      TrNoop("Evaluate the expression EXPR as the programmer page would and print the "
                                             "result (- reads one expression per line from standard input)"))
                           ->type_name("EXPR")
                           ->excludes(keys)
                           ->excludes(ui)
                           ->excludes(page)
                           ->excludes(fresh);
    cli.add_option("--word", options.word, TrNoop("With --eval: the word size, 1 to 64 bits (32 by default)"))
        ->type_name("N")
        ->transform(OptionMessages::WholeNumberIn("--word", 1, 64))
        ->needs(evalOption);
    cli.add_flag("--unsigned", options.isUnsigned, TrNoop("With --eval: read words as unsigned"))->needs(evalOption);
    cli.add_option("--base", options.base,
                   // TRANSLATORS: hex, dec, oct and bin are the option's values: keep them.
                   TrNoop("With --eval: the base of numbers and results: hex, dec, oct or bin"))
        ->type_name("BASE")
        ->transform(messages.OneOf("--base", {"hex", "dec", "oct", "bin"}))
        ->needs(evalOption);
    // Which tokens name a format or a mode is the float page's to say: the session checks them.
    auto* floatFormat =
        cli.add_option("--float", options.floatFormat,
                       // TRANSLATORS: f16, bf16, f32, f64, e5m2, e4m3 and eNmM are the option's values: keep them.
                       TrNoop("With --eval: evaluate as the float page would, in the format FMT: f16, bf16, f32, "
                              "f64, e5m2, e4m3 or eNmM"))
            ->type_name("FMT")
            ->needs(evalOption)
            ->excludes("--word")
            ->excludes("--unsigned")
            ->excludes("--base")
            ->excludes(keys);
    auto* rounding = cli.add_option("--rounding", options.rounding,
                                    // TRANSLATORS: rne, rna, rtz, rup and rdn are the option's values: keep them.
                                    TrNoop("With --float: the rounding mode: rne (the default), rna, rtz, rup or rdn"))
                         ->type_name("MODE")
                         ->needs(floatFormat);
    cli.add_flag("--json", options.json, TrNoop("With --eval: print one JSON object per expression"))
        ->needs(evalOption);
    // The version's text is composed when asked for, with its words in the user's language.
    cli.set_version_flag("--version", std::string(), TrNoop("Show the version and licence and exit"));
    const auto footer = [](const std::string& tokens) {
        // The commands stay as typed; what each does is said in the user's language.
        const auto example = [](std::string_view command, const std::string& what) {
            std::string line = "  " + std::string(command);
            line += line.size() < 36 ? std::string(36 - line.size(), ' ') : "\n" + std::string(36, ' ');
            return line + what + "\n";
        };
        return std::string(Tr("Key tokens, as each page declares them (a-f work as A-F too; share is a\n"
                              "share request, and a page's name shows that page):\n")) +
               tokens + Tr("Qt's own options, such as -style NAME, go to the window.\n") + "\n" + Tr("Examples:\n") +
               example("bexaro", Tr("open the window, or else the terminal UI")) +
               example("bexaro --ui terminal", Tr("use the terminal UI")) +
               // TRANSLATORS: %1 is the number the example prints.
               example("bexaro --keys \"1 2 + 3 =\"", Format(Tr("print %1"), {"15"})) +
               example("echo \"7 / 2 =\" | bexaro --keys -",
                       Format(Tr("read the keys from standard input: print %1"), {"3"})) +
               example("bexaro --page programmer --keys \"w8 hex 8 1 rol 1 =\"", Format(Tr("print %1"), {"3"})) +
               example("bexaro --eval \"(0x1F << 3) | 7\"", Format(Tr("print %1"), {"255"})) +
               example("bexaro --eval - --word 8 --base hex --json", Tr("evaluate each line of standard input")) +
               example("bexaro --eval \"0.1 + 0.2\" --float f64", Format(Tr("print %1"), {"0.30000000000000004"})) +
               "\n" + Tr("See bexaro(1) for every key token and the keyboard.");
    };

    if (auto error = ArgumentAfterError(split.own, {"-h", "--help", "--version"})) return Fail(usageError, *error);
    // "--keys=" names an empty script, as "--keys ''" does, and "--eval=" an empty expression.
    std::vector<std::string> commandLine(split.own.begin() + 1, split.own.end() - 1);
    for (std::size_t i = 0; i < commandLine.size(); ++i) {
        if (commandLine[i] == "--keys=" || commandLine[i] == "--eval=") {
            commandLine[i].pop_back();
            commandLine.insert(commandLine.begin() + static_cast<std::ptrdiff_t>(i) + 1, std::string());
        }
    }
    const std::string lastArgument = commandLine.empty() ? std::string() : commandLine.back();
    std::reverse(commandLine.begin(), commandLine.end());  // CLI11 takes them last first
    try {
        cli.parse(commandLine);
    } catch (const CLI::CallForHelp&) {
        TranslateForTheUser();
        // The tokens come from the pages themselves: the application runs
        // with a host that reads each page's declarations and presses nothing.
        const auto listing = std::make_shared<TokenListingHost>();
        SetHost(listing);
        entry({FromUtf8(argv[0])});
        SetHost(nullptr);
        cli.footer(footer(listing->Text()));
        return WriteOrFail(cli.help());
    } catch (const CLI::CallForVersion&) {
        TranslateForTheUser();
        return WriteOrFail(std::string("bexaro ") + BEXARO_VERSION + "\n" + Tr("Licence: MIT") + "\n");
    } catch (const CLI::ExtrasError&) {
        // CLI11 lists the extras last first; name the first one as written.
        std::vector<std::string> extras = cli.remaining();
        return Fail(usageError, Format(Tr("unexpected argument '%1' (see --help)"),
                                       {extras.empty() ? std::string() : extras.front()}));
    } catch (const OptionError& error) {
        return Fail(usageError, error.what());
    } catch (const CLI::ParseError& error) {
        return Fail(usageError, messages.ErrorMessage(error, cli, lastArgument));
    }

    // Expressions need no page on screen: their host evaluates them with what the pages publish.
    if (*evalOption) {
        const auto session = OpenExpressionSession(
            {options.word, options.isUnsigned, RadixOfBase(options.base), options.floatFormat, options.rounding});
        if (!session) return Fail(usageError, Tr("this program evaluates no expressions"));
        // A token the float page does not know is answered with its fresh page's.
        const ExpressionSettings taken = session->Settings();
        if (*floatFormat && (options.floatFormat.empty() || taken.floatFormat != options.floatFormat)) {
            return Fail(usageError, Format(Tr("%1 takes %2, not '%3'"),
                                           {"--float",
                                            Format(Tr("%1 or %2"), {"f16, bf16, f32, f64, e5m2, e4m3",
                                                                    "eNmM (2 <= N <= 11, 1 <= M <= 52)"}),
                                            options.floatFormat}));
        }
        if (*rounding && taken.rounding != options.rounding) {
            return Fail(usageError, Format(Tr("%1 takes %2, not '%3'"),
                                           {"--rounding", Format(Tr("%1 or %2"), {"rne, rna, rtz, rup", "rdn"}),
                                            options.rounding}));
        }
        hosts::eval::EvalOutput output;
        output.json = options.json;
        return hosts::eval::RunEval(*session, options.eval, output);
    }

    std::shared_ptr<ScriptHost> scriptHost;
    if (*keys) {
        const bool streamed = options.keys == "-";
        scriptHost = std::make_shared<ScriptHost>(
            streamed ? TokensOfStream(0) : TokensOfText(options.keys),
            streamed ? std::nullopt : std::optional<std::string_view>(options.keys), options.trace);
        SetHost(scriptHost);
    } else {
        TranslateForTheUser();
        Choice choice = ChooseInteractiveHost(options.ui, qtArgumentCount, split.qt.data());
        if (!choice.host) return Fail(choice.status, choice.error);
        SetHost(std::move(choice.host));
        if (!options.fresh) KeepDataInFiles();
    }
    // A page asked for is where the run starts; else the application picks,
    // the one saved or the first.
    SetStartPage(FromUtf8(options.page));

    std::vector<String> arguments;
    for (int i = 0; i < argc; ++i) arguments.push_back(FromUtf8(argv[i]));
    const int entryStatus = entry(arguments);
    SetHost(nullptr);
    if (entryStatus != 0) return entryStatus;
    if (scriptHost && scriptHost->Status() != 0) return scriptHost->Status();
    return ExitStatus();
}

}  // namespace bexaro

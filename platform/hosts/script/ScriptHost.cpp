/*
 * Run looks up the page's buttons once, by token index, then walks the script in order. Each click
 * or share request goes through Application::Dispatch, and the output lines are built from what
 * the page shows afterwards. A false Dispatch ends the run at once, without the closing display
 * line.
 */
#include "platform/hosts/script/ScriptHost.h"

#include "platform/Application.h"
#include "platform/Share.h"
#include "platform/hosts/PageKeys.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace platform::hosts {
namespace {

nlohmann::json PackageJson(const DataPackage& package) {
    nlohmann::json json{{"title", ToUtf8(package.Properties().Title)},
                        {"description", ToUtf8(package.Properties().Description)}};
    // A package without text gives null, which a reader can tell apart from an empty string.
    json["text"] = package.Text() ? nlohmann::json(ToUtf8(*package.Text())) : nlohmann::json(nullptr);
    return json;
}

void WriteLine(std::FILE* out, const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), out);
    std::fputc('\n', out);
}

}  // namespace

ScriptHost::ScriptHost(KeyScript script, bool trace, std::FILE* out, std::FILE* err)
    : script_(std::move(script)), trace_(trace), out_(out), err_(err) {}

void ScriptHost::Run(Application& application) {
    const PageKeys keys = PageKeys::ForCurrentWindow();
    const auto& known = KnownTokens();
    // Runs parallel to KnownTokens(), so a script token's action indexes it directly. The share
    // slot stays null because no button belongs to it.
    std::vector<std::shared_ptr<Button>> buttons(known.size());
    for (std::size_t i = 0; i < known.size(); ++i) {
        if (known[i] == shareToken) continue;
        buttons[i] = keys.Find(FromUtf8(known[i]));
    }

    // Reads the page anew on each call, so a line shows the state at that moment: call it after
    // the dispatch whose effect it reports.
    const auto state = [&](std::string_view token) {
        return nlohmann::json{{"key", token},
                              {"display", ToUtf8(keys.Display()->Text())},
                              {"base", ToUtf8(keys.BaseLabel()->Text())},
                              {"enabled", keys.EnabledDigits()}};
    };

    // The empty key marks the state before any token has run.
    if (trace_) WriteLine(out_, state("").dump());
    for (const ScriptToken& token : script_.tokens) {
        if (known[token.action] == shareToken) {
            std::shared_ptr<DataPackage> package;
            if (!application.Dispatch([&] { package = DataTransferManager::GetForCurrentView()->RequestData(); })) return;
            if (trace_) {
                auto line = state(token.text);
                line["shared"] = PackageJson(*package);
                WriteLine(out_, line.dump());
            } else {
                WriteLine(out_, PackageJson(*package).dump());
            }
            continue;
        }
        const auto& button = buttons[token.action];
        // Checked only when the script reaches the token, so the keys before it have already been
        // pressed and, with trace on, reported.
        if (!button) {
            std::fprintf(err_, "bexaro: the page has no key for '%.*s'\n", static_cast<int>(token.text.size()),
                         token.text.data());
            return;
        }
        bool clicked = false;
        if (!application.Dispatch([&] { clicked = button->Invoke(); })) return;
        if (trace_) {
            auto line = state(token.text);
            // "ignored" appears only on lines whose click did not take effect; its absence means
            // the click went through.
            if (!clicked) line["ignored"] = true;
            WriteLine(out_, line.dump());
        } else if (!clicked) {
            std::fprintf(err_, "bexaro: key '%.*s' ignored: it is disabled\n", static_cast<int>(token.text.size()),
                         token.text.data());
        }
    }
    // With trace on, the last line already carries the display.
    if (!trace_) WriteLine(out_, ToUtf8(keys.Display()->Text()));
    std::fflush(out_);
}

}  // namespace platform::hosts

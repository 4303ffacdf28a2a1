#include "hosts/script/ScriptHost.h"

#include "hosts/script/ScriptOutput.h"
#include "platform/Application.h"
#include "platform/ListView.h"
#include "platform/PageAutomation.h"
#include "platform/Report.h"
#include "platform/Share.h"
#include "platform/ToggleButton.h"

#include <nlohmann/json.hpp>

#include <array>
#include <optional>

namespace bexaro::hosts::script {

using namespace platform;
namespace {

nlohmann::json PackageJson(const DataPackage& package) {
    nlohmann::json json{{"title", ToUtf8(package.Properties().Title)},
                        {"description", ToUtf8(package.Properties().Description)}};
    json["text"] = package.Text() ? nlohmann::json(ToUtf8(*package.Text())) : nlohmann::json(nullptr);
    return json;
}

bool IsChecked(const PageAutomation& keys, std::u16string_view id) {
    const auto toggle = TryAs<ToggleButton>(keys.FindElement(id));
    return toggle && toggle->IsChecked();
}

std::string ContentOf(const PageAutomation& keys, std::u16string_view id) {
    const auto button = TryAs<Button>(keys.FindElement(id));
    return button ? ToUtf8(button->Content()) : std::string();
}

std::string TextOf(const std::shared_ptr<TextBlock>& text) { return text ? ToUtf8(text->Text()) : std::string(); }

// The page on screen as the trace shows it. The basic page's lines keep the
// fields they always had; the programmer page's add its word, flags and bases.
nlohmann::json State(const PageAutomation& keys, ScriptPage page, std::string_view token) {
    if (page == ScriptPage::Basic) {
        return nlohmann::json{{"key", token},
                              {"display", TextOf(keys.Display())},
                              {"base", TextOf(keys.BaseLabel())},
                              {"enabled", keys.EnabledDigits()}};
    }
    static constexpr std::array<std::u16string_view, 4> bases{u"hex", u"dec", u"oct", u"bin"};
    static constexpr std::array<std::pair<std::u16string_view, int>, 4> words{
        {{u"w8", 8}, {u"w16", 16}, {u"w32", 32}, {u"w64", 64}}};
    std::string base;
    for (const auto id : bases) {
        if (IsChecked(keys, id)) base = ToUtf8(id);
    }
    int word = 0;
    for (const auto& [id, bits] : words) {
        if (IsChecked(keys, id)) word = bits;
    }
    return nlohmann::json{{"key", token},
                          {"page", PageName(page)},
                          {"display", TextOf(keys.Display())},
                          {"expression", TextOf(TryAs<TextBlock>(keys.FindElement(u"expression")))},
                          {"base", base},
                          {"word", word},
                          {"signed", IsChecked(keys, u"signed")},
                          {"hex", ContentOf(keys, u"hex")},
                          {"dec", ContentOf(keys, u"dec")},
                          {"oct", ContentOf(keys, u"oct")},
                          {"bin", ContentOf(keys, u"bin")},
                          {"carry", IsChecked(keys, u"carry")},
                          {"overflow", IsChecked(keys, u"overflow")},
                          {"enabled", keys.EnabledDigits()}};
}

// One run of a script: the page on screen, its keys, and what the current
// token did.
class ScriptRun {
public:
    ScriptRun(Application& application, ScriptPage page, bool trace, ScriptOutput& output, std::FILE* err)
        : application_(application), page_(page), trace_(trace), output_(output), err_(err) {}

    // False when the run must stop.
    bool Start() {
        if (!Show(page_)) return false;
        return !trace_ || output_.WriteLine(State(Keys(), page_, "").dump());
    }

    // Runs one token that is known on the page on screen; false when the run must stop.
    bool Run(const ScriptToken& token, const TokenMeaning& meaning) {
        recorded_.reset();
        switch (meaning.kind) {
        case TokenKind::Share: return Share(token);
        case TokenKind::SwitchPage:
            if (!Show(meaning.page)) return false;
            return Report(token, PressOutcome::Pressed, {});
        case TokenKind::Key: return PressKey(token);
        case TokenKind::Paste: {
            String reason;
            const auto text = FromUtf8(token.text.substr(std::string_view("paste:").size()));
            return Report(token, Keys().Paste(application_, text, &reason), reason);
        }
        case TokenKind::Recall: {
            const auto history = TryAs<ListView>(Keys().FindElement(u"history"));
            bool clicked = false;
            if (history && !application_.Dispatch([&] { clicked = history->ClickItem(meaning.number - 1); }))
                return false;
            return Report(token, clicked ? PressOutcome::Pressed : PressOutcome::Refused,
                          u"there is no such entry in the history");
        }
        }
        return false;
    }

    bool Finish() { return trace_ || output_.WriteLine(TextOf(Keys().Display())); }

    ScriptPage Page() const { return page_; }

private:
    const PageAutomation& Keys() const { return *keys_[static_cast<std::size_t>(page_)]; }

    bool Show(ScriptPage page) {
        page_ = page;
        const String name = FromUtf8(PageName(page));
        auto& keys = keys_[static_cast<std::size_t>(page)];
        if (!application_.Dispatch([&] {
                application_.ShowPage(name);
                if (!keys) keys.emplace(PageAutomation::ForCurrentWindow());
            })) {
            return false;
        }
        if (const auto history = TryAs<ListView>(keys->FindElement(u"history"));
            history && !historyWatch_[static_cast<std::size_t>(page)]) {
            historyWatch_[static_cast<std::size_t>(page)] = history->SubscribePropertyChanged(
                [this, history = history.get()](FrameworkElement&, Property property) {
                    if (property == Property::Items && !history->Items().empty()) recorded_ = history->Items().front();
                });
        }
        return true;
    }

    bool PressKey(const ScriptToken& token) {
        const auto key = Keys().Find(FromUtf8(token.text));
        if (!key) {
            platform::Report(
                "the " + std::string(PageName(page_)) + " page has no key for " + QuoteToken(token.text, token.size),
                err_);
            return false;
        }
        String reason;
        const PressOutcome outcome = Keys().Press(application_, *key, &reason);
        if (outcome == PressOutcome::Disabled) reason = u"it is disabled";
        return Report(token, outcome, reason);
    }

    bool Share(const ScriptToken& token) {
        const auto package = Keys().RequestShare(application_);
        if (!package) return false;
        if (!trace_) return output_.WriteLine(PackageJson(*package).dump());
        auto line = State(Keys(), page_, token.text);
        line["shared"] = PackageJson(*package);
        return output_.WriteLine(line.dump());
    }

    bool Report(const ScriptToken& token, PressOutcome outcome, const String& reason) {
        if (outcome == PressOutcome::RunOver) return false;
        const bool ignored = outcome == PressOutcome::Disabled || outcome == PressOutcome::Refused;
        if (trace_) {
            auto line = State(Keys(), page_, token.text);
            if (ignored) line["ignored"] = true;
            if (recorded_) line["recorded"] = ToUtf8(*recorded_);
            return output_.WriteLine(line.dump());
        }
        if (ignored) {
            platform::Report("key " + QuoteToken(token.text, token.size) + " ignored: " + ToUtf8(reason), err_);
        }
        return true;
    }

    Application& application_;
    ScriptPage page_;
    bool trace_;
    ScriptOutput& output_;
    std::FILE* err_;
    std::array<std::optional<PageAutomation>, 2> keys_;
    std::array<EventSubscription, 2> historyWatch_;
    std::optional<String> recorded_;
};

}  // namespace

ScriptHost::ScriptHost(std::unique_ptr<TokenSource> tokens, ScriptPage startPage, bool trace, std::FILE* out,
                       std::FILE* err)
    : tokens_(std::move(tokens)), startPage_(startPage), trace_(trace), out_(out), err_(err) {}

void ScriptHost::Run(Application& application) {
    ScriptOutput output(out_);
    ScriptRun run(application, startPage_, trace_, output, err_);
    tokens_->BeforeWaiting([&output] { output.Flush(); });
    const auto stop = [&](int status, const std::string& message) {
        status_ = status;
        Report(message, err_);
    };
    try {
        bool goOn = run.Start();
        while (goOn) {
            const auto token = tokens_->Next();
            if (!token) break;
            const auto meaning = token->size <= maxTokenLength ? LookUpToken(token->text, run.Page()) : std::nullopt;
            if (!meaning) {
                // A streamed script keeps what it printed; the message follows it.
                output.Flush();
                return stop(2, UnknownTokenMessage(*token, run.Page(), tokens_->IsStream()));
            }
            goOn = run.Run(*token, *meaning);
        }
        if (goOn) run.Finish();
    } catch (const ScriptReadError& error) {
        output.Flush();
        return stop(1, error.what());
    }
    tokens_->BeforeWaiting({});
    if (!output.Flush() || output.Failed()) return stop(1, output.Problem());
    if (ExitStatus() != 0 && status_ == 0) status_ = ExitStatus();
}

}  // namespace bexaro::hosts::script

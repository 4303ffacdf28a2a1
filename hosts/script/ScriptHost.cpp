/*
 * Runs a key script against an application's pages and writes what happened. ScriptHost::Run takes
 * tokens one at a time, has the vocabulary find each one's meaning on the page on screen, and
 * passes it to ScriptRun, which presses, types, shares or switches page. Start must come before
 * any lookup, because it makes the places where loaded pages are kept. A false from a step ends
 * the loop, and IsOver tells a lookup that failed because the application stopped from a token
 * that is unknown.
 */
#include "hosts/script/ScriptHost.h"

#include "hosts/script/ScriptOutput.h"
#include "platform/Application.h"
#include "platform/PageAutomation.h"
#include "platform/Report.h"
#include "platform/Share.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

namespace bexaro::hosts::script {

using namespace platform;

namespace {

nlohmann::json PackageJson(const DataPackage& package) {
    nlohmann::json json{{"title", ToUtf8(package.Properties().Title)},
                        {"description", ToUtf8(package.Properties().Description)}};
    // A package without text gives null, so the "text" member is there either way.
    json["text"] = package.Text() ? nlohmann::json(ToUtf8(*package.Text())) : nlohmann::json(nullptr);
    return json;
}

// The page's fields, as the page names them, into one JSON object.
class JsonStateWriter final : public StateWriter {
public:
    explicit JsonStateWriter(nlohmann::json& json) : json_(json) {}
    void Field(std::string_view name, const String& text) override { json_[std::string(name)] = ToUtf8(text); }
    void Field(std::string_view name, bool value) override { json_[std::string(name)] = value; }
    void Field(std::string_view name, int64_t value) override { json_[std::string(name)] = value; }

private:
    nlohmann::json& json_;
};

// One run of a script: the pages it has seen, the one on screen, and what the
// current token did.
class ScriptRun {
public:
    // The lambda keeps this, so the run must stay where it was built. The vocabulary first calls
    // it during a lookup, not here, where pages_ is not yet constructed.
    ScriptRun(Application& application, bool trace, ScriptOutput& output, std::FILE* err)
        : application_(application), trace_(trace), output_(output), err_(err),
          vocabulary_(PageNames(application), [this](std::size_t page) { return ReadPage(page); }) {}

    // False when the run must stop.
    bool Start() {
        std::optional<PageAutomation> shown;
        if (!application_.Dispatch([&] { shown.emplace(PageAutomation::ForCurrentWindow()); })) return false;
        const String name = application_.PageName(*shown->Page());
        // A window whose page has no listed name counts as page 0, which PageNames makes sure
        // exists.
        page_ = vocabulary_.PageNamed(ToUtf8(name)).value_or(0);
        pages_.resize(vocabulary_.PageCount());
        pages_[page_] = std::move(shown);
        return true;
    }

    bool TraceStart() { return !trace_ || output_.WriteLine(State("").dump()); }

    const Vocabulary& Words() const { return vocabulary_; }
    std::size_t Page() const { return page_; }
    bool IsOver() const { return over_; }

    // Runs one token that is known on the page on screen; false when the run must stop.
    bool Run(const ScriptToken& token, const TokenMeaning& meaning) {
        // What an earlier token recorded must not show in this one's line.
        recorded_.reset();
        switch (meaning.kind) {
        case TokenKind::Share: return Share(token);
        case TokenKind::SwitchPage:
            if (!Show(meaning.page)) return false;
            return Report(token, PressOutcome::Pressed, {});
        case TokenKind::Key: {
            // The vocabulary found the key already: no second lookup by name.
            Message reason;
            // meaning.key is a place in PageWords::keys, which ReadWords fills in the order of
            // Keys(), so it serves as an index here too.
            const auto& key = Keys().Keys()[meaning.key].key;
            PressOutcome outcome = Keys().Press(application_, *key, &reason);
            if (outcome == PressOutcome::Disabled) reason = Message(u"it is disabled");
            recorded_ = Keys().TakeRecorded();
            return Report(token, outcome, reason.Text());
        }
        case TokenKind::Digits: {
            // Each digit as if its key were pressed; the run is ignored if any of them was.
            PressOutcome outcome = PressOutcome::Pressed;
            String reason;
            for (const char c : token.text) {
                Message why;
                // IsDigitRun has found each character among this page's keys, so the result is
                // used without a test.
                const auto digit = vocabulary_.LookUp(std::string_view(&c, 1), page_);
                const auto& key = Keys().Keys()[digit->key].key;
                PressOutcome pressed = Keys().Press(application_, *key, &why);
                if (pressed == PressOutcome::RunOver) return false;
                if (pressed == PressOutcome::Disabled)
                    why = Message(u"'%1' is disabled", {Message::Value(FromUtf8(std::string_view(&c, 1)))});
                // The first digit that fails gives the outcome and the reason, yet the rest are
                // still pressed: "192" with 9 disabled presses 1 and 2 and reports "'9' is
                // disabled".
                if (pressed != PressOutcome::Pressed && outcome == PressOutcome::Pressed) {
                    outcome = pressed;
                    reason = why.Text();
                }
            }
            return Report(token, outcome, reason);
        }
        case TokenKind::Text: {
            Message reason;
            const String text = FromUtf8(token.text);
            // The input is searched for again with the whole token, prefix included, as the
            // meaning does not say which one matched. If none is found, the token is refused with
            // an empty reason.
            const TextInput* input = Keys().FindTextInput(text);
            const PressOutcome outcome =
                input ? Keys().EnterText(application_, *input, text, &reason) : PressOutcome::Refused;
            recorded_ = Keys().TakeRecorded();
            return Report(token, outcome, reason.Text());
        }
        }
        return false;
    }

    // With a trace the states are already printed; otherwise the display is the result.
    bool Finish() { return trace_ || output_.WriteLine(ToUtf8(Keys().Display()->Text())); }

private:
    static std::vector<std::string> PageNames(const Application& application) {
        std::vector<std::string> names;
        for (const auto& page : application.Pages()) names.push_back(ToUtf8(page.name));
        // An application that names no pages has the one its window shows.
        if (names.empty()) names.emplace_back();
        return names;
    }

    const PageAutomation& Keys() const { return *pages_[page_]; }

    // The words of a page, read from the page: shown for a moment if it is
    // not the page on screen, which comes back at once.
    PageWords ReadPage(std::size_t page) { return Load(page) ? ReadWords(*pages_[page]) : PageWords{}; }

    // A page is loaded once, then kept. A failed dispatch sets over_ for good, after which no
    // other page is loaded and ReadPage gives an empty set of words.
    bool Load(std::size_t page) {
        if (page >= pages_.size()) return false;
        if (pages_[page]) return true;
        // An application that names no pages has page 0 alone, filled by Start, so these names are
        // not indexed for it.
        const auto& names = application_.Pages();
        over_ = over_ || !application_.Dispatch([&] {
            application_.ShowPage(names[page].name);
            pages_[page].emplace(PageAutomation::ForCurrentWindow());
            application_.ShowPage(names[page_].name);
        });
        return !over_ && pages_[page];
    }

    bool Show(std::size_t page) {
        if (!Load(page)) return false;
        // Load puts the old page_ back on screen, so page_ may change only after it.
        page_ = page;
        return application_.Dispatch([&] { application_.ShowPage(application_.Pages()[page].name); });
    }

    nlohmann::json State(std::string_view token) const {
        nlohmann::json line{{"key", token}};
        JsonStateWriter writer(line);
        Keys().Describe(writer);
        return line;
    }

    bool Share(const ScriptToken& token) {
        const auto package = Keys().RequestShare(application_);
        if (!package) return false;
        if (!trace_) return output_.WriteLine(PackageJson(*package).dump());
        auto line = State(token.text);
        line["shared"] = PackageJson(*package);
        return output_.WriteLine(line.dump());
    }

    bool Report(const ScriptToken& token, PressOutcome outcome, const String& reason) {
        if (outcome == PressOutcome::RunOver) return false;
        // An ignored key does not stop the script. A trace marks it in its line, without the
        // reason; otherwise the reason goes to err_.
        const bool ignored = outcome == PressOutcome::Disabled || outcome == PressOutcome::Refused;
        if (trace_) {
            auto line = State(token.text);
            if (ignored) line["ignored"] = true;
            if (recorded_) line["recorded"] = ToUtf8(*recorded_);
            return output_.WriteLine(line.dump());
        }
        if (ignored) {
            // Qualified because this method hides the function of the same name.
            platform::Report("key " + QuoteToken(token.text, token.size) + " ignored: " + ToUtf8(reason), err_);
        }
        return true;
    }

    Application& application_;
    bool trace_;
    ScriptOutput& output_;
    std::FILE* err_;
    Vocabulary vocabulary_;
    std::vector<std::optional<PageAutomation>> pages_;
    std::size_t page_ = 0;
    bool over_ = false;
    std::optional<String> recorded_;
};

}  // namespace

PageWords ReadWords(const PageAutomation& keys) {
    PageWords words;
    for (const auto& key : keys.Keys()) words.keys.push_back(ToUtf8(key.token));
    for (const auto& input : keys.TextInputs()) {
        // accepts is copied, so the words do not depend on the page's input living on. An input
        // that declares none takes any text.
        words.texts.push_back({ToUtf8(input.prefix), [accepts = input.accepts](std::string_view text) {
                                   return !accepts || accepts(FromUtf8(text));
                               }});
    }
    return words;
}

// wholeScript is only a view, so its text must last through Run.
ScriptHost::ScriptHost(std::unique_ptr<TokenSource> tokens, std::optional<std::string_view> wholeScript, bool trace,
                       std::FILE* out, std::FILE* err)
    : tokens_(std::move(tokens)), wholeScript_(wholeScript), trace_(trace), out_(out), err_(err) {}

void ScriptHost::Run(Application& application) {
    ScriptOutput output(out_);
    ScriptRun run(application, trace_, output, err_);
    // Tokens of a text held whole never wait, so for them this does nothing.
    tokens_->BeforeWaiting([&output] { output.Flush(); });
    const auto stop = [&](int status, const std::string& message) {
        status_ = status;
        Report(message, err_);
    };
    try {
        if (!run.Start()) return;
        // A script given whole is checked whole: a bad one prints nothing.
        if (wholeScript_) {
            const auto problem = CheckScript(*wholeScript_, run.Words(), run.Page());
            // A page that could not be loaded has no words, so its tokens look unknown; an ended
            // run must be ruled out before the script is blamed.
            if (run.IsOver()) return;
            if (problem) return stop(2, *problem);
        }
        bool goOn = run.TraceStart();
        while (goOn) {
            const auto token = tokens_->Next();
            if (!token) break;
            const auto meaning =
                token->size <= maxTokenLength ? run.Words().LookUp(token->text, run.Page()) : std::nullopt;
            if (run.IsOver()) return;
            if (!meaning) {
                // A streamed script keeps what it printed; the message follows it.
                output.Flush();
                return stop(2, UnknownTokenMessage(*token, run.Words(), run.Page(), tokens_->IsStream()));
            }
            goOn = run.Run(*token, *meaning);
        }
        // The end of the script leaves goOn true; a run that stopped earlier prints no final
        // display.
        if (goOn) run.Finish();
    } catch (const ScriptReadError& error) {
        output.Flush();
        return stop(1, error.what());
    }
    tokens_->BeforeWaiting({});
    // A false from WriteLine ends the loop without a message, so a failed write is reported here.
    if (!output.Flush() || output.Failed()) return stop(1, output.Problem());
    // ExitStatus() counts only when this host has no failing status of its own.
    if (ExitStatus() != 0 && status_ == 0) status_ = ExitStatus();
}

}  // namespace bexaro::hosts::script

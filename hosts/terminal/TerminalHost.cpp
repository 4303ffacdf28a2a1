#include "hosts/terminal/TerminalHost.h"

#include "hosts/terminal/BracketedPaste.h"
#include "hosts/terminal/Clipboard.h"
#include "hosts/terminal/EntryPrompt.h"
#include "hosts/terminal/KeyHelp.h"
#include "hosts/terminal/KeyMap.h"
#include "hosts/terminal/TerminalSession.h"
#include "hosts/terminal/TerminalView.h"
#include "platform/Application.h"
#include "platform/ApplicationData.h"
#include "platform/DigitGrouping.h"
#include "platform/Exceptions.h"
#include "platform/PageAutomation.h"
#include "platform/Share.h"
#include "platform/Translation.h"

#include <curses.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace bexaro::hosts::terminal {

using namespace platform;
namespace {

using Clock = std::chrono::steady_clock;

// How long a read waits before the loop checks its signal flag and timers.
constexpr int readTimeoutMs = 50;
// The longest that keys arriving together are applied before the screen is
// drawn again: a long stream of typed keys still shows its progress.
constexpr auto burstTime = std::chrono::milliseconds(50);
// A paste whose end mark has not come after this long without input counts as
// ended, so that a lost mark cannot swallow every key that follows, q too.
constexpr auto pasteQuietTime = std::chrono::seconds(1);
// The lines a list scrolls by for each notch of the mouse wheel, as most programs do.
constexpr long wheelLines = 3;
// The terminal's own section of the settings: its view options.
constexpr std::u16string_view viewOptionsSection = u"Terminal";

// What the loop does after a key.
enum class Next { ReadOn, DrawFirst, Stop };

Next GoOnIf(bool goOn) { return goOn ? Next::ReadOn : Next::Stop; }

// While the page is hidden behind the request to enlarge the terminal, a key
// would change it unseen: only these still work. A click finds no key there.
// Showing the other page changes no page, and leads back from one too large.
bool WorksWithPageHidden(CommandKind kind) {
    switch (kind) {
    case CommandKind::Quit:
    case CommandKind::Suspend:
    case CommandKind::Resize:
    case CommandKind::Mouse:
    case CommandKind::ShowPage: return true;
    case CommandKind::None:
    case CommandKind::Scroll:
    case CommandKind::Press:
    case CommandKind::Share:
    case CommandKind::Note:
    case CommandKind::CopyAs:
    case CommandKind::GroupDigits:
    case CommandKind::ClearHistory:
    case CommandKind::Choose:
    case CommandKind::ScrollText: return false;
    }
    return false;
}

constexpr std::uint32_t escape = 0x1B;

// A page the terminal has shown: its keys and its view, kept while the other
// page is on screen so that coming back costs nothing and leaks no handlers.
struct ShownPage {
    PageAutomation keys;
    InputBoxList boxes;
    TerminalView view;
    // What the page has to tell (a value narrowed), for its status line.
    EventSubscription notes;
};

// One run of the UI on the terminal: reads keys, applies them, draws.
class TerminalRun {
public:
    TerminalRun(Application& application, TerminalSession& session) : application_(application), session_(session) {}

    // Returns when the user quits, the application's run ends or a signal asks
    // to end; throws PlatformException when the terminal is gone.
    void Run();

private:
    const PageAutomation& Keys() const { return shown_->keys; }
    TerminalView& View() { return shown_->view; }

    Next Handle(const TerminalKey& key);
    // Escape, or Alt+key as it reaches a program: Escape and the key together.
    Next Escape();
    // What a lone Escape does: closes the prompt, leaves the list, or goes to the page.
    Next EscapeAlone();
    // While the prompt is open, keys edit its line; the host's commands but
    // pressing page keys still work.
    Next PromptKey(const TerminalKey& key);
    // While an item of the page's list is chosen, Enter clicks it, paging moves
    // the choice, and a page's key leaves the list before it goes to the page.
    Next ChosenKey(const KeyCommand& command);
    Next Open(PromptOpening opening);
    void ClosePrompt();
    // Hands the line to its box; false when the run is over.
    bool SubmitPrompt();
    bool SubmitText(TextBox& box);
    bool SubmitNumber(NumberBox& box);
    Next Command(const KeyCommand& command);
    // Whether the command has something to act on here: a page of that number,
    // a key of the page on that keyboard key.
    bool Applies(const KeyCommand& command) const;
    // Each returns false when the application's run is over.
    bool ShowCurrentPage();
    bool ShowPage(std::size_t number);
    bool Press(const std::shared_ptr<Button>& button);
    // Tells a refusal in the status line; false when the run is over.
    bool Told(PressOutcome outcome, InputKind kind, const Message& reason);
    bool PasteEnded();
    bool Paste(std::u16string_view text);
    bool Share();
    // Sends a text to the terminal's clipboard and says so; what says it is the status line's.
    void SendToClipboard(const String& text, const String& told);
    // The key after the copy-as key: copies the format it picks, if any.
    bool CopyAs(const TerminalKey& key);
    bool ClearHistory();
    void GroupDigits(bool group);
    bool Suspend();
    bool Click();

    Application& application_;
    TerminalSession& session_;
    std::vector<std::unique_ptr<ShownPage>> pages_;
    ShownPage* shown_ = nullptr;
    BracketedPaste paste_;
    std::optional<EntryPrompt> prompt_;
    // The copy formats offered after the copy-as key, until the next key picks one.
    std::optional<std::vector<CopyFormat>> copyFormats_;
    bool groupDigits_ = DigitGroupingWanted(viewOptionsSection);
};

void TerminalRun::Run() {
    if (!ShowCurrentPage()) return;
    auto lastInput = Clock::now();
    while (TerminalSession::CaughtSignal() == 0) {
        View().Draw();
        TerminalKey key;
        ReadStatus status = session_.Read(readTimeoutMs, key);
        // Keys that arrive together are all applied before the next frame: a
        // stream of a thousand keys costs a few frames, not a thousand.
        const auto burstEnd = Clock::now() + burstTime;
        for (; status == ReadStatus::Key; status = session_.Read(0, key)) {
            lastInput = Clock::now();
            const Next next = Handle(key);
            if (next == Next::Stop) return;
            // After a resize or a change of page the keys that follow wait for
            // a frame of the new size: whether they reach the page depends on it.
            if (next == Next::DrawFirst || lastInput >= burstEnd) break;
        }
        if (status == ReadStatus::Gone) throw PlatformException(u"the terminal is gone");
        if (status == ReadStatus::None && paste_.IsOpen() && Clock::now() - lastInput >= pasteQuietTime) {
            paste_.Close();
            if (!PasteEnded()) return;
        }
        View().Tick();
        ApplicationData::Current()->SaveIfDue(Clock::now());
    }
}

Next TerminalRun::Handle(const TerminalKey& key) {
    switch (paste_.Take(key.isKeyCode, key.code)) {
    case BracketedPaste::Step::Key:
        if (copyFormats_) return GoOnIf(CopyAs(key));
        if (prompt_) return PromptKey(key);
        if (!key.isKeyCode && key.code == escape) return Escape();
        if (View().Chosen()) return ChosenKey(MapKey(key.isKeyCode, key.code));
        return Command(MapKey(key.isKeyCode, key.code));
    case BracketedPaste::Step::Pasted: return Next::ReadOn;
    case BracketedPaste::Step::Ended: return GoOnIf(PasteEnded());
    }
    return Next::ReadOn;
}

// Alt+key reaches a program as Escape and the key together. Curses has already
// waited its short Escape delay, so the key is there now or it is no Alt+key:
// a lone Escape is not held back any longer than before. An Alt+key that
// nothing answers to was an Escape typed fast, followed by a key, which then
// counts as it would after a lone Escape. While the prompt is open, showing a
// page is the only Alt+key: the others are the page's, behind the line.
Next TerminalRun::Escape() {
    TerminalKey next;
    const ReadStatus status = session_.Read(0, next);
    if (status == ReadStatus::Key) {
        const KeyCommand alt = MapAltKey(next.isKeyCode, next.code);
        if (Applies(alt) && (!prompt_ || alt.kind == CommandKind::ShowPage)) return Command(alt);
    }
    const Next afterEscape = EscapeAlone();
    if (afterEscape != Next::ReadOn || status != ReadStatus::Key) return afterEscape;
    return Handle(next);
}

Next TerminalRun::EscapeAlone() {
    if (prompt_) {
        ClosePrompt();
        return Next::ReadOn;
    }
    // Leaving the list is all it does: the page's Escape would clear the value.
    if (View().Chosen()) {
        View().Unchoose();
        return Next::ReadOn;
    }
    return Command(MapKey(false, escape));
}

Next TerminalRun::ChosenKey(const KeyCommand& command) {
    if (!View().PageShown()) return Command(command);
    switch (command.kind) {
    case CommandKind::Press:
        if (const std::optional<TerminalView::ListItem> item = View().Chosen(); item && command.text == u"Enter") {
            // The keyboard is back on the keys once the item is taken: a later Enter evaluates.
            View().Unchoose();
            View().Status({});
            Message reason;
            const PressOutcome outcome = Keys().ClickItem(application_, *item->list, item->index, &reason);
            return GoOnIf(Told(outcome, InputKind::Key, reason));
        }
        View().Unchoose();
        return Command(command);
    case CommandKind::Scroll: View().ChooseByPages(command.scrollPages); return Next::ReadOn;
    case CommandKind::None:
    case CommandKind::Share:
    case CommandKind::Quit:
    case CommandKind::Suspend:
    case CommandKind::Resize:
    case CommandKind::Mouse:
    case CommandKind::ShowPage:
    case CommandKind::Note:
    case CommandKind::CopyAs:
    case CommandKind::GroupDigits:
    case CommandKind::ClearHistory:
    case CommandKind::Choose:
    case CommandKind::ScrollText: return Command(command);
    }
    return Next::ReadOn;
}

Next TerminalRun::Command(const KeyCommand& command) {
    if (!View().PageShown() && !WorksWithPageHidden(command.kind)) return Next::ReadOn;
    switch (command.kind) {
    case CommandKind::None: return Next::ReadOn;
    case CommandKind::Press:
        // A box's own keys come first: the markup gave them to it.
        if (auto opening = FindOpening(shown_->boxes, command.text)) return Open(std::move(*opening));
        return GoOnIf(Press(Keys().FindByShortcut(command.text)));
    case CommandKind::Share: return GoOnIf(Share());
    case CommandKind::Quit: return Next::Stop;
    case CommandKind::Suspend: return Suspend() ? Next::DrawFirst : Next::Stop;
    case CommandKind::Resize: View().Invalidate(); return Next::DrawFirst;
    case CommandKind::Mouse: return GoOnIf(Click());
    case CommandKind::ShowPage:
        if (!Applies(command)) return Next::ReadOn;
        return ShowPage(command.page) ? Next::DrawFirst : Next::Stop;
    case CommandKind::Note: View().Status(command.text); return Next::ReadOn;
    case CommandKind::Scroll: View().ScrollPages(command.scrollPages); return Next::ReadOn;
    case CommandKind::CopyAs: {
        std::vector<CopyFormat> formats;
        if (!application_.Dispatch([&] { formats = Keys().Page()->CopyFormats(); })) return Next::Stop;
        View().Status(CopyAsPrompt(formats));
        if (!formats.empty()) copyFormats_ = std::move(formats);
        return Next::ReadOn;
    }
    case CommandKind::GroupDigits: GroupDigits(!groupDigits_); return Next::ReadOn;
    case CommandKind::ClearHistory: return GoOnIf(ClearHistory());
    case CommandKind::Choose: View().Choose(command.move); return Next::ReadOn;
    case CommandKind::ScrollText: View().ScrollText(command.scrollLines); return Next::ReadOn;
    }
    return Next::ReadOn;
}

bool TerminalRun::Applies(const KeyCommand& command) const {
    switch (command.kind) {
    case CommandKind::Press:
        return FindOpening(shown_->boxes, command.text) || Keys().FindByShortcut(command.text) != nullptr;
    case CommandKind::ShowPage: return command.page >= 1 && command.page <= application_.Pages().size();
    case CommandKind::None: return false;
    case CommandKind::Scroll:
    case CommandKind::Choose: return shown_->view.HasList();
    case CommandKind::ScrollText: return shown_->view.HasWrappedText();
    case CommandKind::Share:
    case CommandKind::Quit:
    case CommandKind::Suspend:
    case CommandKind::Resize:
    case CommandKind::Mouse:
    case CommandKind::Note:
    case CommandKind::CopyAs:
    case CommandKind::GroupDigits:
    case CommandKind::ClearHistory: return true;
    }
    return false;
}

// Finds the view of the page the window's frame shows, making it the first time.
bool TerminalRun::ShowCurrentPage() {
    ClosePrompt();
    // The keyboard comes back to a page on its keys, not in its list.
    if (shown_) View().Unchoose();
    return application_.Dispatch([&] {
        PageAutomation keys = PageAutomation::ForCurrentWindow();
        for (const auto& page : pages_) {
            if (page->keys.Page() != keys.Page()) continue;
            shown_ = page.get();
            shown_->view.Invalidate();
            return;
        }
        InputBoxList boxes = InputBoxes(*keys.Page());
        HelpEntries help{BoxKeyHelp(boxes), ListKeyHelp(*keys.Page()), ChosenItemHelp(*keys.Page())};
        const std::vector<String> textHelp = WrappedTextKeyHelp(*keys.Page());
        help.host.insert(help.host.end(), textHelp.begin(), textHelp.end());
        const std::vector<String> hostHelp = HostKeyHelp(application_.Pages(), application_.PageName(*keys.Page()));
        help.host.insert(help.host.end(), hostHelp.begin(), hostHelp.end());
        const std::vector<String> keyHelp = PageKeyHelp(keys.Keys());
        help.page.insert(help.page.end(), keyHelp.begin(), keyHelp.end());
        TerminalView view(keys.Page(), std::move(help));
        view.GroupDigits(groupDigits_);
        const std::shared_ptr<Page> page = keys.Page();
        pages_.push_back(
            std::make_unique<ShownPage>(ShownPage{std::move(keys), std::move(boxes), std::move(view), {}}));
        shown_ = pages_.back().get();
        shown_->notes =
            page->SubscribeNoted([view = &shown_->view](const Message& note) { view->Status(Translate(note)); });
    });
}

bool TerminalRun::ShowPage(std::size_t number) {
    const String name = application_.Pages()[number - 1].name;
    if (!application_.Dispatch([&] { application_.ShowPage(name); })) return false;
    return ShowCurrentPage();
}

bool TerminalRun::Press(const std::shared_ptr<Button>& button) {
    if (!button || !button->IsEnabled()) return true;
    View().Unchoose();
    View().ShowPressed(button);
    View().Status({});
    Message reason;
    const PressOutcome outcome = Keys().Press(application_, *button, &reason);
    return Told(outcome, InputKind::Key, reason);
}

bool TerminalRun::Told(PressOutcome outcome, InputKind kind, const Message& reason) {
    switch (outcome) {
    case PressOutcome::Pressed:
    case PressOutcome::Disabled: return true;
    case PressOutcome::Refused: View().Status(RefusalNote(kind, reason)); return true;
    case PressOutcome::RunOver: return false;
    }
    return true;
}

bool TerminalRun::PasteEnded() {
    // A resize during the paste went with the pasted key codes.
    View().Invalidate();
    return Paste(paste_.TakeText());
}

// Pasted text goes to the page whole: a page that reads it takes it or says why
// not, and any other takes it as the keys its characters name. Either way no
// character of it runs a command of the host's.
bool TerminalRun::Paste(std::u16string_view text) {
    if (!View().PageShown()) return true;
    if (prompt_) {
        prompt_->Line().Insert(text);
        View().Invalidate();
        return true;
    }
    View().Unchoose();
    View().Status({});
    Message reason;
    const PressOutcome outcome = Keys().Paste(application_, text, &reason);
    return Told(outcome, InputKind::Paste, reason);
}

Next TerminalRun::PromptKey(const TerminalKey& key) {
    // Behind the request to enlarge the terminal the line is not seen: the keys
    // are what they are there.
    if (!View().PageShown()) return Command(MapKey(key.isKeyCode, key.code));
    LineEditor& line = prompt_->Line();
    const String before = line.Text();
    switch (MapLineKey(key.isKeyCode, key.code)) {
    case LineKey::Type: line.Insert(KeyCharacter(key.code)); break;
    case LineKey::Backspace: line.Backspace(); break;
    case LineKey::Delete: line.Delete(); break;
    case LineKey::Left: line.Left(); break;
    case LineKey::Right: line.Right(); break;
    case LineKey::Home: line.Home(); break;
    case LineKey::End: line.End(); break;
    case LineKey::Up: prompt_->Up(); break;
    case LineKey::Down: prompt_->Down(); break;
    case LineKey::Enter: return GoOnIf(SubmitPrompt());
    case LineKey::Escape: return Escape();
    case LineKey::Other: {
        const KeyCommand command = MapKey(key.isKeyCode, key.code);
        // A page's key would act on the page behind the line being typed.
        if (command.kind == CommandKind::Press) return Next::ReadOn;
        return Command(command);
    }
    }
    // What was said of the line, and where its caret pointed, was said of the line before.
    if (line.Text() != before) prompt_->Message({}, 0);
    View().Invalidate();
    return Next::ReadOn;
}

Next TerminalRun::Open(PromptOpening opening) {
    prompt_.emplace(std::move(opening));
    View().Status({});
    View().Prompt(&*prompt_);
    return Next::ReadOn;
}

void TerminalRun::ClosePrompt() {
    if (!prompt_) return;
    View().Prompt(nullptr);
    prompt_.reset();
}

bool TerminalRun::SubmitPrompt() {
    View().Status({});
    View().Invalidate();
    if (TextBox* box = prompt_->TextInput()) return SubmitText(*box);
    if (NumberBox* box = prompt_->NumberInput()) return SubmitNumber(*box);
    return true;
}

// A text the page takes closes the prompt; one it refuses stays, with the
// page's reason above it and a caret under the place it points at.
bool TerminalRun::SubmitText(TextBox& box) {
    Message reason;
    switch (Keys().Submit(application_, box, prompt_->Line().Text(), &reason)) {
    case PressOutcome::Pressed:
    case PressOutcome::Disabled: ClosePrompt(); return true;
    case PressOutcome::Refused:
        if (box.ErrorText().empty()) {
            prompt_->Message(RefusalNote(InputKind::Text, reason), 0);
        } else {
            prompt_->Message(Translate(box.ErrorWords()), box.ErrorColumn());
        }
        return true;
    case PressOutcome::RunOver: return false;
    }
    return true;
}

// An empty line leaves the value as it is; a line that is no value in the
// box's range stays, with the reason above it.
bool TerminalRun::SubmitNumber(NumberBox& box) {
    if (prompt_->Line().Text().empty()) {
        ClosePrompt();
        return true;
    }
    String why;
    const std::optional<std::int64_t> value = prompt_->Number(why);
    if (!value) {
        prompt_->Message(why, 0);
        return true;
    }
    switch (Keys().SetValue(application_, box, *value)) {
    case PressOutcome::Pressed:
    case PressOutcome::Disabled: ClosePrompt(); return true;
    case PressOutcome::Refused:
        // The line typed is the value refused.
        prompt_->Message(RefusalNote(InputKind::Text, Message::Value(prompt_->Line().Text())), 0);
        return true;
    case PressOutcome::RunOver: return false;
    }
    return true;
}

void TerminalRun::SendToClipboard(const String& text, const String& told) {
    View().QueueRaw(ClipboardSequence(ToUtf8(text)));
    // Whether the terminal took it, no program can tell: many ignore OSC 52.
    // TRANSLATORS: %1 is the text sent.
    View().Status(Format(FromUtf8(Tr("sent to the terminal's clipboard: %1")), {told}));
}

bool TerminalRun::CopyAs(const TerminalKey& key) {
    const std::vector<CopyFormat> formats = std::move(*copyFormats_);
    copyFormats_.reset();
    const CopyFormat* picked = PickedCopyFormat(formats, key.isKeyCode, key.code);
    if (!picked) {
        View().Status({});
        return true;
    }
    // A text of several lines is told by its name.
    SendToClipboard(picked->text, picked->text.find(u'\n') == String::npos ? picked->text : picked->label);
    return true;
}

bool TerminalRun::ClearHistory() {
    const std::shared_ptr<Page> page = Keys().Page();
    if (!page->HasHistory()) {
        View().Status(FromUtf8(Tr("no history to clear")));
        return true;
    }
    if (!application_.Dispatch([&] { page->ClearHistory(); })) return false;
    View().Status(FromUtf8(Tr("history cleared")));
    return true;
}

void TerminalRun::GroupDigits(bool group) {
    groupDigits_ = group;
    DigitGroupingWanted(viewOptionsSection, group);
    for (const auto& page : pages_) page->view.GroupDigits(group);
    View().Status(FromUtf8(group ? Tr("digits grouped") : Tr("digits not grouped")));
}

bool TerminalRun::Share() {
    const std::shared_ptr<DataPackage> package = Keys().RequestShare(application_);
    if (!package) return false;
    if (package->Text()) {
        SendToClipboard(*package->Text(), *package->Text());
    } else {
        View().Status(FromUtf8(Tr("nothing to share")));
    }
    return true;
}

bool TerminalRun::Suspend() {
    if (!application_.RaiseSuspending()) return false;
    session_.Suspend();
    View().Invalidate();
    return true;
}

bool TerminalRun::Click() {
    MEVENT event{};
    if (getmouse(&event) != OK) return true;
    if ((event.bstate & (BUTTON4_PRESSED | BUTTON5_PRESSED)) != 0) {
        View().ScrollAt(event.x, event.y, (event.bstate & BUTTON4_PRESSED) != 0 ? -wheelLines : wheelLines);
        return true;
    }
    if ((event.bstate & (BUTTON1_PRESSED | BUTTON1_CLICKED)) == 0) return true;
    if (const auto item = View().ItemAt(event.x, event.y)) {
        View().Unchoose();
        View().Status({});
        Message reason;
        const PressOutcome outcome = Keys().ClickItem(application_, *item->list, item->index, &reason);
        return Told(outcome, InputKind::Key, reason);
    }
    return Press(View().ButtonAt(event.x, event.y));
}

class TerminalHost final : public Host {
public:
    void Run(Application& application) override {
        std::optional<TerminalSession> session;
        if (!application.Dispatch([&] {
                // A window without a page fails here, before the terminal is taken.
                PageAutomation::ForCurrentWindow();
                session.emplace();
            })) {
            return;
        }
        if (!session) return;
        // A terminal that is gone throws past here; the session puts back what
        // it can on the way out, and the application reports it.
        TerminalRun(application, *session).Run();
        session.reset();
        // A signal that asked the program to end ends it the usual way, now that
        // the terminal is back as it was.
        if (const int signal = TerminalSession::CaughtSignal()) {
            // Nothing runs after the signal: what the user changed is written first.
            ApplicationData::Current()->Flush();
            std::signal(signal, SIG_DFL);
            std::raise(signal);
        }
    }
};

}  // namespace

std::shared_ptr<platform::Host> MakeTerminalHost() { return std::make_shared<TerminalHost>(); }

}  // namespace bexaro::hosts::terminal

#include "platform/hosts/terminal/TerminalHost.h"

#include "platform/Application.h"
#include "platform/Exceptions.h"
#include "platform/Share.h"
#include "platform/hosts/PageKeys.h"
#include "platform/hosts/terminal/BracketedPaste.h"
#include "platform/hosts/terminal/Clipboard.h"
#include "platform/hosts/terminal/KeyMap.h"
#include "platform/hosts/terminal/TerminalSession.h"
#include "platform/hosts/terminal/TerminalView.h"

#include <curses.h>

#include <chrono>
#include <csignal>
#include <optional>

namespace platform::hosts {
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

// What the loop does after a key.
enum class Next { ReadOn, DrawFirst, Stop };

Next GoOnIf(bool goOn) { return goOn ? Next::ReadOn : Next::Stop; }

// While the page is hidden behind the request to enlarge the terminal, a key
// would change it unseen: only these still work. A click finds no key there.
bool WorksWithPageHidden(CommandKind kind) {
    switch (kind) {
        case CommandKind::Quit:
        case CommandKind::Suspend:
        case CommandKind::Resize:
        case CommandKind::Mouse: return true;
        case CommandKind::None:
        case CommandKind::Press:
        case CommandKind::Share: return false;
    }
    return false;
}

// One run of the UI on the terminal: reads keys, applies them, draws.
class TerminalRun {
public:
    TerminalRun(Application& application, const PageKeys& keys, TerminalSession& session)
        : application_(application), keys_(keys), session_(session), view_(keys.Page()) {}

    // Returns when the user quits, the application's run ends or a signal asks
    // to end; throws PlatformException when the terminal is gone.
    void Run();

private:
    Next Handle(const TerminalKey& key);
    Next Command(const KeyCommand& command);
    // Each returns false when the application's run is over.
    bool Press(const std::shared_ptr<Button>& button);
    bool PasteEnded();
    bool Paste(std::u16string_view text);
    bool Share();
    bool Suspend();
    bool Click();

    Application& application_;
    const PageKeys& keys_;
    TerminalSession& session_;
    TerminalView view_;
    BracketedPaste paste_;
};

void TerminalRun::Run() {
    auto lastInput = Clock::now();
    while (TerminalSession::CaughtSignal() == 0) {
        view_.Draw();
        TerminalKey key;
        ReadStatus status = session_.Read(readTimeoutMs, key);
        // Keys that arrive together are all applied before the next frame: a
        // stream of a thousand keys costs a few frames, not a thousand.
        const auto burstEnd = Clock::now() + burstTime;
        for (; status == ReadStatus::Key; status = session_.Read(0, key)) {
            lastInput = Clock::now();
            const Next next = Handle(key);
            if (next == Next::Stop) return;
            // After a resize the keys that follow wait for a frame of the new
            // size: whether they reach the page depends on it.
            if (next == Next::DrawFirst || lastInput >= burstEnd) break;
        }
        if (status == ReadStatus::Gone) throw PlatformException(u"the terminal is gone");
        if (status == ReadStatus::None && paste_.IsOpen() && Clock::now() - lastInput >= pasteQuietTime) {
            paste_.Close();
            if (!PasteEnded()) return;
        }
        view_.Tick();
    }
}

Next TerminalRun::Handle(const TerminalKey& key) {
    switch (paste_.Take(key.isKeyCode, key.code)) {
        case BracketedPaste::Step::Key: return Command(MapKey(key.isKeyCode, key.code));
        case BracketedPaste::Step::Pasted: return Next::ReadOn;
        case BracketedPaste::Step::Ended: return GoOnIf(PasteEnded());
    }
    return Next::ReadOn;
}

Next TerminalRun::Command(const KeyCommand& command) {
    if (!view_.PageShown() && !WorksWithPageHidden(command.kind)) return Next::ReadOn;
    switch (command.kind) {
        case CommandKind::None: return Next::ReadOn;
        case CommandKind::Press: return GoOnIf(Press(keys_.Find(command.token)));
        case CommandKind::Share: return GoOnIf(Share());
        case CommandKind::Quit: return Next::Stop;
        case CommandKind::Suspend: return Suspend() ? Next::DrawFirst : Next::Stop;
        case CommandKind::Resize: view_.Invalidate(); return Next::DrawFirst;
        case CommandKind::Mouse: return GoOnIf(Click());
    }
    return Next::ReadOn;
}

bool TerminalRun::Press(const std::shared_ptr<Button>& button) {
    if (!button || !button->IsEnabled()) return true;
    view_.ShowPressed(button);
    view_.Status({});
    return application_.Dispatch([&] { button->Invoke(); });
}

bool TerminalRun::PasteEnded() {
    // A resize during the paste went with the pasted key codes.
    view_.Invalidate();
    return Paste(paste_.TakeText());
}

// Where pasted text goes, whole. The basic page takes it as the keys it can
// use, in order; a page with a paste of its own would take the text here.
bool TerminalRun::Paste(std::u16string_view text) {
    if (!view_.PageShown()) return true;
    view_.Status({});
    for (const std::u16string_view token : PastedKeyTokens(text)) {
        const std::shared_ptr<Button> button = keys_.Find(token);
        if (!button || !button->IsEnabled()) continue;
        if (!application_.Dispatch([&] { button->Invoke(); })) return false;
    }
    return true;
}

bool TerminalRun::Share() {
    std::shared_ptr<DataPackage> package;
    const auto request = [&] { package = DataTransferManager::GetForCurrentView()->RequestData(); };
    if (!application_.Dispatch(request)) return false;
    if (package && package->Text()) {
        view_.QueueRaw(ClipboardSequence(ToUtf8(*package->Text())));
        // Whether the terminal took it, no program can tell: many ignore OSC 52.
        view_.Status(u"sent to the terminal's clipboard: " + *package->Text());
    } else {
        view_.Status(u"nothing to share");
    }
    return true;
}

bool TerminalRun::Suspend() {
    if (!application_.RaiseSuspending()) return false;
    session_.Suspend();
    view_.Invalidate();
    return true;
}

bool TerminalRun::Click() {
    MEVENT event{};
    if (getmouse(&event) != OK || (event.bstate & (BUTTON1_PRESSED | BUTTON1_CLICKED)) == 0) return true;
    return Press(view_.ButtonAt(event.x, event.y));
}

class TerminalHost final : public Host {
public:
    void Run(Application& application) override {
        std::optional<PageKeys> keys;
        std::optional<TerminalSession> session;
        if (!application.Dispatch([&] {
                keys.emplace(PageKeys::ForCurrentWindow());
                session.emplace();
            })) {
            return;
        }
        if (!session) return;
        // A terminal that is gone throws past here; the session puts back what
        // it can on the way out, and the application reports it.
        TerminalRun(application, *keys, *session).Run();
        session.reset();
        // A signal that asked the program to end ends it the usual way, now that
        // the terminal is back as it was.
        if (const int signal = TerminalSession::CaughtSignal()) {
            std::signal(signal, SIG_DFL);
            std::raise(signal);
        }
    }
};

}  // namespace

std::shared_ptr<platform::Host> MakeTerminalHost() { return std::make_shared<TerminalHost>(); }

}  // namespace platform::hosts

#include "platform/hosts/terminal/TerminalHost.h"

#include "platform/Application.h"
#include "platform/Share.h"
#include "platform/hosts/PageKeys.h"
#include "platform/hosts/terminal/Clipboard.h"
#include "platform/hosts/terminal/KeyMap.h"
#include "platform/hosts/terminal/TerminalSession.h"
#include "platform/hosts/terminal/TerminalView.h"

#include <curses.h>

#include <csignal>
#include <cstdint>
#include <optional>

namespace platform::hosts {
namespace {

// Each returns false when the application's run is over.
bool Press(Application& application, TerminalView& view, const std::shared_ptr<Button>& button) {
    if (!button || !button->IsEnabled()) return true;
    view.ShowPressed(button);
    view.Status({});
    return application.Dispatch([&] { button->Invoke(); });
}

bool Share(Application& application, TerminalView& view) {
    std::shared_ptr<DataPackage> package;
    if (!application.Dispatch([&] { package = DataTransferManager::GetForCurrentView()->RequestData(); })) return false;
    if (package && package->Text()) {
        view.QueueRaw(ClipboardSequence(ToUtf8(*package->Text())));
        view.Status(u"copied to the clipboard: " + *package->Text());
    } else {
        view.Status(u"nothing to share");
    }
    return true;
}

bool Suspend(Application& application, TerminalSession& session, TerminalView& view) {
    if (!application.RaiseSuspending()) return false;
    session.Suspend();
    view.Invalidate();
    return true;
}

bool Click(Application& application, TerminalView& view) {
    MEVENT event{};
    if (getmouse(&event) != OK || (event.bstate & (BUTTON1_PRESSED | BUTTON1_CLICKED)) == 0) return true;
    return Press(application, view, view.ButtonAt(event.x, event.y));
}

void RunLoop(Application& application, const PageKeys& keys, TerminalSession& session) {
    TerminalView view(keys.Page());
    while (TerminalSession::CaughtSignal() == 0) {
        view.Draw();
        wint_t key = 0;
        const int status = wget_wch(stdscr, &key);
        view.Tick();
        if (status == ERR) continue;
        const KeyCommand command = MapKey(status == KEY_CODE_YES, static_cast<std::uint32_t>(key));
        bool goOn = true;
        switch (command.kind) {
            case CommandKind::None: break;
            case CommandKind::Press: goOn = Press(application, view, keys.Find(command.token)); break;
            case CommandKind::Share: goOn = Share(application, view); break;
            case CommandKind::Quit: return;
            case CommandKind::Suspend: goOn = Suspend(application, session, view); break;
            case CommandKind::Resize: view.Invalidate(); break;
            case CommandKind::Mouse: goOn = Click(application, view); break;
        }
        if (!goOn) return;
    }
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
        RunLoop(application, *keys, *session);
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

#pragma once
// The application in a browser tab, as the page's script sees it: the pages
// there are (their names in the user's language), the tree of the page on
// screen, the changes to draw after each input, and the inputs themselves: a
// key pressed by its number or by the keyboard's key name, a list's item, a
// text submitted, a number set, text pasted, a page shown, a share request,
// the page's copy formats, a link followed and the link to what is on screen.
// Every answer is JSON text for the script. Like every host it names no page,
// no element and no operation: what each element is comes from the markup,
// what a key does from the page, what a link may do from the page's own keys.

#include "hosts/web/BrowserStore.h"
#include "hosts/web/ElementTable.h"
#include "hosts/web/LinkFragment.h"
#include "platform/Application.h"
#include "platform/PageAutomation.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bexaro::hosts::web {

class WebSession {
public:
    // changed hears of the first change of an element since the script last
    // took the changes, so that it can draw changes no input of its own made.
    // store, when given, is where the saved state lives; a session without
    // one saves nothing.
    WebSession(platform::Application& application, std::function<void(int id)> changed = {},
               BrowserStore* store = nullptr);
    WebSession(const WebSession&) = delete;
    WebSession& operator=(const WebSession&) = delete;

    // {"pages": [{"name", "label"}], "page", "language", "rightToLeft", "words": {...}}:
    // what the script's own frame shows, in the user's language.
    std::string Welcome() const;
    // {"page", "root": tree, "parts": [...]} for the page on screen (TreeDescription.h).
    std::string Describe();
    // {"states": [...], "page", "hasHistory", "note", "saved": [...], "setAside": [...]}:
    // what changed since the last call; "note" when there is something to tell.
    std::string TakeChanges();

    // Each input; false when it did nothing (no such element, a disabled key, the run over).
    bool Press(int id);
    // Presses the key of the first key name a key answers to ("F5", "Ctrl+E",
    // "+"): its number, or -1 when no key answers. A disabled key answers and does nothing.
    int PressShortcut(const std::vector<platform::String>& keyNames);
    bool ClickItem(int listId, std::size_t index);
    bool Submit(int boxId, platform::String text);
    bool SetValue(int boxId, int64_t value);
    bool Paste(std::u16string_view text);
    bool ShowPage(std::u16string_view name);
    // {"title", "description", "text"} of a share request, or null.
    std::string Share();
    // [{"key", "label", "text"}]: what the page offers to copy besides its display.
    std::string CopyFormats();
    void ClearHistory();
    // Follows a link's fragment (LinkFragment.h), checked whole before any of
    // it runs: a page it names is shown, a field it cannot follow leaves
    // everything as it was, with a note. True when it was followed.
    bool FollowLink(std::string_view fragment);
    // The fragment of a link to what is on screen.
    std::string Link();
    // Whether numbers show their digits grouped; every text is drawn again.
    void GroupDigits(bool group);
    // A part of the page put away (Fold Away) is wanted or not, as the user
    // said; kept in the settings.
    void WantPart(int id, bool wanted);
    // Something the script has to tell in the note line ("Copied").
    void Note(platform::String note) { note_ = std::move(note); }

    // The tab is hidden or closed: what the user changed is written now.
    void Suspend();
    // Saves what is due (the platform's SaveDelay), as a host's loop does.
    void Tick();
    bool IsRunOver() const { return over_; }

private:
    struct View {
        platform::String name;
        platform::PageAutomation keys;
        // The numbers of the page's elements, from firstId to before endId:
        // given together, the first time the page is described.
        int firstId = -1;
        int endId = -1;
        platform::EventSubscription noted;
    };

    View& Current() { return views_[current_]; }
    View& AddView(platform::PageAutomation keys);
    // The page an element of that number belongs to, or nullptr.
    const View* ViewOf(int id) const;
    std::optional<std::size_t> ViewNamed(std::u16string_view name) const;
    bool HasPage(std::u16string_view name) const;
    bool Dispatch(const std::function<void()>& work);
    bool PressKey(platform::Button& key);
    // What an input came to; a refusal becomes the note, in the page's words.
    bool Outcome(platform::PressOutcome outcome, platform::InputKind kind, const platform::Message& reason);
    void ForgetRefusedTexts();
    // Whether a token means something on the page on screen, and entering it.
    bool Takes(std::u16string_view token) const;
    bool Enter(std::u16string_view token);
    platform::String PartKey(const platform::FrameworkElement& part) const;

    platform::Application& application_;
    ElementTable table_;
    BrowserStore* store_;
    std::vector<View> views_;
    std::size_t current_ = 0;
    bool pageChanged_ = true;
    bool groupDigits_ = true;
    bool over_ = false;
    platform::String note_;
};

}  // namespace bexaro::hosts::web

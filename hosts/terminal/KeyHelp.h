#pragma once
// The help in the terminal's last two rows, made from what the page's keys and
// boxes declare and from the host's own commands ("F5:hex", "%:MOD", "y:share"), and
// fitted to the terminal's width. Adding a key to a page adds it here with no
// line of its own; knows no page, no key of any page, and nothing of curses.

#include "platform/Application.h"
#include "platform/PageAutomation.h"
#include "platform/String.h"

#include <memory>
#include <string_view>
#include <vector>

namespace bexaro::hosts::terminal {

// What the help tells, before it is fitted to a width.
struct HelpEntries {
    std::vector<platform::String> page;  // the page's keys
    std::vector<platform::String> host;  // the host's own commands
    // The keys while an item of the page's list is chosen, in place of the page's.
    std::vector<platform::String> chosen = {};
};

// The two rows of help: the lower one always shows, the upper one while the
// status line has nothing to say.
struct HelpLines {
    platform::String upper;
    platform::String lower;
    bool operator==(const HelpLines&) const = default;
};

// One entry per key that declares keyboard keys of its own that a terminal can
// send, in document order: those keys and the word the key goes by ("Esc/Del:clear").
// A key typed by what it shows (− for the − key) needs no help. Keys on function
// keys in a row are told together: "F5-F8:hex/dec/oct/bin".
std::vector<platform::String> PageKeyHelp(const std::vector<platform::KeyDeclaration>& keys);

// One entry per text box or number box (in the order given) whose AcceleratorKey
// names keys a terminal can send: those keys, single characters first, and the
// box's automation id (":/Ctrl+E:entry").
std::vector<platform::String> BoxKeyHelp(const std::vector<std::shared_ptr<platform::FrameworkElement>>& boxes);

// The keys that choose among the items of the page's first list and scroll it,
// if it has one, by the list's automation id ("↑↓/PgUp/PgDn:history"); none
// for a page without a list.
std::vector<platform::String> ListKeyHelp(const platform::FrameworkElement& root);

// The keys that scroll the page's first text that wraps, if it has one, by
// the text's automation id ("←→:exact"); none for a page without one.
std::vector<platform::String> WrappedTextKeyHelp(const platform::FrameworkElement& root);

// The keys while an item of that list is chosen: those that move the choice,
// Enter and Escape; none for a page without a list.
std::vector<platform::String> ChosenItemHelp(const platform::FrameworkElement& root);

// The host's own commands: share, copy as, grouping digits, quit, and Alt+N
// for each page but the one shown.
std::vector<platform::String> HostKeyHelp(const std::vector<platform::Application::NamedPage>& pages,
                                          std::u16string_view shownPage);

// What the status line says after the copy-as key: the key of each format and
// its label ("copy as: x Hex (0x…), b Binary (0b…)"; any other key cancels),
// or that there is nothing to copy.
platform::String CopyAsPrompt(const std::vector<platform::CopyFormat>& formats);

// The entries over two rows of `width` cells, the host's last, so that quitting
// is told on the lower row. The page's entries that do not fit are left out from
// the end, and "…" tells that some are missing.
HelpLines FitHelp(const HelpEntries& entries, int width);

}  // namespace bexaro::hosts::terminal

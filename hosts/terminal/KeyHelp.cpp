#include "hosts/terminal/KeyHelp.h"

#include "hosts/terminal/KeyMap.h"
#include "hosts/terminal/TerminalLook.h"
#include "hosts/terminal/TextFit.h"
#include "platform/ListView.h"
#include "platform/ShownText.h"
#include "platform/Translation.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <optional>
#include <string>

namespace bexaro::hosts::terminal {

using namespace platform;
namespace {

// Fewer function keys in a row are as short told one by one.
constexpr std::size_t shortestFunctionKeyRun = 3;
// Alt+1 to Alt+9 show pages; a tenth page has no key.
constexpr std::size_t pagesWithKeys = 9;

constexpr std::u16string_view cutMark = u"…";

String Number(std::size_t n) { return FromUtf8(std::to_string(n)); }

char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

bool SameIgnoringCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) return false;
    }
    return true;
}

// The word a key goes by: its caption where that spells its token ("MOD" for
// mod), in the user's language as the key shows it, else its token, because a
// caption that spells something else may be a value the key shows (a row with
// the number in one base) or a sign no keyboard has.
String Label(const KeyDeclaration& key) {
    const String& caption = key.key->Content();
    return SameIgnoringCase(caption, key.token) ? ShownContent(*key.key) : key.token;
}

std::u16string_view ShortName(std::u16string_view keyName) {
    if (keyName == u"Escape") return u"Esc";
    if (keyName == u"Delete") return u"Del";
    if (keyName == u"Backspace") return u"BS";
    return keyName;
}

// The keyboard keys worth telling for a key: the ones its markup adds, that a
// terminal sends, and that are not what the key shows.
std::vector<String> TellableKeys(const KeyDeclaration& key) {
    std::vector<String> names;
    if (!key.explicitShortcuts) return names;
    // Its own one-character token comes first, and goes without saying.
    const std::size_t first = key.token.size() == 1 ? 1 : 0;
    for (std::size_t i = first; i < key.shortcuts.size(); ++i) {
        const String& name = key.shortcuts[i];
        if (!TerminalSends(name) || name == key.key->Content() || name == key.token) continue;
        names.emplace_back(ShortName(name));
    }
    return names;
}

// The number of a function key's name ("F5": 5), if it is one.
std::optional<int> FunctionKeyNumber(std::u16string_view name) {
    if (name.size() < 2 || name[0] != u'F') return std::nullopt;
    int number = 0;
    for (const char16_t c : name.substr(1)) {
        if (c < u'0' || c > u'9') return std::nullopt;
        number = number * 10 + (c - u'0');
    }
    return number;
}

struct KeyHelpItem {
    std::vector<String> names;
    String label;
};

// How many items from `start` on are each on one function key, numbered one after another.
std::size_t FunctionKeyRun(const std::vector<KeyHelpItem>& items, std::size_t start) {
    std::size_t length = 0;
    std::optional<int> previous;
    for (std::size_t i = start; i < items.size() && items[i].names.size() == 1; ++i) {
        const std::optional<int> number = FunctionKeyNumber(items[i].names.front());
        if (!number || (previous && *number != *previous + 1)) break;
        previous = number;
        ++length;
    }
    return length;
}

String Joined(const std::vector<String>& parts, std::u16string_view separator) {
    String joined;
    for (const String& part : parts) {
        if (!joined.empty()) joined += separator;
        joined += part;
    }
    return joined;
}

// The page's first list, in document order, or nullptr.
const FrameworkElement* FirstList(const FrameworkElement& root) {
    if (dynamic_cast<const ListView*>(&root)) return &root;
    for (const auto& child : root.Children()) {
        if (const FrameworkElement* list = FirstList(*child)) return list;
    }
    return nullptr;
}

// The page's first text that wraps, in document order, or nullptr.
const FrameworkElement* FirstWrappedText(const FrameworkElement& root) {
    if (Wraps(root)) return &root;
    for (const auto& child : root.Children()) {
        if (const FrameworkElement* text = FirstWrappedText(*child)) return text;
    }
    return nullptr;
}

const String& ListLabel(const FrameworkElement& list) {
    return list.AutomationId().empty() ? list.AutomationName() : list.AutomationId();
}

int Columns(std::u16string_view text) { return TextColumns(text, std::numeric_limits<int>::max()); }

// The entries, a row at a time, no row wider than `width` unless one entry
// alone is. Rows fill from the last entry back, so that the last row is full
// and the host's commands, told last, stay together on it.
std::vector<String> Wrapped(const std::vector<String>& entries, int width) {
    std::vector<String> rows;
    int used = 0;
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        const int columns = Columns(*entry);
        if (!rows.empty() && used + 1 + columns <= width) {
            rows.back() = *entry + u" " + rows.back();
            used += 1 + columns;
            continue;
        }
        rows.push_back(*entry);
        used = columns;
    }
    std::reverse(rows.begin(), rows.end());
    return rows;
}

}  // namespace

std::vector<String> PageKeyHelp(const std::vector<KeyDeclaration>& keys) {
    std::vector<KeyHelpItem> items;
    for (const KeyDeclaration& key : keys) {
        std::vector<String> names = TellableKeys(key);
        if (!names.empty()) items.push_back({std::move(names), Label(key)});
    }
    std::vector<String> entries;
    for (std::size_t i = 0; i < items.size();) {
        const std::size_t run = FunctionKeyRun(items, i);
        if (run >= shortestFunctionKeyRun) {
            std::vector<String> labels;
            for (std::size_t j = i; j < i + run; ++j) labels.push_back(items[j].label);
            entries.push_back(items[i].names.front() + u"-" + items[i + run - 1].names.front() + u":" +
                              Joined(labels, u"/"));
            i += run;
            continue;
        }
        entries.push_back(Joined(items[i].names, u"/") + u":" + items[i].label);
        ++i;
    }
    return entries;
}

std::vector<String> BoxKeyHelp(const std::vector<std::shared_ptr<FrameworkElement>>& boxes) {
    std::vector<String> entries;
    for (const auto& box : boxes) {
        std::vector<String> names;
        const std::u16string_view keys = box->AcceleratorKey();
        for (std::size_t start = 0; start < keys.size();) {
            const std::size_t end = std::min(keys.find(u' ', start), keys.size());
            const std::u16string_view name = keys.substr(start, end - start);
            if (!name.empty() && TerminalSends(name)) names.emplace_back(ShortName(name));
            start = end + 1;
        }
        if (names.empty()) continue;
        // A lone ":" told last would run into the colon before the label.
        std::stable_partition(names.begin(), names.end(), [](const String& name) { return name.size() == 1; });
        const String& label = box->AutomationId().empty() ? box->AutomationName() : box->AutomationId();
        entries.push_back(Joined(names, u"/") + u":" + label);
    }
    return entries;
}

std::vector<String> ListKeyHelp(const FrameworkElement& root) {
    if (const FrameworkElement* list = FirstList(root)) {
        // X clears what the list holds: the page's history.
        return {u"\u2191\u2193/PgUp/PgDn:" + ListLabel(*list), u"X:" + FromUtf8(Tr("clear"))};
    }
    return {};
}

std::vector<String> WrappedTextKeyHelp(const FrameworkElement& root) {
    if (const FrameworkElement* text = FirstWrappedText(root)) return {u"\u2190\u2192:" + ListLabel(*text)};
    return {};
}

std::vector<String> ChosenItemHelp(const FrameworkElement& root) {
    const FrameworkElement* list = FirstList(root);
    if (!list) return {};
    // TRANSLATORS: the terminal's help while a history entry is chosen; keep the keys Enter and Esc.
    return {u"\u2191\u2193/Home/End/PgUp/PgDn:" + ListLabel(*list), FromUtf8(Tr("Enter:recall")),
            FromUtf8(Tr("Esc:leave"))};
}

std::vector<String> HostKeyHelp(const std::vector<Application::NamedPage>& pages, std::u16string_view shownPage) {
    // TRANSLATORS: the terminal's help line: a key, a colon, and what it does; keep the keys y, Y, g and q.
    std::vector<String> entries{FromUtf8(Tr("y:share")), FromUtf8(Tr("Y:copy as")), FromUtf8(Tr("g:group")),
                                FromUtf8(Tr("q:quit"))};
    for (std::size_t i = 0; i < pages.size() && i < pagesWithKeys; ++i) {
        if (pages[i].name == shownPage) continue;
        String entry(u"Alt+");
        entry += Number(i + 1) + u":" + TranslateWord(pages[i].name);
        entries.push_back(std::move(entry));
    }
    return entries;
}

String CopyAsPrompt(const std::vector<CopyFormat>& formats) {
    if (formats.empty()) return FromUtf8(Tr("nothing to copy"));
    String told;
    for (const CopyFormat& format : formats) {
        if (!told.empty()) told += u", ";
        told += format.key + u" " + TranslateWord(format.label);
    }
    // One sentence with its list in place, for the message catalogue.
    String prompt = FromUtf8(Tr("copy as: %1"));
    if (const auto at = prompt.find(u"%1"); at != String::npos) prompt.replace(at, 2, told);
    return prompt;
}

HelpLines FitHelp(const HelpEntries& entries, int width) {
    std::vector<String> rows;
    for (std::size_t kept = entries.page.size();; --kept) {
        std::vector<String> told(entries.page.begin(), entries.page.begin() + static_cast<std::ptrdiff_t>(kept));
        if (kept < entries.page.size()) told.emplace_back(cutMark);
        told.insert(told.end(), entries.host.begin(), entries.host.end());
        rows = Wrapped(told, width);
        if (rows.size() <= 2 || kept == 0) break;
    }
    switch (rows.size()) {
    case 0: return {};
    case 1: return {{}, rows[0]};
    default: return {rows[0], rows[1]};
    }
}

}  // namespace bexaro::hosts::terminal

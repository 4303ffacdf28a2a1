#include "hosts/web/HostWords.h"

#include "platform/Translation.h"

namespace bexaro::hosts::web {
namespace {

struct HostWord {
    std::string_view name;
    const char* words;
};

// The window's words where the browser does the same, so that both read alike
// in every language; mnemonics are dropped where shown.
constexpr HostWord hostWords[] = {
    {"copy", platform::TrNoop("&Copy")},
    {"paste", platform::TrNoop("Paste")},
    {"share", platform::TrNoop("Share")},
    {"copyAs", platform::TrNoop("Copy &as")},
    {"copied", platform::TrNoop("Copied")},
    {"nothingToCopy", platform::TrNoop("nothing to copy")},
    {"groupDigits", platform::TrNoop("&Group digits")},
    {"clearHistory", platform::TrNoop("Clear &history")},
    {"pages", platform::TrNoop("Pages")},
    {"shortcuts", platform::TrNoop("Keyboard shortcuts")},
    {"keys", platform::TrNoop("Keys")},
    {"action", platform::TrNoop("Action")},
    {"whatItDoes", platform::TrNoop("What it does")},
    {"typedKey", platform::TrNoop("The key with that character")},
    {"on", platform::TrNoop("on")},
    {"off", platform::TrNoop("off")},
    {"typedKeyHelp", platform::TrNoop("A key with one character on it is pressed by typing that character")},
    // TRANSLATORS: a button of the calculator in a browser: copies the address of what it shows.
    {"copyLink", platform::TrNoop("Copy link")},
    // TRANSLATORS: the note after Copy link.
    {"linkCopied", platform::TrNoop("Link copied")},
    // TRANSLATORS: a note when the browser refuses the calculator its clipboard.
    {"noClipboard", platform::TrNoop("The browser keeps the clipboard from this page: use Ctrl+C and Ctrl+V")},
    // TRANSLATORS: the note when an error the calculator could not handle ended its run in a browser tab.
    {"stopped", platform::TrNoop("Bexaro stopped after an error: reload the page")},
    // TRANSLATORS: the help for the browser's own keys: %1 is a page's number.
    {"showPage", platform::TrNoop("Show page %1")},
};

}  // namespace

platform::String WithoutMnemonic(std::string_view label) {
    std::string shown(label);
    // "(&C)" after words of another script goes whole, a lone '&' alone.
    if (const auto at = shown.find("(&"); at != std::string::npos && at + 3 < shown.size() && shown[at + 3] == ')') {
        shown.erase(at, 4);
        while (!shown.empty() && shown.back() == ' ') shown.pop_back();
    }
    std::string plain;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (shown[i] == '&' && i + 1 < shown.size() && shown[i + 1] != '&') continue;
        if (shown[i] == '&') ++i;
        plain += shown[i];
    }
    return platform::FromUtf8(plain);
}

void WriteHostWords(JsonWriter& json) {
    json.BeginObject();
    for (const HostWord& word : hostWords) json.Field(word.name, WithoutMnemonic(platform::Tr(word.words)));
    json.EndObject();
}

}  // namespace bexaro::hosts::web

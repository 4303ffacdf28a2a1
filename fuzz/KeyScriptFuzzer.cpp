// Fuzzes the key-script reader: any bytes, read whole or streamed through a
// pipe in reads of any size, give the same tokens at the same places, and
// checking a script against the real pages' words never fails on anything but
// a token it names. The script's first tokens then run on the float page, key
// by key and text by text as the scripted host runs them, and what its display
// shows stays one line of ASCII.

#include "fuzz/InputCap.h"
#include "hosts/script/KeyScript.h"
#include "hosts/script/ScriptHost.h"
#include "page/FloatPage.h"
#include "page/MainPage.h"
#include "page/ProgrammerPage.h"
#include "platform/PageAutomation.h"
#include "platform/Window.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using bexaro::hosts::script::ScriptToken;

struct Seen {
    std::string text;
    uint64_t number, offset, size;
    bool operator==(const Seen&) const = default;
};

std::vector<Seen> Collect(bexaro::hosts::script::TokenSource& tokens) {
    std::vector<Seen> seen;
    while (const auto token = tokens.Next()) {
        seen.push_back({std::string(token->text), token->number, token->offset, token->size});
    }
    return seen;
}

// Each read is a system call, which costs more than reading the bytes it brings: a long script is
// read in at most this many, so at least 1/16 of it at a time. Read boundaries still fall anywhere
// in a token, and a token too long to keep (more than maxTokenLength bytes) still spans several.
constexpr std::size_t kMostReads = 16;

// A key costs the page a few microseconds (more under the sanitizers): the first tokens run, so
// that an input still takes well under a millisecond.
constexpr std::size_t kMostTokensRun = 12;

constexpr std::size_t kFloatPage = 2;

// The application's three pages with their words, built once: a fresh set for every input would
// cost reading their markup each time. The float page is put back in its first state after each
// script has run on it, its history emptied, so that an input gives the same run whatever came
// before, and what the run allocated is freed within it (else the fuzzer looks for a leak).
class Pages {
public:
    Pages() {
        bexaro::platform::Window::Current(std::make_shared<bexaro::platform::Window>());
        pages_ = {std::make_shared<bexaro::MainPage>(), std::make_shared<bexaro::ProgrammerPage>(), floatPage_};
        for (const auto& page : pages_) {
            page->OnNavigatedTo(bexaro::platform::NavigationEventArgs{});
            keys_.emplace_back(page);
            words_.push_back(bexaro::hosts::script::ReadWords(keys_.back()));
        }
        vocabulary_.emplace(std::vector<std::string>{"basic", "programmer", "float"},
                            [this](std::size_t page) { return words_[page]; });
    }

    const bexaro::hosts::script::Vocabulary& Words() const { return *vocabulary_; }

    // Runs the script's first tokens on the float page, as the scripted host would on it.
    void RunOnFloatPage(std::string_view script) {
        const auto tokens = bexaro::hosts::script::TokensOfText(script);
        for (std::size_t count = 0; count < kMostTokensRun; ++count) {
            const auto token = tokens->Next();
            if (!token) break;
            if (token->size > bexaro::hosts::script::maxTokenLength) continue;
            if (const auto meaning = vocabulary_->LookUp(token->text, kFloatPage)) Run(token->text, *meaning);
        }
        // Every text the page shows in its display is ASCII, on one line.
        for (const char16_t c : Floats().Display()->Text()) {
            if (c < 0x20 || c > 0x7e) std::abort();
        }
        floatPage_->ClearHistory();
        for (const char16_t* token : {u"clear", u"f32", u"rne"}) Floats().Find(token)->Invoke();
    }

private:
    const bexaro::platform::PageAutomation& Floats() const { return keys_[kFloatPage]; }

    void Run(std::string_view token, const bexaro::hosts::script::TokenMeaning& meaning) {
        using bexaro::hosts::script::TokenKind;
        switch (meaning.kind) {
        case TokenKind::Key: Floats().Keys()[meaning.key].key->Invoke(); break;
        case TokenKind::Digits:
            for (const char c : token) {
                if (const auto digit = vocabulary_->LookUp(std::string_view(&c, 1), kFloatPage)) {
                    Floats().Keys()[digit->key].key->Invoke();
                }
            }
            break;
        case TokenKind::Text: {
            const bexaro::platform::String text = bexaro::platform::FromUtf8(token);
            if (const auto* input = Floats().FindTextInput(text)) {
                floatPage_->EnterText(input->prefix, std::u16string_view(text).substr(input->prefix.size()));
            }
            break;
        }
        case TokenKind::Share:
        case TokenKind::SwitchPage: break;
        }
    }

    std::shared_ptr<bexaro::FloatPage> floatPage_ = std::make_shared<bexaro::FloatPage>();
    std::vector<std::shared_ptr<bexaro::platform::Page>> pages_;
    std::vector<bexaro::platform::PageAutomation> keys_;
    std::vector<bexaro::hosts::script::PageWords> words_;
    std::optional<bexaro::hosts::script::Vocabulary> vocabulary_;
};

Pages& ThePages() {
    static Pages pages;
    return pages;
}

}  // namespace

// Below maxTokenLength a token's length changes nothing but how many reads it spans, and a few
// hundred bytes read 1 to 16 at a time already make that many; 4 KiB leaves room for long tokens
// among short ones. Every byte more is read twice, once through the pipe, and checked against three
// pages, at the cost of other inputs. A token too long to keep (past 64 KiB) would not fit the
// pipe, which is why longer scripts are skipped below; KeyScriptTest reads one.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    bexaro::fuzz::CapInputLength(argc, argv, 4096);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    // The first byte picks the read size; the rest is the script. A pipe holds
    // 64 KiB, so the whole script is written before it is read.
    if (size == 0 || size > 60000) return 0;
    const std::string_view script(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::size_t readSize = std::max<std::size_t>(1 + data[0] % 16, (script.size() + kMostReads - 1) / kMostReads);

    const auto whole = bexaro::hosts::script::TokensOfText(script);
    const std::vector<Seen> expected = Collect(*whole);

    int fds[2];
    if (pipe(fds) != 0) std::abort();
    if (write(fds[1], script.data(), script.size()) != static_cast<ssize_t>(script.size())) std::abort();
    close(fds[1]);
    const auto streamed = bexaro::hosts::script::TokensOfStream(fds[0], readSize);
    const std::vector<Seen> actual = Collect(*streamed);
    close(fds[0]);
    if (actual != expected) std::abort();

    Pages& pages = ThePages();
    for (const std::size_t page : {0u, 1u, 2u}) {
        if (const auto problem = bexaro::hosts::script::CheckScript(script, pages.Words(), page)) {
            // One line, printable ASCII only, whatever the script held.
            for (const char c : *problem) {
                if (c < 0x20 || c > 0x7e) std::abort();
            }
            if (problem->size() > 300) std::abort();
        }
    }
    pages.RunOnFloatPage(script);
    return 0;
}

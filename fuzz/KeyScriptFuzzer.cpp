// Fuzzes the key-script reader: any bytes, read whole or streamed through a
// pipe in reads of any size, give the same tokens at the same places, and
// checking a script never fails on anything but a token it names.

#include "fuzz/InputCap.h"
#include "hosts/script/KeyScript.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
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

}  // namespace

// Length is needed only for tokens too long to keep: room for two of them, one after the other
// (the second must not see what the first held), and a few short tokens around them.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    bexaro::fuzz::CapInputLength(argc, argv, 2 * bexaro::hosts::script::maxTokenLength + 128);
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

    static const bexaro::hosts::script::Vocabulary vocabulary({"basic", "programmer"}, [](std::size_t page) {
        bexaro::hosts::script::PageWords words;
        words.keys = {"0", "1", "A", "F", "+", "=", "clear", "hex"};
        if (page == 1) {
            words.keys.emplace_back("mod");
            words.texts.push_back({"paste:", [](std::string_view) { return true; }});
        }
        return words;
    });
    for (const std::size_t page : {0u, 1u}) {
        if (const auto problem = bexaro::hosts::script::CheckScript(script, vocabulary, page)) {
            // One line, printable ASCII only, whatever the script held.
            for (const char c : *problem) {
                if (c < 0x20 || c > 0x7e) std::abort();
            }
            if (problem->size() > 300) std::abort();
        }
    }
    return 0;
}

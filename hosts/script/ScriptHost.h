#pragma once
// The headless host: presses the page's keys as a key script says and reports
// on stdout, as JSON lines with --trace, else the shared packages and the final
// display. It clicks and reads; it never computes, and it knows the pages only
// through what they declare. Tokens run as they arrive; output is flushed
// whenever the script makes it wait.

#include "hosts/script/KeyScript.h"
#include "hosts/script/KeyVocabulary.h"
#include "platform/Host.h"
#include "platform/PageAutomation.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace bexaro::hosts::script {

// A page's words, as its keys and text inputs declare them.
PageWords ReadWords(const platform::PageAutomation& keys);

class ScriptHost : public platform::Host {
public:
    // wholeScript is the script the tokens come from when it is held whole: it
    // is checked before any key runs, so that a bad one prints nothing.
    ScriptHost(std::unique_ptr<TokenSource> tokens, std::optional<std::string_view> wholeScript, bool trace,
               std::FILE* out = stdout, std::FILE* err = stderr);
    void Run(platform::Application& application) override;

    // 0, 2 when the script held a token that cannot run, 1 when reading or writing failed.
    int Status() const { return status_; }

private:
    std::unique_ptr<TokenSource> tokens_;
    std::optional<std::string_view> wholeScript_;
    bool trace_;
    std::FILE* out_;
    std::FILE* err_;
    int status_ = 0;
};

}  // namespace bexaro::hosts::script

#pragma once
// The headless host: presses the page's keys as a key script says and reports
// on stdout, as JSON lines with --trace, else the shared packages and the final
// display. It clicks and reads; it never computes. Tokens run as they arrive;
// output is flushed whenever the script makes it wait.

#include "hosts/script/KeyScript.h"
#include "platform/Host.h"

#include <cstdio>
#include <memory>
#include <string>

namespace bexaro::hosts::script {

class ScriptHost : public platform::Host {
public:
    ScriptHost(std::unique_ptr<TokenSource> tokens, ScriptPage startPage, bool trace, std::FILE* out = stdout,
               std::FILE* err = stderr);
    void Run(platform::Application& application) override;

    // 0, 2 when the script held a token that cannot run, 1 when reading or writing failed.
    int Status() const { return status_; }

private:
    std::unique_ptr<TokenSource> tokens_;
    ScriptPage startPage_;
    bool trace_;
    std::FILE* out_;
    std::FILE* err_;
    int status_ = 0;
};

}  // namespace bexaro::hosts::script

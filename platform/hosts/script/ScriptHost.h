#pragma once
// The headless host: presses the page's keys as a key script says and reports
// on stdout, as JSON lines with --trace, else the shared packages and the final
// display. It clicks and reads; it never computes.

#include "platform/Host.h"
#include "platform/hosts/script/KeyScript.h"

#include <cstdio>
#include <memory>
#include <string>

namespace platform::hosts {

class ScriptHost : public Host {
public:
    // The script text must outlive the host: its tokens point into it.
    ScriptHost(KeyScript script, bool trace, std::FILE* out = stdout, std::FILE* err = stderr);
    void Run(Application& application) override;

private:
    KeyScript script_;
    bool trace_;
    std::FILE* out_;
    std::FILE* err_;
};

}  // namespace platform::hosts

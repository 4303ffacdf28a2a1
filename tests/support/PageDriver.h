#pragma once
// Drives a real page, built from the real markup, the way a person would: by
// pressing its keys. Tokens are those of the key scripts ("1", "+", "hex", ...).

#include "platform/Page.h"
#include "platform/PageAutomation.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

namespace bexaro::testing {

class PageDriver {
public:
    explicit PageDriver(std::shared_ptr<platform::Page> page) : keys_(std::move(page)) {}

    // Presses each key of a space-separated list; a disabled key is pressed all the same.
    void Press(const std::string& tokens) {
        std::istringstream stream(tokens);
        std::string token;
        while (stream >> token) {
            const auto key = keys_.Find(platform::FromUtf8(token));
            ASSERT_NE(key, nullptr) << "no key for " << token;
            key->Invoke();
        }
    }

    std::string Display() const { return platform::ToUtf8(keys_.Display()->Text()); }
    std::string Base() const { return platform::ToUtf8(keys_.BaseLabel()->Text()); }
    std::string Enabled() const { return keys_.EnabledDigits(); }
    const platform::PageAutomation& Keys() const { return keys_; }

private:
    platform::PageAutomation keys_;
};

}  // namespace bexaro::testing

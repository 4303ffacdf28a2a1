#pragma once
// The key tokens of every page, as --help lists them: read from the pages'
// own declarations by a host that shows each page once and presses nothing.

#include "platform/Host.h"

#include <string>
#include <vector>

namespace bexaro::hosts::script {

// Tokens in a short form: "0"-"9" as "0-9" and "A"-"F" as "A-F", first, and
// a run of numbered tokens ("bit0" ... "bit63") as its ends, where its first
// member stood; every other token in its place.
std::vector<std::string> CompactTokens(const std::vector<std::string>& tokens);

// Lines of at most width columns: each page's name and its tokens, the
// following lines indented.
std::string WrapTokenLines(const std::vector<std::pair<std::string, std::vector<std::string>>>& pages,
                           std::size_t width);

class TokenListingHost : public platform::Host {
public:
    void Run(platform::Application& application) override;
    // The listing, once the run is over; empty when it failed.
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

}  // namespace bexaro::hosts::script

#pragma once
// Bexaro's --help in the manner of a well-kept Linux tool: usage lines, a short
// description, the options in two aligned columns within 80 columns, then the
// footer as written. CLI11's own notes ("Excludes:", "Needs:", value types and
// sets) stay out: the descriptions say it in words.

#include <CLI/CLI.hpp>

#include <string>
#include <vector>

namespace bexaro {

class HelpFormatter final : public CLI::Formatter {
public:
    // usage: one synopsis per line, without the program's name.
    explicit HelpFormatter(std::vector<std::string> usage);

    std::string make_help(const CLI::App* app, std::string name, CLI::AppFormatMode mode) const override;

private:
    std::vector<std::string> usage_;
};

}  // namespace bexaro

#pragma once
// The command line's errors in the program's own words, chosen by the kind of
// error and said with its arguments ("--keys is given more than once"), never
// the option library's English. The checks of option values are our own too:
// a value is taken in any case ("--base HEX"), and a refused one is said at once.

#include <CLI/CLI.hpp>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace bexaro {

// A refused command line, with the message the user reads.
class OptionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The checks of the options' values, and what is wrong with a command line they
// or CLI11 refused. Keeps the choices of each option it checks, to name them
// when a value is missing.
class OptionMessages {
public:
    // Takes one of choices in any case and hands it on as written among them; throws
    // OptionError "--base takes hex, dec, oct or bin, not 'x'" for anything else.
    CLI::Validator OneOf(std::string option, std::vector<std::string> choices);

    // Takes a whole decimal number from low to high; throws OptionError
    // "--word takes a whole number from 1 to 64, not '65'" for anything else.
    static CLI::Validator WholeNumberIn(std::string option, unsigned low, unsigned high);

    // What is wrong with the command line, for an error CLI11 raised while parsing it into
    // cli. lastArgument is the command line's last argument, as written.
    std::string ErrorMessage(const CLI::ParseError& error, const CLI::App& cli, const std::string& lastArgument) const;

private:
    std::string MissingValue(const CLI::Option& option) const;

    std::vector<std::pair<std::string, std::vector<std::string>>> choices_;
};

}  // namespace bexaro

#pragma once
// The command line's errors in the program's own words, chosen by the kind of
// error and said with its arguments ("--keys is given more than once"), never
// the option library's English. The checks of option values are our own too:
// a value is taken in any case ("--base HEX"), and a refused one is said at once.

#include <CLI/CLI.hpp>

#include <stdexcept>
#include <string>
#include <vector>

namespace bexaro {

// A refused command line, with the message the user reads.
class OptionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Takes one of choices in any case and hands it on as written among them;
// throws OptionError "--base takes hex, dec, oct or bin, not 'x'" for anything else.
CLI::Validator OneOf(std::string option, std::vector<std::string> choices);

// Takes a whole decimal number from low to high; throws OptionError
// "--word takes a whole number from 1 to 64, not '65'" for anything else.
CLI::Validator WholeNumberIn(std::string option, unsigned low, unsigned high);

// What is wrong with the command line, for an error CLI11 raised while parsing it
// into cli. lastArgument is the command line's last argument, as written.
std::string OptionErrorMessage(const CLI::ParseError& error, const CLI::App& cli, const std::string& lastArgument);

}  // namespace bexaro

#include "app/OptionErrors.h"

#include "platform/Translation.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace bexaro {
namespace {

using platform::Format;
using platform::Tr;

// "auto, window or terminal".
std::string Choices(const std::vector<std::string>& choices) {
    std::string said;
    for (std::size_t i = 0; i < choices.size(); ++i) {
        if (i == 0) {
            said = choices[i];
        } else if (i + 1 < choices.size()) {
            said = Format("%1, %2", {said, choices[i]});
        } else {
            // TRANSLATORS: the last two of a list of choices: "auto, window or terminal".
            said = Format(Tr("%1 or %2"), {said, choices[i]});
        }
    }
    return said;
}

bool EqualIgnoringCase(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// The option an argument names ("--ui" of "--ui=x"), when it is one of cli's.
const CLI::Option* OptionNamed(const CLI::App& cli, const std::string& argument) {
    if (!argument.starts_with("--")) return nullptr;
    return cli.get_option_no_throw(argument.substr(0, argument.find('=')));
}

bool TakesValue(const CLI::Option& option) { return option.get_expected_max() != 0; }

// The first pair of options that CLI11 found one needing and not given, or both given while
// one excludes the other: the options in the order they were declared, as CLI11 checks them.
std::string RequirementMessage(const CLI::App& cli) {
    for (const CLI::Option* option : cli.get_options()) {
        if (option->count() == 0) continue;
        for (const CLI::Option* needed : option->get_needs()) {
            if (needed->count() == 0) {
                // TRANSLATORS: %1 and %2 are options: "--trace works only with --keys".
                return Format(Tr("%1 works only with %2"), {option->get_name(), needed->get_name()});
            }
        }
        for (const CLI::Option* excluded : option->get_excludes()) {
            if (excluded->count() != 0) {
                // TRANSLATORS: %1 and %2 are options: "--eval and --keys cannot be used together".
                return Format(Tr("%1 and %2 cannot be used together"), {option->get_name(), excluded->get_name()});
            }
        }
    }
    return {};
}

}  // namespace

CLI::Validator OptionMessages::OneOf(std::string option, std::vector<std::string> choices) {
    choices_.emplace_back(option, choices);
    return CLI::Validator(
        [option = std::move(option), choices = std::move(choices)](std::string& value) {
            for (const std::string& choice : choices) {
                if (EqualIgnoringCase(value, choice)) {
                    value = choice;
                    return std::string();
                }
            }
            // TRANSLATORS: %1 is an option, %2 its choices ("hex, dec, oct or bin"), %3 the value given.
            throw OptionError(Format(Tr("%1 takes %2, not '%3'"), {option, Choices(choices), value}));
        },
        "");
}

CLI::Validator OptionMessages::WholeNumberIn(std::string option, unsigned low, unsigned high) {
    return CLI::Validator(
        [option = std::move(option), low, high](std::string& value) {
            const bool digits = !value.empty() && value.size() <= 9 &&
                                std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
            const unsigned number = digits ? static_cast<unsigned>(std::stoul(value)) : 0;
            if (!digits || number < low || number > high) {
                // TRANSLATORS: %1 is an option, %2 and %3 the range's ends, %4 the value given.
                throw OptionError(Format(Tr("%1 takes a whole number from %2 to %3, not '%4'"),
                                         {option, std::to_string(low), std::to_string(high), value}));
            }
            // Handed on plainly: the library would read a leading zero as octal.
            value = std::to_string(number);
            return std::string();
        },
        "");
}

// "--ui needs WHERE: auto, window or terminal".
std::string OptionMessages::MissingValue(const CLI::Option& option) const {
    const std::string name = option.get_name();
    std::string what = option.get_type_name();
    what = what.substr(0, what.find(':'));
    if (what.empty()) what = Tr("argument");
    for (const auto& [known, choices] : choices_) {
        if (known != name) continue;
        // TRANSLATORS: %1 is an option, %2 what it lacks ("WHERE"), %3 its choices: "auto, window or terminal".
        return Format(Tr("%1 needs %2: %3"), {name, what, Choices(choices)});
    }
    // TRANSLATORS: %1 is an option, such as --keys; %2 what it lacks, "TOKENS".
    return Format(Tr("%1 needs %2"), {name, what});
}

std::string OptionMessages::ErrorMessage(const CLI::ParseError& error, const CLI::App& cli,
                                         const std::string& lastArgument) const {
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error)) {
        // Parsing stops at an option that ends the command line without its value; else a
        // value was given twice to an option that takes one.
        const CLI::Option* last = OptionNamed(cli, lastArgument);
        const std::size_t equals = lastArgument.find('=');
        if (last && TakesValue(*last) && (equals == std::string::npos || equals + 1 == lastArgument.size())) {
            return MissingValue(*last);
        }
        for (const CLI::Option* option : cli.get_options()) {
            if (TakesValue(*option) && option->count() > 1) {
                // TRANSLATORS: %1 is an option, such as --keys.
                return Format(Tr("%1 is given more than once"), {option->get_name()});
            }
        }
    } else if (dynamic_cast<const CLI::RequiresError*>(&error) || dynamic_cast<const CLI::ExcludesError*>(&error)) {
        if (std::string message = RequirementMessage(cli); !message.empty()) return message;
    }
    return error.what();
}

}  // namespace bexaro

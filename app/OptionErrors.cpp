#include "app/OptionErrors.h"

#include "platform/Translation.h"

#include <regex>

namespace bexaro {
namespace {

// "{auto,window,terminal}" -> "auto, window or terminal".
std::string Choices(std::string list) {
    if (list.size() >= 2 && list.front() == '{' && list.back() == '}') list = list.substr(1, list.size() - 2);
    std::string said;
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t comma = list.find(',', start);
        const std::string choice = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        // TRANSLATORS: the last two of a list of choices: "auto, window or terminal".
        if (!said.empty())
            said = platform::Format(comma == std::string::npos ? platform::Tr("%1 or %2") : "%1, %2", {said, choice});
        else
            said = choice;
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return said;
}

}  // namespace

std::string OptionErrorInOwnWords(std::string_view message) {
    const std::string text(message);
    std::smatch m;
    static const std::regex twice(R"(^(--[\w-]+): At Most \d+ required but received \d+$)");
    static const std::regex missing(R"(^(--[\w-]+): \d+ required (\w+)(?::(\{[^}]*\}))? missing$)");
    static const std::regex notIn(R"(^(--[\w-]+): (.*) not in (\{[^}]*\})$)");
    static const std::regex notInRange(R"(^(--[\w-]+): Value (.*) not in range (\S+) to (\S+)$)");
    static const std::regex requires_(R"(^(--[\w-]+) requires (--[\w-]+)$)");
    static const std::regex excludes(R"(^(--[\w-]+) excludes (--[\w-]+)$)");
    using platform::Format;
    using platform::Tr;
    // TRANSLATORS: %1 is an option, such as --keys.
    if (std::regex_match(text, m, twice)) return Format(Tr("%1 is given more than once"), {m[1].str()});
    if (std::regex_match(text, m, missing)) {
        // CLI11 says what is missing in one word, "argument" in practice.
        const std::string what = m[2].str() == "argument" ? Tr("argument") : m[2].str();
        if (!m[3].matched) {
            // TRANSLATORS: %1 is an option, such as --keys; %2 what it lacks, "argument".
            return Format(Tr("%1 needs %2"), {m[1].str(), what});
        }
        // TRANSLATORS: %1 is an option, %2 what it lacks ("argument"), %3 its choices: "auto, window or terminal".
        return Format(Tr("%1 needs %2: %3"), {m[1].str(), what, Choices(m[3].str())});
    }
    if (std::regex_match(text, m, notInRange)) {
        // TRANSLATORS: %1 is an option, %2 and %3 the range's ends, %4 the value given.
        return Format(Tr("%1 takes a whole number from %2 to %3, not '%4'"),
                      {m[1].str(), m[3].str(), m[4].str(), m[2].str()});
    }
    if (std::regex_match(text, m, notIn)) {
        // TRANSLATORS: %1 is an option, %2 its choices ("hex, dec, oct or bin"), %3 the value given.
        return Format(Tr("%1 takes %2, not '%3'"), {m[1].str(), Choices(m[3].str()), m[2].str()});
    }
    // TRANSLATORS: %1 and %2 are options: "--trace works only with --keys".
    if (std::regex_match(text, m, requires_)) return Format(Tr("%1 works only with %2"), {m[1].str(), m[2].str()});
    if (std::regex_match(text, m, excludes)) {
        // TRANSLATORS: %1 and %2 are options: "--eval and --keys cannot be used together".
        return Format(Tr("%1 and %2 cannot be used together"), {m[1].str(), m[2].str()});
    }
    return text;
}

}  // namespace bexaro

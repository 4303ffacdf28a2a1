#include "app/OptionErrors.h"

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
        if (!said.empty()) said += comma == std::string::npos ? " or " : ", ";
        said += choice;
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
    if (std::regex_match(text, m, twice)) return m[1].str() + " is given more than once";
    if (std::regex_match(text, m, missing)) {
        std::string said = m[1].str() + " needs " + m[2].str();
        if (m[3].matched) said += ": " + Choices(m[3].str());
        return said;
    }
    if (std::regex_match(text, m, notInRange)) {
        return m[1].str() + " takes a whole number from " + m[3].str() + " to " + m[4].str() + ", not '" + m[2].str() +
               "'";
    }
    if (std::regex_match(text, m, notIn)) {
        return m[1].str() + " takes " + Choices(m[3].str()) + ", not '" + m[2].str() + "'";
    }
    if (std::regex_match(text, m, requires_)) return m[1].str() + " works only with " + m[2].str();
    if (std::regex_match(text, m, excludes)) return m[1].str() + " and " + m[2].str() + " cannot be used together";
    return text;
}

}  // namespace bexaro

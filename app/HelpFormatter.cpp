#include "app/HelpFormatter.h"

#include "platform/Translation.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <string_view>
#include <utility>
#include <vector>

#include <wchar.h>

namespace bexaro {
namespace {

constexpr std::size_t lineWidth = 80;
// The widest the names column grows; a longer name puts its description on the next line.
constexpr std::size_t widestNames = 30;

// "-h, --help", or "    --keys TOKENS" so that long names line up under long names.
std::string OptionNames(const CLI::Option& option) {
    std::string names;
    for (const auto& name : option.get_snames()) names += (names.empty() ? "-" : ", -") + name;
    for (const auto& name : option.get_lnames()) names += (names.empty() ? "    --" : ", --") + name;
    if (option.get_expected_max() != 0) {  // a flag expects no value
        // CLI11 appends its checks' descriptions (":{a,b}") to the type's name,
        // and calls every string TEXT; the option's own name in capitals says more.
        std::string type = option.get_type_name();
        type = type.substr(0, type.find(':'));
        if ((type.empty() || type == "TEXT") && !option.get_lnames().empty()) {
            type = option.get_lnames().front();
            std::transform(type.begin(), type.end(), type.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        }
        names += " " + type;
    }
    return names;
}

// The bytes of the UTF-8 character that starts at position: a stray byte stands alone.
std::size_t CharacterBytes(std::string_view text, std::size_t position) {
    const auto lead = static_cast<unsigned char>(text[position]);
    const std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF8 ? 4 : 1;
    return std::min(length, text.size() - position);
}

// The code point of the character at position, of that many bytes (no check:
// text that is not UTF-8 only wraps less neatly).
char32_t CharacterAt(std::string_view text, std::size_t position, std::size_t bytes) {
    const auto lead = static_cast<unsigned char>(text[position]);
    if (bytes == 1) return lead;
    char32_t character = lead & (0x7Fu >> bytes);
    for (std::size_t i = 1; i < bytes; ++i) {
        character = (character << 6) | (static_cast<unsigned char>(text[position + i]) & 0x3Fu);
    }
    return character;
}

// The columns a character takes on a terminal: two for the wide characters of
// Chinese and Japanese, one for others and wherever the locale cannot tell.
std::size_t CharacterColumns(char32_t character) {
    const int columns = ::wcwidth(static_cast<wchar_t>(character));
    return columns < 0 ? 1 : static_cast<std::size_t>(columns);
}

// A piece of text that a line may end after: a word, or a single wide
// character (Chinese and Japanese break between them, not at spaces).
struct WrapUnit {
    std::string text;
    std::size_t columns = 0;
    bool spaceBefore = false;
};

std::vector<WrapUnit> WrapUnits(std::string_view text) {
    std::vector<WrapUnit> units;
    WrapUnit unit;
    bool space = false;
    const auto finish = [&] {
        if (unit.text.empty()) return;
        units.push_back(std::move(unit));
        unit = WrapUnit{};
    };
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t bytes = CharacterBytes(text, at);
        if (std::isspace(static_cast<unsigned char>(text[at]))) {
            finish();
            space = true;
            at += bytes;
            continue;
        }
        if (unit.text.empty()) unit.spaceBefore = std::exchange(space, false);
        const std::size_t columns = CharacterColumns(CharacterAt(text, at, bytes));
        unit.text.append(text.substr(at, bytes));
        unit.columns += columns;
        at += bytes;
        if (columns == 2) finish();
    }
    finish();
    return units;
}

// Breaks text into lines of at most width columns, at spaces and between wide
// characters (a longer word stands alone on its line).
std::vector<std::string> WrapText(const std::string& text, std::size_t width) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t lineColumns = 0;
    for (const WrapUnit& unit : WrapUnits(text)) {
        const std::size_t gap = !line.empty() && unit.spaceBefore ? 1 : 0;
        if (!line.empty() && lineColumns + gap + unit.columns > width) {
            lines.push_back(std::move(line));
            line.clear();
            lineColumns = 0;
        }
        if (!line.empty() && unit.spaceBefore) {
            line += ' ';
            ++lineColumns;
        }
        line += unit.text;
        lineColumns += unit.columns;
    }
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

}  // namespace

HelpFormatter::HelpFormatter(std::vector<std::string> usage) : usage_(std::move(usage)) {}

std::string HelpFormatter::make_help(const CLI::App* app, std::string name, CLI::AppFormatMode) const {
    std::ostringstream out;
    for (std::size_t i = 0; i < usage_.size(); ++i) {
        // TRANSLATORS: %1 is the program's name, %2 its options: "Usage: bexaro [OPTION]...".
        out << platform::Format(i == 0 ? platform::Tr("Usage: %1 %2") : platform::Tr("  or:  %1 %2"), {name, usage_[i]})
            << '\n';
    }
    for (const auto& line : WrapText(platform::Tr(app->get_description().c_str()), lineWidth)) out << line << '\n';

    // Help and version last, as is the custom; options without a group are hidden.
    auto options = app->get_options([](const CLI::Option* option) { return !option->get_group().empty(); });
    std::stable_partition(options.begin(), options.end(), [app](const CLI::Option* option) {
        return option != app->get_help_ptr() && option != app->get_version_ptr();
    });
    std::vector<std::pair<std::string, std::string>> rows;
    std::size_t namesWidth = 0;
    for (const CLI::Option* option : options) {
        rows.emplace_back("  " + OptionNames(*option), platform::Tr(option->get_description().c_str()));
        if (rows.back().first.size() <= widestNames) namesWidth = std::max(namesWidth, rows.back().first.size());
    }
    const std::size_t descriptionColumn = namesWidth + 2;
    out << '\n' << platform::Tr("Options:") << '\n';
    for (const auto& [names, description] : rows) {
        const auto lines = WrapText(description, lineWidth - descriptionColumn);
        std::size_t next = 0;
        out << names;
        if (names.size() + 2 <= descriptionColumn && !lines.empty()) {
            out << std::string(descriptionColumn - names.size(), ' ') << lines[next++];
        }
        out << '\n';
        for (; next < lines.size(); ++next) out << std::string(descriptionColumn, ' ') << lines[next] << '\n';
    }

    const std::string footer = app->get_footer();
    if (!footer.empty()) out << '\n' << footer << '\n';
    return out.str();
}

}  // namespace bexaro

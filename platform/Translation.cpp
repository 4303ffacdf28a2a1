#include "platform/Translation.h"

#include <libintl.h>

#include <atomic>
#include <clocale>
#include <optional>
#include <system_error>
#include <vector>

namespace bexaro::platform {
namespace {

std::atomic<bool> enabled{false};
std::atomic<std::filesystem::path (*)()> deferredDirectory{nullptr};

// Whether texts are translated, turning translation on first if a run asked
// for that at the first text looked up.
bool Enabled() noexcept {
    if (enabled) return true;
    const auto localeDirectory = deferredDirectory.exchange(nullptr);
    if (!localeDirectory) return false;
    try {
        EnableTranslation(localeDirectory());
    } catch (...) {
        // Out of memory for a path: the texts stay the program's own English.
    }
    return enabled;
}

template <typename Char>
std::basic_string<Char> FormatWith(std::basic_string_view<Char> format, const std::basic_string_view<Char>* arguments,
                                   std::size_t argumentCount) {
    std::basic_string<Char> text;
    text.reserve(format.size());
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] == Char('%') && i + 1 < format.size()) {
            const Char next = format[i + 1];
            if (next == Char('%')) {
                text += Char('%');
                ++i;
                continue;
            }
            if (next >= Char('1') && next <= Char('9')) {
                const auto index = static_cast<std::size_t>(next - Char('1'));
                if (index < argumentCount) text += arguments[index];
                ++i;
                continue;
            }
        }
        text += format[i];
    }
    return text;
}

}  // namespace

void EnableTranslation(const std::filesystem::path& localeDirectory) {
    // Only the two categories that the message language and its characters
    // need: LC_ALL would bring the user's number format into every printf.
    std::setlocale(LC_MESSAGES, "");
    std::setlocale(LC_CTYPE, "");
    bindtextdomain(textDomain, localeDirectory.c_str());
    bind_textdomain_codeset(textDomain, "UTF-8");
    enabled = true;
}

bool TranslationEnabled() noexcept { return enabled; }

void EnableTranslationOnFirstUse(std::filesystem::path (*localeDirectory)()) { deferredDirectory = localeDirectory; }

std::filesystem::path LocaleDirectory(const std::filesystem::path& programDirectory,
                                      const std::filesystem::path& relativeFromProgram) {
    std::error_code error;
    const auto buildTree = (programDirectory / ".." / "locale").lexically_normal();
    if (std::filesystem::is_directory(buildTree, error)) return buildTree;
    return (programDirectory / relativeFromProgram).lexically_normal();
}

std::string TranslationLanguage() {
    if (!Enabled()) return {};
    // The catalogue's header is the translation of the empty text.
    const std::string_view header = dgettext(textDomain, "");
    constexpr std::string_view field = "Language:";
    std::size_t start = header.find(field);
    // Only at the start of a line: "Language-Team:" is another field.
    while (start != std::string_view::npos && start != 0 && header[start - 1] != '\n') {
        start = header.find(field, start + 1);
    }
    if (start == std::string_view::npos) return {};
    std::string_view value = header.substr(start + field.size());
    value = value.substr(0, value.find('\n'));
    while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
    while (!value.empty() && value.back() == ' ') value.remove_suffix(1);
    return std::string(value);
}

const char* Tr(const char* text) noexcept {
    // gettext("") is the catalogue's header, never an empty text.
    if (!text || !*text || !Enabled()) return text;
    return dgettext(textDomain, text);
}

const char* TrPlural(const char* singular, const char* plural, unsigned long count) noexcept {
    if (!Enabled()) return count == 1 ? singular : plural;
    return dngettext(textDomain, singular, plural, count);
}

std::string Format(std::string_view format, std::initializer_list<std::string_view> arguments) {
    return FormatWith(format, arguments.begin(), arguments.size());
}

String Format(std::u16string_view format, std::initializer_list<std::u16string_view> arguments) {
    return FormatWith(format, arguments.begin(), arguments.size());
}

String FormatList(std::u16string_view format, std::span<const std::u16string_view> arguments) {
    return FormatWith(format, arguments.data(), arguments.size());
}

namespace {

// The page's words have a context of their own, so that a page's message
// ("%1 (column %2)") never meets a sentence of the window's own in the catalogue.
std::string InPageContext(std::u16string_view format) {
    std::string message(pageContext);
    message += '\004';
    message += ToUtf8(format);
    return message;
}

String Lookup(std::u16string_view format, std::optional<unsigned long> count) {
    const std::string message = InPageContext(format);
    const char* id = message.c_str();
    const char* found = count ? dngettext(textDomain, id, id, *count) : dgettext(textDomain, id);
    if (found == id) return String(format);
    return FromUtf8(found);
}

}  // namespace

String Translate(const Message& message) {
    if (message.IsValue() || !Enabled() || message.Format().empty()) return message.Text();
    const String format = Lookup(message.Format(), message.Count());
    if (message.Arguments().empty()) return format;
    std::vector<String> arguments;
    arguments.reserve(message.Arguments().size());
    for (const Message& argument : message.Arguments()) arguments.push_back(Translate(argument));
    const std::vector<std::u16string_view> views(arguments.begin(), arguments.end());
    return FormatWith(std::u16string_view(format), views.data(), views.size());
}

String TranslateWord(std::u16string_view word) {
    if (!Enabled() || word.empty()) return String(word);
    return Lookup(word, std::nullopt);
}

}  // namespace bexaro::platform

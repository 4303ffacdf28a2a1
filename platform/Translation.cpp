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

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsLetterOrDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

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

namespace {

// Longer than any message of the catalogue.
constexpr std::size_t longestMessage = 2048;

// A text's wording with its values lifted out as %1, %2..: each number that
// stands alone (not one inside a word, such as 0x1F) and each part in single
// quotes; the first number is the count that picks a plural form.
struct Wording {
    std::string format;
    std::vector<std::string> values;
    std::optional<unsigned long> count;
};

Wording Lift(std::string_view text) {
    Wording wording;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t end = i;
        if (text[i] == '\'' && (end = text.find('\'', i + 1)) != std::string_view::npos) {
            wording.values.emplace_back(text.substr(i + 1, end - i - 1));
            wording.format += "'%" + std::to_string(wording.values.size()) + "'";
            i = end + 1;
            continue;
        }
        if (IsDigit(text[i]) && (i == 0 || !IsLetterOrDigit(text[i - 1]))) {
            for (end = i; end < text.size() && IsDigit(text[end]); ++end) {
            }
            if (end == text.size() || !IsLetterOrDigit(text[end])) {
                const std::string_view number = text.substr(i, end - i);
                wording.values.emplace_back(number);
                // A number too long for a count is no count a plural rule needs.
                if (!wording.count) wording.count = number.size() < 10 ? std::stoul(std::string(number)) : 0;
                wording.format += '%';
                wording.format += std::to_string(wording.values.size());
                i = end;
                continue;
            }
            wording.format.append(text.substr(i, end - i));
            i = end;
            continue;
        }
        wording.format += text[i++];
    }
    return wording;
}

}  // namespace

std::string PageWording(std::u16string_view text) { return Lift(ToUtf8(text)).format; }

String DisplayText(std::u16string_view text) {
    String translated;
    return String(DisplayText(text, translated));
}

std::u16string_view DisplayText(std::u16string_view text, String& translated) {
    if (text.empty() || text.size() > longestMessage || !Enabled()) return text;
    // The page's words have a context of their own, so that a text a page
    // shows ("1 or 2", an expression) never meets a sentence of the window's
    // own ("%1 or %2") in the catalogue.
    std::string message(pageContext);
    message += '\004';
    const std::size_t contextLength = message.size();
    message += ToUtf8(text);
    if (const char* found = dgettext(textDomain, message.c_str()); found != message.c_str()) {
        translated = FromUtf8(found);
        return translated;
    }
    Wording wording = Lift(std::string_view(message).substr(contextLength));
    // Placeholders go as far as %9; a text of numbers alone is no message.
    if (wording.values.empty() || wording.values.size() > 9) return text;
    if (wording.format.find_first_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ") == std::string::npos) {
        return text;
    }
    wording.format.insert(0, message, 0, contextLength);
    const char* format = wording.format.c_str();
    const char* found =
        wording.count ? dngettext(textDomain, format, format, *wording.count) : dgettext(textDomain, format);
    if (found == format) return text;
    const std::vector<std::string_view> views(wording.values.begin(), wording.values.end());
    translated = FromUtf8(FormatWith(std::string_view(found), views.data(), views.size()));
    return translated;
}

}  // namespace bexaro::platform

#pragma once
// The words a person reads, in the user's language, through GNU gettext and the
// program's one text domain "bexaro". Tr() both marks a text for the message
// catalogue (xgettext --keyword=Tr) and looks it up; TrNoop() only marks a text
// that a table holds and a host looks up later with Tr(). Until a host turns
// translation on, and always for the machine interfaces (key scripts, traces,
// --eval, state files), which never call these, every text comes back unchanged.

#include "platform/String.h"

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

namespace bexaro::platform {

// The text domain: the catalogues are <localeDir>/<language>/LC_MESSAGES/bexaro.mo.
inline constexpr const char* textDomain = "bexaro";
// The message context (msgctxt) of the page's words, which DisplayText() looks up.
inline constexpr const char* pageContext = "page";

// Turns translation on for the process: the message language and the character
// type follow LANGUAGE, LC_ALL, LC_MESSAGES and LANG as gettext reads them, and
// the catalogues come from localeDirectory, in UTF-8. The number format
// (LC_NUMERIC) and the rest of the locale stay "C": numbers are never localised.
void EnableTranslation(const std::filesystem::path& localeDirectory);
bool TranslationEnabled() noexcept;
// Turns translation on at the first text looked up, with the directory that
// localeDirectory() gives then: a run whose every word is a value (a key
// script, an expression) never reads the locale or the catalogue, while its
// error messages are still in the user's language.
void EnableTranslationOnFirstUse(std::filesystem::path (*localeDirectory)());

// The directory of the catalogues for a program in programDirectory: the build
// tree's "locale" beside the program's own directory when there is one, else the
// installation's, relativeFromProgram (e.g. "../share/locale").
std::filesystem::path LocaleDirectory(const std::filesystem::path& programDirectory,
                                      const std::filesystem::path& relativeFromProgram);

// The language of the catalogue in use ("de", "pt_BR"), as its header names
// it, or empty when the texts are the program's own English.
std::string TranslationLanguage();

const char* Tr(const char* text) noexcept;

constexpr const char* TrNoop(const char* text) noexcept { return text; }

// Marks a plural entry kept in a table (xgettext --keyword=TrPluralNoop:1,2).
constexpr const char* TrPluralNoop(const char* singular, const char*) noexcept { return singular; }

// A text that shows a count: the singular or the plural (or the form the
// language has for that count), xgettext --keyword=TrPlural:1,2.
const char* TrPlural(const char* singular, const char* plural, unsigned long count) noexcept;

// Puts the arguments in place of %1 .. %9 in a (translated) format; "%%" is one
// "%". The translator may reorder the placeholders.
std::string Format(std::string_view format, std::initializer_list<std::string_view> arguments);
String Format(std::u16string_view format, std::initializer_list<std::u16string_view> arguments);

// A text of a page, as a host draws or speaks it: a key's caption, accessible
// name or help, a label, the display's "Divide by zero", the reason for a
// refused input. The object model keeps the words of the markup and the page,
// in English; a host looks them up here, in the page's own message context
// (po/page_messages.py gives the page's words that context). A text with
// values in it ("Bit 12", "too big for 8 bits", "unknown name 'x' (column 3)")
// is looked up as its wording, with each value (a number standing alone, a
// part in single quotes) as %1, %2..: one whole-sentence message, into whose
// translation the values go back; the first number picks the plural form
// where the entry has them.
String DisplayText(std::u16string_view text);
// The same without a copy where nothing is translated: the text itself, or
// its translation kept in `translated`. A text too long for any message (a
// display of a million digits) is never looked up.
std::u16string_view DisplayText(std::u16string_view text, String& translated);

// The message a page's text is looked up as when the text itself is not in the
// catalogue: its wording with each value as %1, %2.. ("Bit 12": "Bit %1").
std::string PageWording(std::u16string_view text);

}  // namespace bexaro::platform

#pragma once
// The words a person reads, in the user's language, through GNU gettext and the
// program's one text domain "bexaro". Tr() both marks a text for the message
// catalogue (xgettext --keyword=Tr) and looks it up; TrNoop() only marks a text
// that a table holds and a host looks up later with Tr(). Until a host turns
// translation on, and always for the machine interfaces (key scripts, traces,
// --eval, state files), which never call these, every text comes back unchanged.

#include "platform/Message.h"
#include "platform/String.h"

#include <filesystem>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace bexaro::platform {

// The text domain: the catalogues are <localeDir>/<language>/LC_MESSAGES/bexaro.mo.
inline constexpr const char* textDomain = "bexaro";
// The message context (msgctxt) of the page's words, which Translate() looks up.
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

// The same with the arguments in a list.
String FormatList(std::u16string_view format, std::span<const std::u16string_view> arguments);

// Words of a page, as a host shows or speaks them: a key's caption, accessible
// name or help, a label, the display's "Divide by zero", the reason for a
// refused input. The object model keeps them in English, as messages; a host
// translates them here, in the page's own message context (po/page_messages.py
// gives the page's words that context), with each argument in its place: a
// value as it is, words translated in turn. A value is never looked up.
String Translate(const Message& message);
// Words without arguments, such as a page's name or a menu's label for a copy format.
String TranslateWord(std::u16string_view word);

}  // namespace bexaro::platform

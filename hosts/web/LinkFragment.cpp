#include "hosts/web/LinkFragment.h"

#include "platform/Translation.h"

#include <algorithm>
#include <array>

namespace bexaro::hosts::web {

using platform::String;
namespace {

// The order tokens run in whatever the order in the link: the word before the
// base that reads numbers in it, both before the value.
constexpr std::array<std::string_view, 8> fieldNames{"page",   "word",     "signedness", "base",
                                                     "format", "rounding", "expr",       "keys"};
constexpr std::size_t longestFragment = 16 * 1024;
constexpr std::size_t mostKeys = 1000;

constexpr std::array<std::string_view, 2> signednesses{"signed", "unsigned"};
constexpr std::array<std::string_view, 4> bases{"hex", "dec", "oct", "bin"};
constexpr std::array<std::string_view, 4> namedFormats{"f16", "bf16", "f32", "f64"};
constexpr std::array<std::string_view, 5> roundings{"rne", "rna", "rtz", "rup", "rdn"};

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
    if (IsDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Whether the '&' (or run of them) at that place starts a field ("&word=")
// rather than belonging to a value: an expression may hold '&' (a AND b)
// written as it is.
bool StartsField(std::string_view fragment, std::size_t ampersand) {
    std::size_t name = ampersand;
    while (name < fragment.size() && fragment[name] == '&') ++name;
    std::size_t i = name;
    while (i < fragment.size() && IsLetter(fragment[i])) ++i;
    return i > name && i < fragment.size() && fragment[i] == '=';
}

std::optional<std::string> Decoded(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            decoded += text[i];
            continue;
        }
        if (i + 2 >= text.size()) return std::nullopt;
        const int high = HexValue(text[i + 1]);
        const int low = HexValue(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        decoded += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return decoded;
}

template <std::size_t N>
bool IsOneOf(std::string_view value, const std::array<std::string_view, N>& allowed) {
    return std::find(allowed.begin(), allowed.end(), value) != allowed.end();
}

// "e5m2": a format of 2 to 11 exponent and 1 to 52 fraction bits, by its token.
bool IsLayout(std::string_view value) {
    if (value.size() < 4 || value[0] != 'e') return false;
    const std::size_t m = value.find('m');
    if (m == std::string_view::npos || m < 2 || m > 3 || m + 1 == value.size() || value.size() - m - 1 > 2)
        return false;
    return std::all_of(value.begin() + 1, value.begin() + static_cast<std::ptrdiff_t>(m), IsDigit) &&
           std::all_of(value.begin() + static_cast<std::ptrdiff_t>(m) + 1, value.end(), IsDigit);
}

std::optional<int> WordBits(std::string_view value) {
    if (value.empty() || value.size() > 2 || !std::all_of(value.begin(), value.end(), IsDigit)) return std::nullopt;
    if (value.size() == 2 && value[0] == '0') return std::nullopt;
    const int bits = value.size() == 1 ? value[0] - '0' : (value[0] - '0') * 10 + (value[1] - '0');
    if (bits < 1 || bits > 64) return std::nullopt;
    return bits;
}

String Problem(const char* format, std::initializer_list<std::string_view> arguments) {
    return platform::FromUtf8(platform::Format(platform::Tr(format), arguments));
}

String Takes(std::string_view field, std::string_view choices, std::string_view value) {
    // TRANSLATORS: %1 is a field of a link (base), %2 what it takes (hex, dec, oct or bin), %3 what it had.
    return Problem(platform::TrNoop("%1 takes %2, not '%3'"), {field, choices, value});
}

std::string OneOrOther(std::string_view some, std::string_view last) {
    return platform::Format(platform::Tr("%1 or %2"), {some, last});
}

std::vector<String> SplitTokens(std::string_view text) {
    std::vector<String> tokens;
    for (std::size_t start = 0; start < text.size();) {
        while (start < text.size() && (text[start] == ' ' || text[start] == '\t' || text[start] == '\n')) ++start;
        std::size_t end = start;
        while (end < text.size() && text[end] != ' ' && text[end] != '\t' && text[end] != '\n') ++end;
        if (end > start) tokens.push_back(platform::FromUtf8(text.substr(start, end - start)));
        start = end;
    }
    return tokens;
}

ReadLink Refused(String problem) { return {std::nullopt, std::move(problem)}; }

// The fragment percent-encode set of URLs, and what separates this fragment's
// fields and escapes: everything else goes as it is, so that a link stays readable.
bool Escapes(unsigned char byte) {
    return byte <= 0x20 || byte >= 0x7F || byte == '"' || byte == '<' || byte == '>' || byte == '`' || byte == '#' ||
           byte == '%' || byte == '&' || byte == '=';
}

void AppendEscaped(std::string& out, std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (!Escapes(byte)) {
            out += c;
            continue;
        }
        out += '%';
        out += hex[byte >> 4];
        out += hex[byte & 0xF];
    }
}

void AppendField(std::string& out, std::string_view name, std::string_view value) {
    if (!out.empty()) out += '&';
    out += name;
    out += '=';
    AppendEscaped(out, value);
}

}  // namespace

ReadLink ReadLinkFragment(std::string_view fragment) {
    if (fragment.size() > longestFragment) {
        // TRANSLATORS: %1 is the most characters a link's part after '#' may have.
        return Refused(Problem(platform::TrNoop("longer than %1 characters"), {std::to_string(longestFragment)}));
    }
    // Separators at either end, or two in a row, separate nothing.
    while (!fragment.empty() && fragment.front() == '&') fragment.remove_prefix(1);
    while (!fragment.empty() && fragment.back() == '&') fragment.remove_suffix(1);
    std::array<std::optional<std::string>, fieldNames.size()> values;
    for (std::size_t start = 0; start < fragment.size();) {
        std::size_t end = start;
        while (end < fragment.size() && !(fragment[end] == '&' && StartsField(fragment, end))) ++end;
        const std::string_view part = fragment.substr(start, end - start);
        start = end;
        while (start < fragment.size() && fragment[start] == '&') ++start;
        const std::size_t equals = part.find('=');
        const std::string_view name = part.substr(0, equals);
        const auto field = std::find(fieldNames.begin(), fieldNames.end(), name);
        if (equals == std::string_view::npos || field == fieldNames.end()) {
            // TRANSLATORS: %1 is what a link had after '#' where a field such as page=basic goes.
            return Refused(Problem(platform::TrNoop("no such field: '%1'"), {part.substr(0, 40)}));
        }
        auto& value = values[static_cast<std::size_t>(field - fieldNames.begin())];
        if (value) {
            // TRANSLATORS: %1 is a field of a link, such as word.
            return Refused(Problem(platform::TrNoop("%1 is given more than once"), {name}));
        }
        value = Decoded(part.substr(equals + 1));
        if (!value) {
            // TRANSLATORS: %1 is a field of a link, such as expr.
            return Refused(Problem(platform::TrNoop("%1 holds a '%%' that starts no escape"), {name}));
        }
    }
    const auto& [page, word, signedness, base, format, rounding, expression, keys] = values;

    LinkRequest request;
    if (page) {
        if (page->empty() || !std::all_of(page->begin(), page->end(), IsLetter))
            // TRANSLATORS: what a link's field page takes.
            return Refused(Takes("page", platform::Tr("the name of a page"), *page));
        request.page = platform::FromUtf8(*page);
    }
    if (word) {
        const auto bits = WordBits(*word);
        if (!bits) {
            // TRANSLATORS: %1 is a field of a link (word), %2 and %3 the limits, %4 what it had.
            return Refused(Problem(platform::TrNoop("%1 takes a whole number from %2 to %3, not '%4'"),
                                   {"word", "1", "64", *word}));
        }
        request.tokens.push_back(u"w" + platform::FromUtf8(std::to_string(*bits)));
    }
    if (signedness) {
        if (!IsOneOf(*signedness, signednesses))
            return Refused(Takes("signedness", OneOrOther("signed", "unsigned"), *signedness));
        request.tokens.push_back(platform::FromUtf8(*signedness));
    }
    if (base) {
        if (!IsOneOf(*base, bases)) return Refused(Takes("base", OneOrOther("hex, dec, oct", "bin"), *base));
        request.tokens.push_back(platform::FromUtf8(*base));
    }
    if (format) {
        if (!IsOneOf(*format, namedFormats) && !IsLayout(*format)) {
            return Refused(Takes("format", OneOrOther("f16, bf16, f32, f64", "eNmM"), *format));
        }
        request.tokens.push_back(platform::FromUtf8(*format));
    }
    if (rounding) {
        if (!IsOneOf(*rounding, roundings)) {
            return Refused(Takes("rounding", OneOrOther("rne, rna, rtz, rup", "rdn"), *rounding));
        }
        request.tokens.push_back(platform::FromUtf8(*rounding));
    }
    if (expression && keys) {
        // TRANSLATORS: %1 and %2 are fields of a link, expr and keys.
        return Refused(Problem(platform::TrNoop("%1 and %2 cannot be used together"), {"expr", "keys"}));
    }
    if (expression) {
        // TRANSLATORS: what a link's field expr takes.
        if (expression->empty()) return Refused(Takes("expr", platform::Tr("an expression"), ""));
        request.tokens.push_back(u"expr:" + platform::FromUtf8(*expression));
    }
    if (keys) {
        std::vector<String> tokens = SplitTokens(*keys);
        if (tokens.size() > mostKeys) {
            return Refused(
                // TRANSLATORS: %1 is a field of a link (keys), %2 the most tokens it may hold.
                Problem(platform::TrNoop("%1 holds more than %2 tokens"), {"keys", std::to_string(mostKeys)}));
        }
        for (String& token : tokens) request.tokens.push_back(std::move(token));
    }
    return {std::move(request), {}};
}

std::string WriteLinkFragment(const LinkState& state) {
    std::string fragment;
    if (!state.page.empty()) AppendField(fragment, "page", platform::ToUtf8(state.page));
    if (state.word) AppendField(fragment, "word", std::to_string(*state.word));
    if (state.isSigned) AppendField(fragment, "signedness", *state.isSigned ? "signed" : "unsigned");
    if (!state.base.empty()) AppendField(fragment, "base", platform::ToUtf8(state.base));
    if (!state.format.empty()) AppendField(fragment, "format", platform::ToUtf8(state.format));
    if (!state.rounding.empty()) AppendField(fragment, "rounding", platform::ToUtf8(state.rounding));
    if (!state.expression.empty()) {
        AppendField(fragment, "expr", platform::ToUtf8(state.expression));
    } else if (!state.keys.empty()) {
        std::string keys;
        for (const String& key : state.keys) {
            if (!keys.empty()) keys += ' ';
            keys += platform::ToUtf8(key);
        }
        AppendField(fragment, "keys", keys);
    }
    return fragment;
}

}  // namespace bexaro::hosts::web

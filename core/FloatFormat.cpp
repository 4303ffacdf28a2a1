// Format and rounding-mode tokens.
#include "core/FloatFormat.h"

#include <array>
#include <utility>

namespace bexaro::core {
namespace {

// The parser and the printer both search this table before using the general eNmM form, so a
// listed layout prints under its short name: "e8m23" parses to {8, 23}, which prints as "f32".
// "e4m3" has to match here, since the general form would build {4, 3} without finiteOnly.
constexpr std::array<std::pair<std::string_view, FloatFormat>, 6> NamedFormats{{
    {"f16", Half},
    {"bf16", BFloat16},
    {"f32", Single},
    {"f64", Double},
    {"e5m2", E5M2},
    {"e4m3", E4M3},
}};

// Indexed by the value of RoundingMode, so the order must follow the enumerators: "rup" at index 3
// is Upward.
constexpr std::array<std::string_view, 5> ModeTokens{"rne", "rna", "rtz", "rup", "rdn"};

// A decimal number without leading zeros, or nothing.
std::optional<unsigned> SmallNumber(std::string_view text) {
    // Two digits cover the limits 11 and 52 and rule out overflow below. A lone "0" passes and is
    // left to the caller's range check.
    if (text.empty() || text.size() > 2 || (text.size() > 1 && text[0] == '0')) {
        return std::nullopt;
    }
    unsigned value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    return value;
}

}  // namespace

std::optional<FloatFormat> ParseFloatFormat(std::string_view token) {
    for (const auto& [name, format] : NamedFormats) {
        if (token == name) {
            return format;
        }
    }
    // The size test has to come first, so that token[0] is not read from an empty token.
    if (token.size() < 4 || token[0] != 'e') {
        return std::nullopt;
    }
    const size_t m = token.find('m');
    if (m == std::string_view::npos) {
        return std::nullopt;
    }
    // When m directly follows the e, as in "em10", this substring is empty and SmallNumber returns
    // nothing.
    const auto exponentBits = SmallNumber(token.substr(1, m - 1));
    const auto fractionBits = SmallNumber(token.substr(m + 1));
    if (!exponentBits || !fractionBits || *exponentBits < 2 || *exponentBits > 11 || *fractionBits < 1 ||
        *fractionBits > 52) {
        return std::nullopt;
    }
    return FloatFormat{*exponentBits, *fractionBits};
}

std::string FloatFormatToken(FloatFormat format) {
    for (const auto& [name, named] : NamedFormats) {
        if (format == named) {
            return std::string(name);
        }
    }
    std::string token(1, 'e');
    token += std::to_string(format.exponentBits);
    token += 'm';
    token += std::to_string(format.fractionBits);
    return token;
}

std::optional<RoundingMode> ParseRoundingMode(std::string_view token) {
    for (size_t i = 0; i < ModeTokens.size(); ++i) {
        if (token == ModeTokens[i]) {
            return static_cast<RoundingMode>(i);
        }
    }
    return std::nullopt;
}

std::string_view RoundingModeToken(RoundingMode mode) { return ModeTokens[static_cast<size_t>(mode)]; }

}  // namespace bexaro::core

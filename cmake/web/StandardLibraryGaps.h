// Included before every source of the web build (cmake/Web.cmake). Emscripten 3.1.6 compiles
// against LLVM 13's libc++, which lacks parts of C++20's library that the sources use and the
// native builds' libstdc++ 12 has: std::bit_cast, the range forms of a few algorithms, and
// floating point in to_chars and from_chars. They are given here as the standard defines them, so
// that the sources stay the same in every build; a part missing from here is a compile error of
// the web build, and belongs here.
#pragma once

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <system_error>
#include <type_traits>
#include <utility>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000

namespace std {

template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>) constexpr To
    bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}

namespace ranges {
namespace gaps {

struct Identity {
    template <class T>
    constexpr T&& operator()(T&& value) const noexcept {
        return std::forward<T>(value);
    }
};

template <class R>
concept Range = requires(R& range) {
    std::begin(range);
    std::end(range);
};

}  // namespace gaps

template <gaps::Range R, class T, class Projection = gaps::Identity>
constexpr auto find(R&& range, const T& value, Projection projection = {}) {
    return std::find_if(std::begin(range), std::end(range),
                        [&](auto&& element) { return std::invoke(projection, element) == value; });
}

template <gaps::Range R, class T, class Projection = gaps::Identity>
constexpr auto count(R&& range, const T& value, Projection projection = {}) {
    return std::count_if(std::begin(range), std::end(range),
                         [&](auto&& element) { return std::invoke(projection, element) == value; });
}

template <gaps::Range R, class Predicate>
constexpr bool all_of(R&& range, Predicate predicate) {
    return std::all_of(std::begin(range), std::end(range), std::ref(predicate));
}

template <gaps::Range R1, gaps::Range R2, class Predicate = std::equal_to<>>
constexpr bool equal(R1&& first, R2&& second, Predicate predicate = {}) {
    return std::equal(std::begin(first), std::end(first), std::begin(second), std::end(second), std::ref(predicate));
}

template <gaps::Range R, class T>
constexpr auto upper_bound(R&& range, const T& value) {
    return std::upper_bound(std::begin(range), std::end(range), value);
}

}  // namespace ranges

namespace gaps {

inline bool ReadsBack(const char* text, double value) { return std::strtod(text, nullptr) == value; }
inline bool ReadsBack(const char* text, float value) { return std::strtof(text, nullptr) == value; }
inline bool ReadsBelow(const char* text, double value) { return std::strtod(text, nullptr) < value; }
inline bool ReadsBelow(const char* text, float value) { return std::strtof(text, nullptr) < value; }

// "d.ddde±xx" one unit of its last digit up or down, with as many digits.
inline void Step(char* text, bool up) {
    char* const e = std::strchr(text, 'e');
    std::string digits;
    for (const char* p = text; p != e; ++p) {
        if (*p >= '0' && *p <= '9') digits += *p;
    }
    int exponent = std::atoi(e + 1);
    const std::size_t count = digits.size();
    if (up) {
        std::size_t i = count;
        while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
        if (i == 0) {
            digits = "1" + std::string(count - 1, '0');
            ++exponent;
        } else {
            ++digits[i - 1];
        }
    } else if (digits == "1" + std::string(count - 1, '0')) {
        // Below a power of ten the digits' unit is a tenth as large.
        digits = std::string(count, '9');
        --exponent;
    } else {
        std::size_t i = count;
        while (digits[i - 1] == '0') digits[--i] = '9';
        --digits[i - 1];
    }
    char* p = text[0] == '-' ? text + 1 : text;
    *p++ = digits[0];
    if (count > 1) {
        *p++ = '.';
        for (std::size_t i = 1; i < count; ++i) *p++ = digits[i];
    }
    std::snprintf(p, 16, "e%c%02d", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
}

// The shortest digits that read back as the value; of several, the nearest (to even when two
// are as near). The C library's printf gives the nearest with each count of digits; where that one
// falls outside the values that read back, the next one on the value's other side may be inside.
template <class T>
to_chars_result ShortestScientific(char* first, char* last, T value) {
    char text[64];
    const int most = is_same_v<T, float> ? 9 : 17;
    for (int count = 1; count <= most; ++count) {
        std::snprintf(text, sizeof text, "%.*e", count - 1, static_cast<double>(value));
        bool found = ReadsBack(text, value);
        if (!found && value == value && value - value == 0) {
            Step(text, ReadsBelow(text, value));
            found = ReadsBack(text, value);
        }
        if (found || count == most) break;
    }
    const std::size_t size = std::strlen(text);
    if (size > static_cast<std::size_t>(last - first)) return {last, errc::value_too_large};
    std::memcpy(first, text, size);
    return {first + size, errc{}};
}

// The text from_chars takes in its general form: its length, 0 for none.
inline std::size_t GeneralNumberLength(const char* first, const char* last) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    const auto word = [&](const char* lower) {
        const char* q = p;
        for (; *lower; ++lower, ++q) {
            if (q == last || (*q | 0x20) != *lower) return static_cast<const char*>(nullptr);
        }
        return q;
    };
    if (const char* end = word("infinity")) return static_cast<std::size_t>(end - first);
    if (const char* end = word("inf")) return static_cast<std::size_t>(end - first);
    if (const char* end = word("nan")) {
        const char* q = end;
        if (q != last && *q == '(') {
            ++q;
            while (q != last && (*q == '_' || (*q >= '0' && *q <= '9') || ((*q | 0x20) >= 'a' && (*q | 0x20) <= 'z'))) {
                ++q;
            }
            if (q != last && *q == ')') end = q + 1;
        }
        return static_cast<std::size_t>(end - first);
    }
    const auto digits = [&](const char*& q) {
        const char* start = q;
        while (q != last && *q >= '0' && *q <= '9') ++q;
        return q != start;
    };
    bool any = digits(p);
    if (p != last && *p == '.') {
        ++p;
        any = digits(p) || any;
    }
    if (!any) return 0;
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q != last && (*q == '+' || *q == '-')) ++q;
        if (digits(q)) p = q;
    }
    return static_cast<std::size_t>(p - first);
}

}  // namespace gaps

// Only the scientific form, the one the sources use; any other aborts, so that a new use is seen.
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format) {
    if (format != chars_format::scientific) std::abort();
    return gaps::ShortestScientific(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, float value, chars_format format) {
    if (format != chars_format::scientific) std::abort();
    return gaps::ShortestScientific(first, last, value);
}

// The general form through the C library, whose numbers follow no locale in the web build.
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format format = chars_format::general) {
    if (format != chars_format::general) std::abort();
    const std::size_t length = gaps::GeneralNumberLength(first, last);
    if (length == 0) return {first, errc::invalid_argument};
    const std::string text(first, length);
    errno = 0;
    const double read = std::strtod(text.c_str(), nullptr);
    if (errno == ERANGE) return {first + length, errc::result_out_of_range};
    value = read;
    return {first + length, errc{}};
}

}  // namespace std

#endif

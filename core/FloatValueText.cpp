// A normal double's shortest digits come as an integer and a power of ten, the others' from the
// machine's conversion as "d.ddde±xx"; they are moved into the notation of value texts
// (positional for decimal exponents −5 to 15, else the exponent without padding) in a few copies,
// where going through DecimalDigits and a std::string would cost more than the digits.
#include "core/FloatValueText.h"

#include "core/FloatShortestDouble.h"
#include "core/FloatText.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>
#include <string>

namespace bexaro::core {
namespace {

template <typename Machine, typename Pattern>
std::to_chars_result Scientific(uint64_t bits, char* first, char* last) {
    const Machine value = std::bit_cast<Machine>(static_cast<Pattern>(bits));
    return std::to_chars(first, last, value < 0 ? -value : value, std::chars_format::scientific);
}

// The decimal digits of value, written backwards so that they end at end; where they begin.
char* WriteDigits(uint64_t value, char* end) {
    static constexpr char kPairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    while (value >= 100) {
        const auto pair = static_cast<std::size_t>(value % 100) * 2;
        value /= 100;
        end -= 2;
        std::memcpy(end, kPairs + pair, 2);
    }
    if (value >= 10) {
        end -= 2;
        std::memcpy(end, kPairs + value * 2, 2);
        return end;
    }
    *--end = static_cast<char>('0' + value);
    return end;
}

}  // namespace

std::size_t WriteValueText(FloatFormat format, uint64_t bits, char* out) {
    const bool machine = format == Double || format == Single;
    const FloatClass kind = Classify(format, bits);
    if (!machine || (kind != FloatClass::Normal && kind != FloatClass::Subnormal)) {
        const std::string text = ValueText(format, bits);
        const std::size_t size = std::min(text.size(), kMaxValueTextLength);
        std::memcpy(out, text.data(), size);
        return size;
    }
    // The significant digits, the first followed by the rest, and the exponent of the first.
    char buffer[32];
    const char* rest = nullptr;
    std::size_t restCount = 0;
    int exponent = 0;
    if (format == Double && kind == FloatClass::Normal) {
        const ShortestDecimal shortest = ShortestNormalDouble(bits);
        char* const end = buffer + sizeof buffer;
        const char* const first = WriteDigits(shortest.significand, end);
        std::memmove(buffer, first, static_cast<std::size_t>(end - first));
        restCount = static_cast<std::size_t>(end - first) - 1;
        rest = buffer + 1;
        exponent = shortest.exponent + static_cast<int>(restCount);
    } else {
        const std::to_chars_result written = format == Double
                                                 ? Scientific<double, uint64_t>(bits, buffer, buffer + sizeof buffer)
                                                 : Scientific<float, uint32_t>(bits, buffer, buffer + sizeof buffer);
        // buffer: the first digit, then ".ddd" when there are more, then "e", a sign and the exponent.
        const char* const e =
            static_cast<const char*>(std::memchr(buffer, 'e', static_cast<std::size_t>(written.ptr - buffer)));
        for (const char* p = e + 2; p != written.ptr; ++p) exponent = exponent * 10 + (*p - '0');
        if (e[1] == '-') exponent = -exponent;
        // The digits after the first, without trailing zeros.
        rest = e > buffer + 1 ? buffer + 2 : e;
        restCount = static_cast<std::size_t>(e - rest);
        while (restCount > 0 && rest[restCount - 1] == '0') --restCount;
    }
    const bool negativeExponent = exponent < 0;

    char* p = out;
    if ((bits & format.SignBit()) != 0) *p++ = '-';
    if (exponent < -5 || exponent > 15) {
        *p++ = buffer[0];
        if (restCount > 0) {
            *p++ = '.';
            std::memcpy(p, rest, restCount);
            p += restCount;
        }
        *p++ = 'e';
        *p++ = negativeExponent ? '-' : '+';
        const int magnitude = negativeExponent ? -exponent : exponent;
        p = std::to_chars(p, p + 4, magnitude).ptr;
        return static_cast<std::size_t>(p - out);
    }
    if (exponent < 0) {
        // "0.", the zeros after the point, then every digit.
        std::memcpy(p, "0.0000", static_cast<std::size_t>(1 - exponent));
        p += 1 - exponent;
        *p++ = buffer[0];
        std::memcpy(p, rest, restCount);
        return static_cast<std::size_t>(p + restCount - out);
    }
    // The first digit and as many more as the exponent says before the point, padded with zeros.
    *p++ = buffer[0];
    const auto whole = static_cast<std::size_t>(exponent);
    if (restCount <= whole) {
        std::memcpy(p, rest, restCount);
        std::memset(p + restCount, '0', whole - restCount);
        return static_cast<std::size_t>(p + whole - out);
    }
    std::memcpy(p, rest, whole);
    p += whole;
    *p++ = '.';
    std::memcpy(p, rest + whole, restCount - whole);
    return static_cast<std::size_t>(p + restCount - whole - out);
}

}  // namespace bexaro::core

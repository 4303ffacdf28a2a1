// Feeds arbitrary text to the float reader in every kind of format and mode, and checks what must
// hold for any text: an error leaves no pattern and names the length exactly when the text is too
// long; a result is a pattern of the format whose flags go together (overflow and underflow come
// with inexact); a finite result's shortest text reads back in rne, and its exact and hex-float
// texts in any mode, as the same pattern; an exact reading is the same in every mode, an inexact
// one lies between the readings toward −∞ and +∞, which are neighbours; and where the quick
// decimal reader of expressions takes the whole text, it rounds as the reader does.
//
// Input: the first byte picks the format, the second the rounding mode and whether a sign may
// lead; the rest is the text.

#include "core/FloatMachineDouble.h"
#include "core/FloatOperations.h"
#include "core/FloatQuickDecimal.h"
#include "core/FloatReader.h"
#include "core/FloatRounding.h"
#include "core/FloatText.h"
#include "fuzz/InputCap.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

using namespace bexaro::core;

constexpr std::array<FloatFormat, 16> kFormats = {
    Half,
    BFloat16,
    Single,
    Double,
    E5M2,
    E4M3,
    FloatFormat{2, 1},
    FloatFormat{3, 2},
    FloatFormat{11, 1},
    FloatFormat{2, 52},
    FloatFormat{6, 9},
    FloatFormat{4, 4},
    FloatFormat{5, 2},
    FloatFormat{8, 30},
    FloatFormat{10, 40},
    FloatFormat{11, 51},
};

constexpr std::array<RoundingMode, 5> kModes = {RoundingMode::NearestEven, RoundingMode::NearestAway,
                                                RoundingMode::TowardZero, RoundingMode::Upward, RoundingMode::Downward};

void Check(bool condition) {
    if (!condition) std::abort();
}

// Patterns in the order of their values: −∞ … −0, then +0 … +∞ (NaNs are not ordered).
int64_t Order(FloatFormat format, uint64_t bits) {
    const auto magnitude = static_cast<int64_t>(bits & (format.SignBit() - 1));
    return (bits & format.SignBit()) != 0 ? -magnitude - 1 : magnitude;
}

bool IsFinite(FloatFormat format, uint64_t bits) {
    const FloatClass kind = Classify(format, bits);
    return kind == FloatClass::Zero || kind == FloatClass::Subnormal || kind == FloatClass::Normal;
}

// A text of the pattern read back with a sign allowed, as paste reads it.
FloatReading ReadBack(const std::string& text, FloatFormat format, RoundingMode mode) {
    return ReadFloat(text, format, mode, true);
}

}  // namespace

// Room for a number one byte past the longest one read, so that its refusal is reached too.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    bexaro::fuzz::CapInputLength(argc, argv, MaxNumberLength + 8);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const FloatFormat format = kFormats[data[0] & 15u];
    const RoundingMode mode = kModes[data[1] % 5];
    const bool allowSign = (data[1] & 0x80) != 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);

    const FloatReading reading = ReadFloat(text, format, mode, allowSign);
    const FloatResult result = reading.result;
    Check((reading.error == FloatReadError::TooLong) == (text.size() > MaxNumberLength));
    if (reading.error != FloatReadError::None) {
        Check(result.bits == 0 && result.flags == 0);
        return 0;
    }
    Check(result.bits <= format.Mask());
    Check(result.flags < 32);
    Check((result.flags & FlagDivideByZero) == 0);
    if ((result.flags & (FlagOverflow | FlagUnderflow)) != 0) Check((result.flags & FlagInexact) != 0);
    // Only an infinity read into a format without infinities is invalid.
    if ((result.flags & FlagInvalid) != 0) Check(format.finiteOnly && result.flags == FlagInvalid);

    if (IsFinite(format, result.bits)) {
        const FloatReading shortest = ReadBack(ValueText(format, result.bits), format, RoundingMode::NearestEven);
        Check(shortest.error == FloatReadError::None && shortest.result.bits == result.bits);
        for (const std::string& exact : {ExactText(format, result.bits), HexFloatText(format, result.bits)}) {
            const FloatReading back = ReadBack(exact, format, mode);
            Check(back.error == FloatReadError::None && back.result.bits == result.bits);
            Check((back.result.flags & FlagInexact) == 0);
        }
    }

    // The same text in the other modes.
    if (!IsNaN(format, result.bits)) {
        std::array<FloatResult, kModes.size()> inMode{};
        for (std::size_t i = 0; i < kModes.size(); ++i) {
            const FloatReading other = ReadFloat(text, format, kModes[i], allowSign);
            Check(other.error == FloatReadError::None);
            inMode[i] = other.result;
        }
        const FloatResult up = inMode[3];
        const FloatResult down = inMode[4];
        if ((result.flags & FlagInexact) == 0) {
            for (const FloatResult& other : inMode) Check(other == result);
        } else if (!IsNaN(format, up.bits) && !IsNaN(format, down.bits)) {
            Check(Order(format, down.bits) <= Order(format, result.bits));
            Check(Order(format, result.bits) <= Order(format, up.bits));
            Check(NextUp(format, down.bits).bits == up.bits);
        }
    }

    // The expressions' quick reader, where it reads the whole text, rounds as the reader reads.
    // In double and rne, so does the machine's reading of a short decimal.
    std::size_t end = 0;
    if (const std::optional<ExactValue> quick = ReadQuickDecimal(text, 0, end); quick && end == text.size()) {
        Check(Round(format, mode, *quick) == result);
        if (format == Double && mode == RoundingMode::NearestEven) {
            if (const std::optional<FloatResult> rounded = RoundToNormalDouble(*quick)) Check(*rounded == result);
            const std::optional<QuickDecimal> number = ScanQuickDecimal(text, 0, end);
            Check(number.has_value());
            if (const std::optional<FloatResult> machine = MachineDecimal(number->significand, number->scale)) {
                Check(*machine == result);
            }
        }
    }
    return 0;
}

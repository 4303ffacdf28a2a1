#pragma once
// `bexaro --eval`: typed expressions evaluated without a window or a page, by
// the core's evaluator that the programmer page uses, on a fresh page state (32
// bits, signed, dec unless told otherwise). Each result is printed as the page's
// display shows it in the chosen base, or as one JSON object per expression; an
// error goes to standard error as "bexaro: line 3, column 4: ...", or into the
// JSON object. From standard input each line is answered as soon as it is read,
// in memory that does not grow with the number of lines.
//
// It lives in the application, the one layer that may reach the core beside the
// page: hosts never compute. This header names nothing of the core, so that the
// process start-up can take the runner without seeing the core either.

#include <cstdint>
#include <string_view>

namespace bexaro {

enum class EvalBase : uint8_t { Hexadecimal, Decimal, Octal, Binary };

struct EvalSettings {
    unsigned wordBits = 32;  // 1 to 64
    bool isUnsigned = false;
    EvalBase base = EvalBase::Decimal;
    bool json = false;
};

// Evaluates expression, or with "-" each line of standard input, printing on
// standard output and error. Returns the exit status: 0 when every expression
// was evaluated, 1 when any failed or reading or writing failed.
int RunEval(std::string_view expression, const EvalSettings& settings);

}  // namespace bexaro

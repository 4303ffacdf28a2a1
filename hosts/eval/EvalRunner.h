#pragma once
// `bexaro --eval`: typed expressions evaluated without a window or a page on
// screen, by the evaluator a page publishes (platform/ExpressionService.h).
// Each result is printed as the page's display shows it in the session's
// base, or as one JSON object per expression; an error goes to standard error
// as "bexaro: line 3, column 4: ...", or into the JSON object. From standard
// input each line is answered as soon as it is read, in memory that does not
// grow with the number of lines.

#include "platform/ExpressionService.h"

#include <cstdio>
#include <string_view>

namespace bexaro::hosts::eval {

struct EvalOutput {
    bool json = false;
    int input = 0;  // Where "-" reads its lines.
    std::FILE* out = stdout;
    std::FILE* err = stderr;
};

// Evaluates expression, or with "-" each line of the input, in session.
// Returns the exit status: 0 when every expression was evaluated, 1 when any
// failed or reading or writing failed.
int RunEval(platform::ExpressionSession& session, std::string_view expression, const EvalOutput& output = {});

}  // namespace bexaro::hosts::eval

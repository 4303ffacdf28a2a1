#pragma once
// `bexaro --eval`: typed expressions evaluated without a page, by the same core
// evaluator the programmer page uses, on a fresh page state (32 bits, signed,
// dec unless told otherwise). Each result is printed as the page's display shows
// it in the chosen base, or as one JSON object per expression; an error goes to
// standard error as "bexaro: line 3, column 4: ...", or into the JSON object.
// From standard input, each line is answered as soon as it is read, in memory
// that does not grow with the number of lines.

#include "core/Expression.h"
#include "core/Word.h"
#include "hosts/script/ScriptOutput.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace bexaro::hosts::script {

struct EvalSettings {
    core::WordSize size = core::WordSize::Bits32;
    core::Signedness signedness = core::Signedness::Signed;
    core::Radix radix = core::Radix::Decimal;
    bool json = false;
};

class EvalRunner {
public:
    EvalRunner(const EvalSettings& settings, std::FILE* out = stdout, std::FILE* err = stderr);

    // Each returns the exit status: 0 when every expression was evaluated, 1
    // when any failed or reading or writing failed.
    int RunText(std::string_view text);  // one expression, as given
    int RunStream(int fd);               // one expression per line

private:
    core::ExpressionContext Context() const;
    void AddPiece(std::string_view piece);
    void EndLine();
    void EvaluateLine(std::string_view line);  // a whole line, without its LF
    void Evaluate(std::string_view text);
    void WriteResult(std::string_view text, const core::WordResult& result);
    void WriteError(std::string_view text, const core::ExpressionError& error);
    // A line too long to evaluate is still printed whole in its JSON object,
    // piece by piece as it arrives.
    void WriteOverlongPieces(bool final);
    void Write(std::string_view text);
    bool Flush();
    int Finish();

    EvalSettings settings_;
    std::FILE* err_;
    ScriptOutput output_;
    core::ExpressionEvaluator evaluator_;
    uint64_t ans_ = 0;
    uint64_t lineNumber_ = 0;
    bool anyFailed_ = false;
    bool fromStream_ = false;
    // The line being read: held whole up to what may be evaluated, then, past it,
    // only as much as its JSON object still has to print.
    std::string line_;
    bool overlong_ = false;
    core::ExpressionError overlongError_;
    std::string record_;  // The output line being built.
    std::string batch_;   // Lines written but not yet handed to the output.
};

}  // namespace bexaro::hosts::script

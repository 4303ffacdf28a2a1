/*
 * Evaluates expressions one line at a time in a session that carries the last result forward as
 * ans. PublishProgrammerExpressions gives the platform a factory, and the factory opens a session
 * whose context takes its word, signedness and base from the settings. Evaluate runs the evaluator
 * on that context, stores the result back in it and fills one answer object that is reused from
 * call to call. The texts in that answer are views into the caller's buffer or the session's own,
 * so the next call may overwrite them.
 */
#include "page/ProgrammerExpressions.h"

#include "core/Expression.h"
#include "core/Word.h"
#include "core/WordText.h"
#include "platform/ExpressionService.h"

#include <array>
#include <cstdint>
#include <memory>

namespace bexaro {
namespace {

// Core writes the text but the platform states how long an answer text may be, so the build stops
// if the two lengths drift apart.
static_assert(core::kMaxWordTextLength == platform::kMaxAnswerTextLength);

// kAnswerRadices in core's terms.
constexpr std::array<core::Radix, 4> kAnswerRadixOrder{core::Radix::Hexadecimal, core::Radix::Decimal,
                                                       core::Radix::Octal, core::Radix::Binary};

// A fresh page state: the word and base asked for, ans 0.
core::ExpressionContext FreshContext(const platform::ExpressionSettings& settings) {
    // A width core does not accept becomes 32 bits, and Settings() then reports the 32 in use, not
    // the width asked for.
    return {core::WordSizeOfBits(settings.wordBits).value_or(core::WordSize::Bits32),
            settings.isUnsigned ? core::Signedness::Unsigned : core::Signedness::Signed,
            kAnswerRadixOrder[platform::AnswerTextIndex(settings.radix)], 0};
}

class ProgrammerExpressionSession final : public platform::ExpressionSession {
public:
    explicit ProgrammerExpressionSession(const platform::ExpressionSettings& settings)
        : context_(FreshContext(settings)), textIndex_(platform::AnswerTextIndex(settings.radix)) {}

    platform::ExpressionSettings Settings() const override {
        return {core::Bits(context_.size), context_.signedness == core::Signedness::Unsigned,
                platform::kAnswerRadices[textIndex_]};
    }

    std::size_t LongestText() const override { return core::kMaxExpressionBytes; }

    // Once per line of a long stream: the one text is written here, the rest of the work
    // apart, so that this stays short.
    const platform::ExpressionAnswer& Evaluate(std::string_view utf8, char* resultText) override {
        const core::ExpressionOutcome& outcome = evaluator_.Evaluate(utf8, context_);
        // Returns before ans is touched: after a result of 5 and a refused line, ans is still 5
        // for the next one.
        if (!outcome.result) return Fail(outcome.error);
        context_.ans = outcome.result->value;
        answer_.evaluated = true;
        answer_.carry = outcome.result->carry;
        answer_.overflow = outcome.result->overflow;
        // With no buffer all four bases are written into texts_. With one, only the session's own
        // base is written and the other views stay as they were.
        if (!resultText) return WriteAll();
        const char* const end =
            core::FormatWordTo(context_.ans, context_.size, context_.signedness, context_.radix, resultText);
        answer_.texts[textIndex_] = std::string_view(resultText, static_cast<std::size_t>(end - resultText));
        return answer_;
    }

private:
    [[gnu::noinline]] const platform::ExpressionAnswer& Fail(const core::ExpressionError& error) {
        // Only these three members are set on failure. The flags and texts still hold an earlier
        // line's values, so a reader has to look at evaluated first.
        answer_.evaluated = false;
        answer_.error = error.message;
        answer_.column = error.column;
        return answer_;
    }

    [[gnu::noinline]] const platform::ExpressionAnswer& WriteAll() {
        for (std::size_t i = 0; i < texts_.size(); ++i) {
            char* const start = texts_[i].data();
            const char* const end =
                core::FormatWordTo(context_.ans, context_.size, context_.signedness, kAnswerRadixOrder[i], start);
            answer_.texts[i] = std::string_view(start, static_cast<std::size_t>(end - start));
        }
        return answer_;
    }

    core::ExpressionContext context_;  // ans is the last result.
    std::size_t textIndex_;
    core::ExpressionEvaluator evaluator_;
    std::array<std::array<char, core::kMaxWordTextLength>, 4> texts_{};
    platform::ExpressionAnswer answer_;
};

std::unique_ptr<platform::ExpressionSession> OpenProgrammerExpressions(const platform::ExpressionSettings& settings) {
    return std::make_unique<ProgrammerExpressionSession>(settings);
}

}  // namespace

void PublishProgrammerExpressions() { platform::PublishExpressions(&OpenProgrammerExpressions); }

}  // namespace bexaro

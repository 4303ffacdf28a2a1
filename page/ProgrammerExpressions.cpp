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

static_assert(core::kMaxWordTextLength == platform::kMaxAnswerTextLength);

// kAnswerRadices in core's terms.
constexpr std::array<core::Radix, 4> kAnswerRadixOrder{core::Radix::Hexadecimal, core::Radix::Decimal,
                                                       core::Radix::Octal, core::Radix::Binary};

class ProgrammerExpressionSession final : public platform::ExpressionSession {
public:
    explicit ProgrammerExpressionSession(const platform::ExpressionSettings& settings)
        : size_(core::WordSizeOfBits(settings.wordBits).value_or(core::WordSize::Bits32)),
          signedness_(settings.isUnsigned ? core::Signedness::Unsigned : core::Signedness::Signed),
          textIndex_(platform::AnswerTextIndex(settings.radix)) {}

    platform::ExpressionSettings Settings() const override {
        return {core::Bits(size_), signedness_ == core::Signedness::Unsigned, platform::kAnswerRadices[textIndex_]};
    }

    std::size_t LongestText() const override { return core::kMaxExpressionBytes; }

    const platform::ExpressionAnswer& Evaluate(std::string_view utf8, bool allTexts) override {
        const core::ExpressionOutcome& outcome =
            evaluator_.Evaluate(utf8, {size_, signedness_, kAnswerRadixOrder[textIndex_], ans_});
        answer_.evaluated = outcome.result.has_value();
        if (!outcome.result) {
            answer_.error = outcome.error.message;
            answer_.column = outcome.error.column;
            return answer_;
        }
        ans_ = outcome.result->value;
        answer_.carry = outcome.result->carry;
        answer_.overflow = outcome.result->overflow;
        if (allTexts) {
            for (std::size_t i = 0; i < texts_.size(); ++i) Write(i);
        } else {
            Write(textIndex_);
        }
        return answer_;
    }

private:
    void Write(std::size_t index) {
        char* const start = texts_[index].data();
        const char* const end = core::FormatWordTo(ans_, size_, signedness_, kAnswerRadixOrder[index], start);
        answer_.texts[index] = std::string_view(start, static_cast<std::size_t>(end - start));
    }

    core::WordSize size_;
    core::Signedness signedness_;
    std::size_t textIndex_;
    core::ExpressionEvaluator evaluator_;
    uint64_t ans_ = 0;
    std::array<std::array<char, core::kMaxWordTextLength>, 4> texts_{};
    platform::ExpressionAnswer answer_;
};

std::unique_ptr<platform::ExpressionSession> OpenProgrammerExpressions(const platform::ExpressionSettings& settings) {
    return std::make_unique<ProgrammerExpressionSession>(settings);
}

}  // namespace

void PublishProgrammerExpressions() { platform::PublishExpressions(&OpenProgrammerExpressions); }

}  // namespace bexaro

/*
 * Offers float expressions to the platform as sessions, each with its own format, rounding mode
 * and last result. PublishFloatExpressions registers the function that opens a session, and the
 * session settles its format and mode once from the settings. Each Evaluate then runs the
 * expression in that context, stores a successful result as ans for the next one, and fills a
 * single answer object that is used again. The answer carries either just the value's text,
 * written into the caller's buffer, or that text with the full set of fields.
 */
#include "page/FloatExpressions.h"

#include "core/FloatExpression.h"
#include "core/FloatFormat.h"
#include "core/FloatText.h"
#include "core/FloatValueText.h"
#include "platform/ExpressionService.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace bexaro {
namespace {

using Field = platform::ExpressionField;

// The display is decimal: a result's text is the answer's text in radix 10.
constexpr std::size_t kValueTextIndex = platform::AnswerTextIndex(10);

// The fields of a result's JSON object, in their order.
enum FieldIndex : std::size_t {
    // These are positions in kFieldNames, fields_ and texts_ alike, so a field added or moved here
    // must be added or moved in kFieldNames too.
    ValueField,
    ExactField,
    HexFloatField,
    BitsField,
    FormatField,
    RoundingField,
    ClassField,
    SignField,
    ExponentField,
    FractionField,
    InvalidField,
    DivideByZeroField,
    OverflowField,
    UnderflowField,
    InexactField,
    FieldCount
};

constexpr Field Named(std::string_view name, Field::Kind kind = Field::Kind::Text) {
    Field field;
    field.name = name;
    field.kind = kind;
    return field;
}

constexpr std::array<Field, FieldCount> kFieldNames = {
    Named("value"),
    Named("exact"),
    Named("hexfloat"),
    Named("bits"),
    Named("format"),
    Named("rounding"),
    Named("class"),
    Named("sign", Field::Kind::Integer),
    Named("exponent", Field::Kind::Integer),
    Named("fraction"),
    Named("invalid", Field::Kind::Boolean),
    Named("divbyzero", Field::Kind::Boolean),
    Named("overflow", Field::Kind::Boolean),
    Named("underflow", Field::Kind::Boolean),
    Named("inexact", Field::Kind::Boolean),
};

// The tokens asked for where they name a format and a mode; else a fresh page's (f32, rne).
struct Asked {
    std::string formatToken;
    std::string roundingToken;
    core::FloatExpressionContext context;
};

// The two settings are judged separately: an unknown format with a known rounding mode gives f32
// in the mode asked for. A recognised token is kept as the caller wrote it, for Settings to
// return.
Asked Ask(const platform::ExpressionSettings& settings) {
    Asked asked{"f32", "rne", {}};
    if (const std::optional<core::FloatFormat> format = core::ParseFloatFormat(settings.floatFormat)) {
        asked.formatToken = settings.floatFormat;
        asked.context.format = *format;
    }
    if (const std::optional<core::RoundingMode> mode = core::ParseRoundingMode(settings.rounding)) {
        asked.roundingToken = settings.rounding;
        asked.context.mode = *mode;
    }
    return asked;
}

class FloatExpressionSession final : public platform::ExpressionSession {
public:
    explicit FloatExpressionSession(const platform::ExpressionSettings& settings)
        : asked_(Ask(settings)), context_(asked_.context), fields_(kFieldNames) {
        // A session's format and mode do not change, so their two fields are filled here once and
        // WriteFields leaves them alone.
        formatText_ = core::FloatFormatToken(context_.format);
        fields_[FormatField].text = formatText_;
        fields_[RoundingField].text = core::RoundingModeToken(context_.mode);
    }

    // The first three values are the same for every session; only the format and rounding tokens
    // follow what was asked.
    platform::ExpressionSettings Settings() const override {
        return {32, false, 10, asked_.formatToken, asked_.roundingToken};
    }

    std::size_t LongestText() const override { return core::kMaxExpressionBytes; }

    // The returned answer belongs to the session and is overwritten by the next call. After an
    // error only the error, its column and the evaluated mark are new, so callers must look at the
    // mark before the texts or fields.
    const platform::ExpressionAnswer& Evaluate(std::string_view utf8, char* resultText) override {
        const core::FloatExpressionOutcome& outcome = evaluator_.Evaluate(utf8, context_);
        if (!outcome.result) {
            answer_.evaluated = false;
            answer_.error = outcome.error.message;
            answer_.column = outcome.error.column;
            return answer_;
        }
        // Set before any text is made, since the code below reads the result from the context. A
        // failed expression returns earlier and keeps the previous ans: "1 + 2", then a mistyped
        // line, then "ans * 2" still gives 6.
        context_.ans = outcome.result->bits;
        answer_.evaluated = true;
        if (resultText) {
            // Written where the caller prints it from, with no text of the session's in between.
            static_assert(core::kMaxValueTextLength <= platform::kMaxAnswerTextLength);
            const std::size_t size = core::WriteValueText(context_.format, context_.ans, resultText);
            answer_.texts[kValueTextIndex] = std::string_view(resultText, size);
            // Emptied so that fields from an earlier full answer do not go out with this result;
            // the text just set lasts only as long as the caller's buffer.
            answer_.fields = {};
            return answer_;
        }
        texts_[ValueField] = core::ValueText(context_.format, context_.ans);
        answer_.texts[kValueTextIndex] = texts_[ValueField];
        WriteFields(outcome.result->flags);
        answer_.fields = fields_;
        return answer_;
    }

private:
    // Expects Evaluate to have set ans and the value's text already; the other texts are made here
    // before the loop hands all five to their fields.
    void WriteFields(core::FloatFlags flags) {
        const core::FloatFormat format = context_.format;
        const uint64_t bits = context_.ans;
        texts_[ExactField] = core::ExactText(format, bits);
        texts_[HexFloatField] = core::HexFloatText(format, bits);
        texts_[BitsField] = core::BitsText(format, bits);
        texts_[FractionField] = core::FractionText(format, bits);
        for (const FieldIndex text : {ValueField, ExactField, HexFloatField, BitsField, FractionField}) {
            fields_[text].text = texts_[text];
        }
        fields_[ClassField].text = core::ClassName(core::Classify(format, bits));
        const core::FloatFields parts = core::Fields(format, bits);
        fields_[SignField].integer = parts.sign ? 1 : 0;
        fields_[ExponentField].integer = parts.exponent;
        // Each flag is tested by itself because one result can raise several, as an overflow can
        // also be inexact.
        fields_[InvalidField].boolean = (flags & core::FlagInvalid) != 0;
        fields_[DivideByZeroField].boolean = (flags & core::FlagDivideByZero) != 0;
        fields_[OverflowField].boolean = (flags & core::FlagOverflow) != 0;
        fields_[UnderflowField].boolean = (flags & core::FlagUnderflow) != 0;
        fields_[InexactField].boolean = (flags & core::FlagInexact) != 0;
    }

    // Must stay declared before context_, which the constructor initialises from it.
    Asked asked_;
    core::FloatExpressionContext context_;  // ans is the last result.
    core::FloatExpressionEvaluator evaluator_;
    std::string formatText_;
    std::array<std::string, FieldCount> texts_;  // Only the rows of text fields are used.
    std::array<Field, FieldCount> fields_;
    platform::ExpressionAnswer answer_;
};

// Every call makes a separate session owned by the caller, so one session's ans is not seen by
// another.
std::unique_ptr<platform::ExpressionSession> OpenFloatExpressions(const platform::ExpressionSettings& settings) {
    return std::make_unique<FloatExpressionSession>(settings);
}

}  // namespace

void PublishFloatExpressions() {
    platform::PublishExpressions(&OpenFloatExpressions, platform::ExpressionNumbers::Floats);
}

}  // namespace bexaro

// The float page's expressions as the platform publishes them: sessions in the format and mode
// they were asked for, answers as the value text and the fields of a JSON object in order, and
// `ans` from line to line.
#include "page/FloatExpressions.h"
#include "page/ProgrammerExpressions.h"
#include "platform/ExpressionService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bexaro {
namespace {

// Publishing changes state outside the test object, so each test of this fixture publishes the
// float expressions first and takes them back afterwards. Without TearDown, a later test in the
// same process that expects nothing to be published would fail.
class FloatExpressionsTest : public ::testing::Test {
protected:
    void SetUp() override { PublishFloatExpressions(); }
    void TearDown() override { platform::PublishExpressions(nullptr, platform::ExpressionNumbers::Floats); }
};

// "name=value" for each field, in order; texts quoted.
std::vector<std::string> Fields(const platform::ExpressionAnswer& answer) {
    // Builds strings of its own, so the list can be compared after the session has moved on to
    // another expression. The quotes keep a text such as '0' apart from the integer 0.
    std::vector<std::string> fields;
    for (const platform::ExpressionField& field : answer.fields) {
        std::string shown(field.name);
        shown += '=';
        // `kind` tells which of the members holds the field's value; the others are not read.
        switch (field.kind) {
        case platform::ExpressionField::Kind::Text:
            shown += '\'';
            shown += field.text;
            shown += '\'';
            break;
        case platform::ExpressionField::Kind::Boolean: shown += field.boolean ? "true" : "false"; break;
        case platform::ExpressionField::Kind::Integer: shown += std::to_string(field.integer); break;
        }
        fields.push_back(shown);
    }
    return fields;
}

// Uses plain TEST rather than the fixture, because its first check needs a state with nothing
// published. Float and programmer expressions are published side by side, and the settings pick
// between them: a float format asks for the float page, an empty one for the programmer page.
TEST(PublishedFloatExpressions, SettingsWithAFloatFormatOpenTheFloatPagesSessionsOnly) {
    EXPECT_EQ(platform::OpenExpressionSession({32, false, 10, "f32"}), nullptr);
    PublishFloatExpressions();
    EXPECT_NE(platform::OpenExpressionSession({32, false, 10, "f32"}), nullptr);
    EXPECT_EQ(platform::OpenExpressionSession({}), nullptr);
    PublishProgrammerExpressions();
    EXPECT_EQ(platform::OpenExpressionSession({})->Settings().floatFormat, "");
    // Without a second argument this withdraws the programmer page's expressions and leaves the
    // float ones open, as the next check shows.
    platform::PublishExpressions(nullptr);
    EXPECT_NE(platform::OpenExpressionSession({32, false, 10, "f32"}), nullptr);
    platform::PublishExpressions(nullptr, platform::ExpressionNumbers::Floats);
    EXPECT_EQ(platform::OpenExpressionSession({32, false, 10, "f32"}), nullptr);
}

// Format and mode fall back separately: an unknown format such as `e1m3` or `e05m2` becomes f32,
// and an unknown or empty mode becomes rne. Letter case does not matter, and the settings return
// lower case. The settings keep `e5m10` as it was asked for, while the answer's format field names
// the same format `f16`.
TEST_F(FloatExpressionsTest, ASessionRunsInTheTokensAskedForOrAFreshPagesFormatAndMode) {
    struct Case {
        std::string format;
        std::string rounding;
        std::string wantFormat;
        std::string wantRounding;
        std::string formatField;  // The canonical token.
    };
    const Case cases[] = {
        {"f64", "rdn", "f64", "rdn", "f64"},    {"e5m10", "", "e5m10", "rne", "f16"},
        {"e4m3", "rtz", "e4m3", "rtz", "e4m3"}, {"e3m2", "rup", "e3m2", "rup", "e3m2"},
        {"F32", "rna", "f32", "rna", "f32"},    {"e1m3", "RNE", "f32", "rne", "f32"},
        {"e05m2", "near", "f32", "rne", "f32"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format + " " + c.rounding);
        const auto session = platform::OpenExpressionSession({32, false, 10, c.format, c.rounding});
        const platform::ExpressionSettings got = session->Settings();
        EXPECT_EQ(got.floatFormat, c.wantFormat);
        EXPECT_EQ(got.rounding, c.wantRounding);
        EXPECT_EQ(got.radix, 10u);
        const std::vector<std::string> fields = Fields(session->Evaluate("1"));
        // The fields are found by position below, so the count is checked first and stops the test
        // when it is wrong.
        ASSERT_EQ(fields.size(), 15u);
        EXPECT_EQ(fields[4], "format='" + c.formatField + "'");
        EXPECT_EQ(fields[5], "rounding='" + c.wantRounding + "'");
    }
}

TEST_F(FloatExpressionsTest, AnAnswerIsTheValueTextAndItsFieldsInOrder) {
    const auto session = platform::OpenExpressionSession({32, false, 10, "f64"});
    const platform::ExpressionAnswer& answer = session->Evaluate("0.1+0.2");
    ASSERT_TRUE(answer.evaluated);
    EXPECT_EQ(answer.texts[platform::AnswerTextIndex(10)], "0.30000000000000004");
    // The fields describe one value in several ways. In the pattern 3FD3333333333334 the exponent
    // field is 3FD, or 1021; less the f64 bias of 1023 this is -2, the power in the hexfloat. The
    // fraction is the remaining 13 hex digits, without the implied leading 1.
    EXPECT_EQ(Fields(answer), (std::vector<std::string>{
                                  "value='0.30000000000000004'",
                                  "exact='0.3000000000000000444089209850062616169452667236328125'",
                                  "hexfloat='0x1.3333333333334p-2'",
                                  "bits='3FD3333333333334'",
                                  "format='f64'",
                                  "rounding='rne'",
                                  "class='normal'",
                                  "sign=0",
                                  "exponent=1021",
                                  "fraction='3333333333334'",
                                  "invalid=false",
                                  "divbyzero=false",
                                  "overflow=false",
                                  "underflow=false",
                                  "inexact=true",
                              }));
    // Reuses the session after an inexact answer, so inexact=false below shows that flags do not
    // carry over. The slices skip fields 4 and 5, the format and mode, which have not changed.
    const std::vector<std::string> infinity = Fields(session->Evaluate("-1/0"));
    EXPECT_EQ(std::vector<std::string>(infinity.begin(), infinity.begin() + 4),
              (std::vector<std::string>{"value='-inf'", "exact='-inf'", "hexfloat='-inf'", "bits='FFF0000000000000'"}));
    EXPECT_EQ(std::vector<std::string>(infinity.begin() + 6, infinity.end()),
              (std::vector<std::string>{"class='infinity'", "sign=1", "exponent=2047", "fraction='0000000000000'",
                                        "invalid=false", "divbyzero=true", "overflow=false", "underflow=false",
                                        "inexact=false"}));
}

TEST_F(FloatExpressionsTest, AnsIsTheLastResultKeptPastAnErrorAndTheTextGoesWhereItIsAsked) {
    const auto session = platform::OpenExpressionSession({32, false, 10, "f32", "rup"});
    // Filled with dots so that the checks can see how far the answer was written.
    std::string text(platform::kMaxAnswerTextLength, '.');
    const platform::ExpressionAnswer* answer = &session->Evaluate("ans", text.data());
    ASSERT_TRUE(answer->evaluated);
    EXPECT_EQ(answer->texts[platform::AnswerTextIndex(10)], "0");

    answer = &session->Evaluate("1/3", text.data());
    ASSERT_TRUE(answer->evaluated);
    // The answer's text refers to the caller's buffer itself, so it lasts no longer than that
    // buffer does.
    EXPECT_EQ(answer->texts[platform::AnswerTextIndex(10)].data(), text.data());
    // The ten characters are followed by an untouched dot: no terminating zero is written.
    // Rounding up makes the last digit a 4.
    EXPECT_EQ(text.substr(0, 11), "0.33333334.");

    answer = &session->Evaluate("ans +", text.data());
    ASSERT_FALSE(answer->evaluated);
    EXPECT_EQ(answer->error, "expected a number or '('");
    // Columns count from 1. `ans +` has five characters, so 6 is the place just after its end,
    // where the operand is expected.
    EXPECT_EQ(answer->column, 6u);
    EXPECT_EQ(text.substr(0, 11), "0.33333334.");

    // The failed line left `ans` at 0.33333334, slightly above a third. Three times that lies just
    // above 1, and rup takes it to the next single, 1.0000001.
    answer = &session->Evaluate("ans * 3");
    ASSERT_TRUE(answer->evaluated);
    EXPECT_EQ(answer->texts[platform::AnswerTextIndex(10)], "1.0000001");
    EXPECT_EQ(Fields(*answer).back(), "inexact=true");
}

TEST_F(FloatExpressionsTest, TextLongerThanTheSessionTakesIsRefusedWhole) {
    const auto session = platform::OpenExpressionSession({32, false, 10, "f16"});
    // One character over the limit and otherwise a plain number, so its length is the one reason
    // to refuse it. The error is placed at column 1, not where the limit was passed.
    const std::string tooLong(session->LongestText() + 1, '1');
    const platform::ExpressionAnswer& answer = session->Evaluate(tooLong);
    ASSERT_FALSE(answer.evaluated);
    EXPECT_EQ(answer.error, "expression too long");
    EXPECT_EQ(answer.column, 1u);
}

}  // namespace
}  // namespace bexaro

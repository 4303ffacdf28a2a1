// The programmer page's expressions as the platform publishes them: sessions in
// the word they were asked for, answers in every base, and `ans` from line to line.
#include "page/ProgrammerExpressions.h"
#include "platform/ExpressionService.h"

#include <gtest/gtest.h>

#include <string>

namespace bexaro {
namespace {

// What is published is shared by the whole process, so it is withdrawn after every test; a test
// that expects nothing to be published would otherwise depend on the order of the tests.
class ProgrammerExpressionsTest : public ::testing::Test {
protected:
    void SetUp() override { PublishProgrammerExpressions(); }
    void TearDown() override { platform::PublishExpressions(nullptr); }
};

// Uses no fixture, because it has to begin with nothing published. It withdraws the expressions
// itself, and opening a session then gives null again.
TEST(PublishedExpressions, NoneUntilAPagePublishesThem) {
    EXPECT_EQ(platform::OpenExpressionSession({}), nullptr);
    PublishProgrammerExpressions();
    EXPECT_NE(platform::OpenExpressionSession({}), nullptr);
    platform::PublishExpressions(nullptr);
    EXPECT_EQ(platform::OpenExpressionSession({}), nullptr);
}

TEST_F(ProgrammerExpressionsTest, ASessionRunsInTheWordAskedForOrAFreshPagesWord) {
    struct Case {
        platform::ExpressionSettings asked;
        platform::ExpressionSettings want;
    };
    // The fields are word bits, unsigned and radix. A value out of range is replaced on its own
    // while the others are kept: 0 or 65 bits become 32, and radix 7 becomes 10.
    const Case cases[] = {
        {{12, true, 16}, {12, true, 16}},  {{1, false, 2}, {1, false, 2}},   {{64, false, 8}, {64, false, 8}},
        {{0, false, 10}, {32, false, 10}}, {{65, true, 10}, {32, true, 10}}, {{32, false, 7}, {32, false, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked.wordBits);
        // The session is a temporary that ends with this statement, so the settings are copied out
        // of it and not held by reference.
        const platform::ExpressionSettings got = platform::OpenExpressionSession(c.asked)->Settings();
        EXPECT_EQ(got.wordBits, c.want.wordBits);
        EXPECT_EQ(got.isUnsigned, c.want.isUnsigned);
        EXPECT_EQ(got.radix, c.want.radix);
    }
}

TEST_F(ProgrammerExpressionsTest, AnswersInEveryBaseWithFlagsAndAnsKeptPastAnError) {
    const auto session = platform::OpenExpressionSession({8, true, 16});
    // A pointer, so that the same name can follow the answer of each later call.
    const platform::ExpressionAnswer* answer = &session->Evaluate("0 - 1");
    ASSERT_TRUE(answer->evaluated);
    // The texts come in the order hexadecimal, decimal, octal, binary. In 8 unsigned bits 0 - 1
    // wraps to FF and borrows, hence the carry.
    EXPECT_EQ(answer->texts[0], "FF");
    EXPECT_EQ(answer->texts[1], "255");
    EXPECT_EQ(answer->texts[2], "377");
    EXPECT_EQ(answer->texts[3], "11111111");
    EXPECT_TRUE(answer->carry);

    // A failure writes nothing where the result would go.
    std::string text(platform::kMaxAnswerTextLength, '.');
    answer = &session->Evaluate("ans +", text.data());
    ASSERT_FALSE(answer->evaluated);
    EXPECT_EQ(answer->error, "expected a number or '('");
    // Columns count from 1, so 6 is the place just after the five characters of "ans +", where the
    // operand is absent.
    EXPECT_EQ(answer->column, 6u);
    EXPECT_EQ(text, std::string(platform::kMaxAnswerTextLength, '.'));

    // Unprefixed numbers are read in the session's base; its text goes where it is asked to.
    answer = &session->Evaluate("ans - f", text.data());
    ASSERT_TRUE(answer->evaluated);
    // FF - F is F0, which shows that ans outlived the failed line. The dot after it is the filler,
    // so nothing was written past the text, not even a terminator.
    EXPECT_EQ(text.substr(0, 3), "F0.");
    EXPECT_EQ(answer->texts[platform::AnswerTextIndex(16)].data(), text.data());
    EXPECT_EQ(answer->texts[platform::AnswerTextIndex(16)], "F0");
    EXPECT_FALSE(answer->carry);
}

TEST_F(ProgrammerExpressionsTest, TextLongerThanTheSessionTakesIsRefusedWhole) {
    const auto session = platform::OpenExpressionSession({});
    // One character over the limit is the shortest text that must be refused.
    const std::string tooLong(session->LongestText() + 1, '1');
    const platform::ExpressionAnswer& answer = session->Evaluate(tooLong);
    ASSERT_FALSE(answer.evaluated);
    EXPECT_EQ(answer.error, "expression too long");
    EXPECT_EQ(answer.column, 1u);
}

}  // namespace
}  // namespace bexaro

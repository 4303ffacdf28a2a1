// The expression host apart from any page: lines cut across reads, JSON text
// for bytes of every kind, and results taken from the session in the right base.
#include "hosts/eval/EvalRunner.h"
#include "hosts/eval/JsonText.h"
#include "hosts/eval/LineReader.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace bexaro::hosts::eval {
namespace {

// Answers every text with itself, marked with the base it was asked in; a text that starts with
// '!' fails at column 2, and so does one longer than LongestText.
class EchoSession : public platform::ExpressionSession {
public:
    EchoSession(platform::ExpressionSettings settings, std::size_t longest) : settings_(settings), longest_(longest) {}

    platform::ExpressionSettings Settings() const override { return settings_; }
    std::size_t LongestText() const override { return longest_; }

    // Without resultText all four bases are filled in; with it, only the text of the session's
    // radix, written into the caller's buffer. The answer is returned by reference to a member, so
    // the next call overwrites it.
    const platform::ExpressionAnswer& Evaluate(std::string_view utf8, char* resultText) override {
        // Recorded before the refusal check, so the tests can count refused texts too.
        seen.emplace_back(utf8);
        answer_ = {};
        if (utf8.size() > longest_ || utf8.starts_with('!')) {
            answer_.error = "refused";
            answer_.column = 2;
            return answer_;
        }
        answer_.evaluated = true;
        answer_.carry = true;
        // The order must match AnswerTextIndex: hexadecimal, decimal, octal, binary.
        const char* names[] = {"x", "d", "o", "b"};
        for (std::size_t i = 0; i < texts_.size(); ++i) {
            if (resultText && i != platform::AnswerTextIndex(settings_.radix)) continue;
            // At most eight bytes are echoed, so a text written to resultText is nine bytes at
            // most with its mark.
            texts_[i] = names[i] + std::string(utf8.substr(0, 8));
            answer_.texts[i] = texts_[i];
            // copy returns the number of bytes written and adds no terminator, so the length has
            // to travel with the pointer.
            if (resultText) answer_.texts[i] = {resultText, texts_[i].copy(resultText, texts_[i].size())};
        }
        return answer_;
    }

    std::vector<std::string> seen;

private:
    platform::ExpressionSettings settings_;
    std::size_t longest_;
    std::array<std::string, 4> texts_;
    platform::ExpressionAnswer answer_;
};

std::string Contents(std::FILE* file) {
    std::rewind(file);
    std::string text;
    // c is an int so that a byte 0xFF is not taken for EOF.
    for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
    return text;
}

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

Outcome RunOn(EchoSession& session, const std::string& input, bool json) {
    std::FILE* in = std::tmpfile();
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    std::fwrite(input.data(), 1, input.size(), in);
    // The host reads through the descriptor, not the stream, so the bytes must leave the stream's
    // buffer first, and the offset the two share must go back to the start.
    std::fflush(in);
    std::rewind(in);
    EvalOutput output;
    output.json = json;
    output.input = fileno(in);
    output.out = out;
    output.err = err;
    const int status = RunEval(session, "-", output);
    // The output is read before the streams are closed, since closing a std::tmpfile deletes it.
    Outcome run{status, Contents(out), Contents(err)};
    std::fclose(in);
    std::fclose(out);
    std::fclose(err);
    return run;
}

TEST(JsonText, EscapesWhatJsonMustAndReplacesBytesThatAreNoCharacter) {
    struct Case {
        const char* name;
        std::string text;
        std::string want;
    };
    // Bytes that form no character are replaced one for one: ED A0 80 gives three U+FFFD and F4 90
    // 80 80 gives four. The case with a NUL passes its length, as the text would otherwise end
    // there.
    const Case cases[] = {
        {"plain", "1 + 2", "1 + 2"},
        {"quote and backslash", "\"\\", "\\\"\\\\"},
        {"named controls", "\b\f\n\r\t", "\\b\\f\\n\\r\\t"},
        {"other controls", std::string("\x01\x1f\0", 3), "\\u0001\\u001f\\u0000"},
        {"delete stands for itself", "\x7f", "\x7f"},
        {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E", "\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E"},
        {"U+FFFD itself", "\xEF\xBF\xBD", "\xEF\xBF\xBD"},
        {"a stray continuation byte", "a\x80z", "a\xEF\xBF\xBDz"},
        {"an overlong form, a byte each", "\xC0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"a surrogate", "\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"cut short at the end", "\xE2\x82", "\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string out = "[";
        EXPECT_EQ(AppendJsonEscaped(out, c.text, c.text.size()), c.text.size());
        EXPECT_EQ(out, "[" + c.want);
    }
}

TEST(JsonText, AStopInsideACharacterTakesTheWholeCharacter) {
    // Two literals, because \xAC followed directly by b would be read as one longer hex escape.
    // The stop at 2 below falls inside the character in bytes 1 to 3, so 4 bytes are taken.
    const std::string text =
        "a\xE2\x82\xAC"
        "b";
    std::string out;
    EXPECT_EQ(AppendJsonEscaped(out, text, 2), 4u);
    EXPECT_EQ(out, "a\xE2\x82\xAC");
    EXPECT_EQ(AppendJsonEscaped(out, text, 0), 0u);
}

TEST(LineReader, LinesComeWholeThroughABufferSmallerThanThem) {
    std::FILE* in = std::tmpfile();
    const std::string input = "12345\n\n6789\r\nlast";
    std::fwrite(input.data(), 1, input.size(), in);
    std::fflush(in);
    std::rewind(in);
    LineReader reader(fileno(in), 3);
    int waits = 0;
    reader.BeforeWaiting([&] { ++waits; });
    // A new string is opened at each line end, so the empty one at the back of the expected list
    // shows that endsLine is also set for "last", which has no LF.
    std::vector<std::string> lines{""};
    std::string_view piece;
    bool endsLine = false;
    while (reader.Next(piece, endsLine)) {
        EXPECT_LE(piece.size(), 3u);
        lines.back() += piece;
        if (endsLine) lines.emplace_back();
    }
    std::fclose(in);
    EXPECT_EQ(lines, (std::vector<std::string>{"12345", "", "6789\r", "last", ""}));
    // Seventeen bytes through a buffer of three need at least six reads, with the callback run
    // before each.
    EXPECT_GE(waits, 6);
}

TEST(LineReader, AFailedReadSaysSo) {
    LineReader reader(-1);
    std::string_view piece;
    bool endsLine = false;
    EXPECT_THROW(
        {
            try {
                reader.Next(piece, endsLine);
            } catch (const LineReadError& error) {
                EXPECT_STREQ(error.what(), "cannot read standard input: Bad file descriptor");
                // Rethrown so that EXPECT_THROW still sees the exception after its message has
                // been checked.
                throw;
            }
        },
        LineReadError);
}

TEST(EvalHost, APlainResultIsTheSessionsTextInItsBaseAndJsonTakesAllFour) {
    struct Case {
        unsigned radix;
        bool json;
        std::string want;
    };
    const Case cases[] = {
        {16, false, "x7\n"},
        {8, false, "o7\n"},
        {2, false, "b7\n"},
        {10, false, "d7\n"},
        {16, true,
         "{\"expression\":\"7\",\"hex\":\"x7\",\"dec\":\"d7\",\"oct\":\"o7\",\"bin\":\"b7\",\"carry\":true,"
         "\"overflow\":false,\"word\":12,\"signed\":false}\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radix);
        // The second setting, true here, comes out in the JSON as "signed":false.
        EchoSession session({12, true, c.radix}, 100);
        const Outcome run = RunOn(session, "7\n", c.json);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, c.want);
        EXPECT_EQ(run.err, "");
    }
}

// A line longer than the reader's buffer and than the session takes: the session is asked once,
// the JSON object holds the line whole, a character cut between two reads included, without the
// CR before its LF; and the next line is read as usual.
TEST(EvalHost, ALineTooLongToHoldIsStillWrittenWholeInJson) {
    // 65,535 sevens leave one byte free in a read of 65,536, so E2 ends the first read and 82 AC
    // begin the second. With the eights the line has 135,538 bytes and reaches into a third.
    std::string longLine(64 * 1024 - 1, '7');
    longLine += "\xE2\x82\xAC";  // Across the end of the first read.
    longLine += std::string(70'000, '8');
    EchoSession session({32, false, 10}, 1000);
    const Outcome run = RunOn(session, longLine + "\r\n5\n", true);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "");
    const std::string want = "{\"expression\":\"" + longLine + "\",\"error\":\"refused\",\"column\":2}\n";
    // Stops here if the output is shorter, since substr throws when its start lies past the end.
    ASSERT_GE(run.out.size(), want.size());
    EXPECT_EQ(run.out.substr(0, want.size()), want);
    EXPECT_EQ(run.out.substr(want.size(), 19), "{\"expression\":\"5\",\"");
    ASSERT_EQ(session.seen.size(), 2u);
    EXPECT_EQ(session.seen[1], "5");
}

// Answers with fields of its own, as a session whose results are no words does.
class FieldSession : public EchoSession {
public:
    FieldSession() : EchoSession({32, false, 10}, 100) {}

    const platform::ExpressionAnswer& Evaluate(std::string_view utf8, char* resultText) override {
        // The base's answer is copied so that fields can be added to it. They are set only for a
        // successful call without resultText, the JSON route, so a refused line keeps just its
        // error and column.
        answer_ = EchoSession::Evaluate(utf8, resultText);
        if (answer_.evaluated && !resultText) answer_.fields = fields_;
        return answer_;
    }

private:
    using Field = platform::ExpressionField;
    const std::array<Field, 4> fields_{{
        {"value", Field::Kind::Text, "a \"b\"\n", false, 0},
        {"negative", Field::Kind::Integer, {}, false, -1021},
        {"yes", Field::Kind::Boolean, {}, true, 0},
        {"no", Field::Kind::Boolean, {}, false, 0},
    }};
    platform::ExpressionAnswer answer_;
};

TEST(EvalHost, FieldsOfTheSessionAreWrittenInTheirOrderInPlaceOfTheWords) {
    FieldSession session;
    Outcome run = RunOn(session, "7\n!\n", true);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out,
              "{\"expression\":\"7\",\"value\":\"a \\\"b\\\"\\n\",\"negative\":-1021,\"yes\":true,\"no\":false}\n"
              "{\"expression\":\"!\",\"error\":\"refused\",\"column\":2}\n");
    // A plain result is the text in the session's radix, as ever.
    run = RunOn(session, "7\n", false);
    EXPECT_EQ(run.out, "d7\n");
}

TEST(EvalHost, ErrorsNameTheirLineCountingBlankOnesWhichAreNotEvaluated) {
    EchoSession session({32, false, 10}, 100);
    const Outcome run = RunOn(session, "1\n\n \t\n!x\r\n2", false);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "d1\nd2\n");
    EXPECT_EQ(run.err, "bexaro: line 4, column 2: refused\n");
    EXPECT_EQ(session.seen, (std::vector<std::string>{"1", "!x", "2"}));
}

}  // namespace
}  // namespace bexaro::hosts::eval

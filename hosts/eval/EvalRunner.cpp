// The runner of --eval: a line reader, a session of the published evaluator
// (which keeps `ans` from line to line), and the two forms of output, gathered
// into large writes.
#include "hosts/eval/EvalRunner.h"

#include "hosts/eval/JsonText.h"
#include "hosts/eval/LineReader.h"
#include "platform/Report.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <utility>

namespace bexaro::hosts::eval {
namespace {

// A longer line's JSON object is written as it arrives; this many bytes wait at
// the end of what has come, for a character cut in two or a CR before the LF.
constexpr std::size_t kHeldBack = 4;

// Output is gathered into writes of about this size: a call to the C library per line costs
// more than evaluating the line.
constexpr std::size_t kBatchBytes = 32 * 1024;

// Past kBatchBytes the batch is written out, so a result and its line break always find room
// after what it holds.
constexpr std::size_t kBatchCapacity = kBatchBytes + platform::kMaxAnswerTextLength + 1;

// Most lines start with what they hold, so this mostly looks at one byte.
bool IsBlank(std::string_view text) {
    for (const char c : text) {
        if (c != ' ' && c != '\t') return false;
    }
    return true;
}

class EvalRunner {
public:
    EvalRunner(platform::ExpressionSession& session, const EvalOutput& output)
        : session_(session), settings_(session.Settings()), longestText_(session.LongestText()),
          textIndex_(platform::AnswerTextIndex(settings_.radix)), json_(output.json), out_(output.out),
          err_(output.err), jsonEnd_(",\"word\":" + std::to_string(settings_.wordBits) +
                                     (settings_.isUnsigned ? ",\"signed\":false}\n" : ",\"signed\":true}\n")),
          batch_(std::make_unique<char[]>(kBatchCapacity)) {}

    int RunText(std::string_view text);  // one expression, as given
    int RunStream(int fd);               // one expression per line

private:
    void AddPiece(std::string_view piece);
    void EndLine();
    void EvaluateLine(std::string_view line);  // a whole line, without its LF
    void Evaluate(std::string_view text);
    void WriteResult(std::string_view text, const platform::ExpressionAnswer& answer);
    // The rest of a result's JSON object, where the session gives it as fields.
    void WriteFields(std::span<const platform::ExpressionField> fields);
    void WriteError(std::string_view text, std::string_view message, std::size_t column);
    // A line too long to evaluate is still printed whole in its JSON object,
    // piece by piece as it arrives.
    void WriteOverlongPieces(bool final);
    void Write(std::string_view text);
    bool Flush();
    int Finish();

    platform::ExpressionSession& session_;
    const platform::ExpressionSettings settings_;
    // The longest line worth holding is the longest text that may be evaluated, and a CR before
    // the LF, which is dropped.
    const std::size_t longestText_;
    const std::size_t textIndex_;  // Of the answer's text that a plain result prints.
    bool json_;
    std::FILE* out_;
    std::FILE* err_;
    std::string jsonEnd_;       // What ends every JSON result: the same word and signedness for all.
    std::string writeProblem_;  // Empty until a write fails; then nothing more is written.
    uint64_t lineNumber_ = 0;
    bool anyFailed_ = false;
    bool fromStream_ = false;
    // The line being read: held whole up to what may be evaluated, then, past it,
    // only as much as its JSON object still has to print.
    std::string line_;
    bool overlong_ = false;
    std::string overlongError_;
    std::size_t overlongColumn_ = 0;
    std::string record_;  // The output line being built, where it is more than a number.
    // Lines written but not yet handed to the output: a plain result is written here directly.
    std::unique_ptr<char[]> batch_;
    std::size_t batchSize_ = 0;
};

int EvalRunner::RunText(std::string_view text) {
    lineNumber_ = 1;
    Evaluate(text);
    return Finish();
}

int EvalRunner::RunStream(int fd) {
    fromStream_ = true;
    LineReader reader(fd);
    reader.BeforeWaiting([this] { Flush(); });
    try {
        std::string_view piece;
        bool endsLine = false;
        while (writeProblem_.empty() && reader.Next(piece, endsLine)) {
            if (endsLine && line_.empty() && !overlong_) {
                // A whole line in the reader's buffer, as most are: no need to hold it.
                EvaluateLine(piece);
                continue;
            }
            AddPiece(piece);
            if (endsLine) EndLine();
        }
    } catch (const LineReadError& error) {
        Flush();
        platform::Report(error.what(), err_);
        return 1;
    }
    return Finish();
}

void EvalRunner::AddPiece(std::string_view piece) {
    if (!overlong_) {
        if (line_.size() + piece.size() <= longestText_ + 1) {
            line_.append(piece);
            return;
        }
        // Too long to evaluate whatever follows: the evaluator says so from what has come.
        overlong_ = true;
        line_.append(piece);
        const platform::ExpressionAnswer& answer = session_.Evaluate(line_);
        overlongError_ = answer.error;
        overlongColumn_ = answer.column;
        if (!json_) {
            line_.clear();
            return;
        }
        Write("{\"expression\":\"");
        WriteOverlongPieces(false);
        return;
    }
    if (json_) {
        line_.append(piece);
        WriteOverlongPieces(false);
    }
}

void EvalRunner::WriteOverlongPieces(bool final) {
    record_.clear();
    const std::size_t stop = final ? line_.size() : line_.size() - std::min(line_.size(), kHeldBack);
    line_.erase(0, AppendJsonEscaped(record_, line_, stop));
    Write(record_);
}

void EvalRunner::EvaluateLine(std::string_view line) {
    ++lineNumber_;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    Evaluate(line);
}

void EvalRunner::EndLine() {
    if (!overlong_) {
        EvaluateLine(line_);
    } else {
        ++lineNumber_;
        if (!line_.empty() && line_.back() == '\r') line_.pop_back();
        anyFailed_ = true;
        if (json_) {
            WriteOverlongPieces(true);
            record_ = "\",\"error\":\"";
            AppendJsonEscaped(record_, overlongError_, overlongError_.size());
            record_ += "\",\"column\":" + std::to_string(overlongColumn_) + "}\n";
            Write(record_);
        } else {
            WriteError({}, overlongError_, overlongColumn_);
        }
    }
    line_.clear();
    overlong_ = false;
}

void EvalRunner::Evaluate(std::string_view text) {
    if (fromStream_ && IsBlank(text)) return;
    // A plain result is written straight into the batch, where it is printed from.
    const platform::ExpressionAnswer& answer = session_.Evaluate(text, json_ ? nullptr : batch_.get() + batchSize_);
    if (answer.evaluated) {
        WriteResult(text, answer);
    } else {
        anyFailed_ = true;
        WriteError(text, answer.error, answer.column);
    }
}

void EvalRunner::WriteResult(std::string_view text, const platform::ExpressionAnswer& answer) {
    if (!json_) {
        batchSize_ += answer.texts[textIndex_].size();
        batch_[batchSize_++] = '\n';
        if (batchSize_ >= kBatchBytes) Flush();
        return;
    }
    record_.clear();
    record_ += "{\"expression\":\"";
    AppendJsonEscaped(record_, text, text.size());
    if (!answer.fields.empty()) return WriteFields(answer.fields);
    record_ += "\",\"hex\":\"";
    record_ += answer.texts[0];
    record_ += "\",\"dec\":\"";
    record_ += answer.texts[1];
    record_ += "\",\"oct\":\"";
    record_ += answer.texts[2];
    record_ += "\",\"bin\":\"";
    record_ += answer.texts[3];
    record_ += answer.carry ? "\",\"carry\":true" : "\",\"carry\":false";
    record_ += answer.overflow ? ",\"overflow\":true" : ",\"overflow\":false";
    record_ += jsonEnd_;
    Write(record_);
}

void EvalRunner::WriteFields(std::span<const platform::ExpressionField> fields) {
    record_ += '"';
    for (const platform::ExpressionField& field : fields) {
        record_ += ",\"";
        record_ += field.name;
        record_ += "\":";
        switch (field.kind) {
        case platform::ExpressionField::Kind::Text:
            record_ += '"';
            AppendJsonEscaped(record_, field.text, field.text.size());
            record_ += '"';
            break;
        case platform::ExpressionField::Kind::Boolean: record_ += field.boolean ? "true" : "false"; break;
        case platform::ExpressionField::Kind::Integer: record_ += std::to_string(field.integer); break;
        }
    }
    record_ += "}\n";
    Write(record_);
}

void EvalRunner::WriteError(std::string_view text, std::string_view message, std::size_t column) {
    record_.clear();
    if (json_) {
        record_ += "{\"expression\":\"";
        AppendJsonEscaped(record_, text, text.size());
        record_ += "\",\"error\":\"";
        AppendJsonEscaped(record_, message, message.size());
        record_ += "\",\"column\":";
        record_ += std::to_string(column);
        record_ += "}\n";
        Write(record_);
        return;
    }
    // The results before it come first, where both streams go to one terminal.
    Flush();
    record_ += "line ";
    record_ += std::to_string(lineNumber_);
    record_ += ", column ";
    record_ += std::to_string(column);
    record_ += ": ";
    record_ += message;
    platform::Report(record_, err_);
}

void EvalRunner::Write(std::string_view text) {
    while (!text.empty()) {
        const std::size_t count = std::min(text.size(), kBatchCapacity - batchSize_);
        std::memcpy(batch_.get() + batchSize_, text.data(), count);
        batchSize_ += count;
        text.remove_prefix(count);
        if (batchSize_ >= kBatchBytes) Flush();
    }
}

// Hands the gathered lines to the output and flushes it; a failed write is
// remembered, said once at the end, and stops the run.
bool EvalRunner::Flush() {
    const std::size_t size = std::exchange(batchSize_, 0);
    if (!writeProblem_.empty()) return false;
    errno = 0;
    if (std::fwrite(batch_.get(), 1, size, out_) != size || std::fflush(out_) != 0) {
        writeProblem_ = std::string("cannot write output: ") + (errno != 0 ? std::strerror(errno) : "write failed");
    }
    return writeProblem_.empty();
}

int EvalRunner::Finish() {
    if (!Flush()) {
        platform::Report(writeProblem_, err_);
        return 1;
    }
    return anyFailed_ ? 1 : 0;
}

}  // namespace

int RunEval(platform::ExpressionSession& session, std::string_view expression, const EvalOutput& output) {
    EvalRunner runner(session, output);
    return expression == "-" ? runner.RunStream(output.input) : runner.RunText(expression);
}

}  // namespace bexaro::hosts::eval

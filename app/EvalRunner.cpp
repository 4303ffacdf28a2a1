// The runner of --eval: a line reader, the core's evaluator with `ans` kept from
// line to line, and the two forms of output, gathered into large writes.
#include "app/EvalRunner.h"

#include "app/LineReader.h"
#include "core/Expression.h"
#include "core/Utf8.h"
#include "core/Word.h"
#include "core/WordText.h"
#include "platform/Report.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

namespace bexaro {
namespace {

// The longest line worth holding: the longest text that may be evaluated, and a
// CR before the LF, which is dropped.
constexpr std::size_t kHeldBytes = core::kMaxExpressionBytes + 1;

// A longer line's JSON object is written as it arrives; this many bytes wait at
// the end of what has come, for a character cut in two or a CR before the LF.
constexpr std::size_t kHeldBack = 4;

// Output is gathered into writes of about this size: a call to the C library per line costs
// more than evaluating the line.
constexpr std::size_t kBatchBytes = 32 * 1024;

// Past kBatchBytes the batch is written out, so a result and its line break always find room
// after what it holds.
constexpr std::size_t kBatchCapacity = kBatchBytes + core::kMaxWordTextLength + 1;

// Most lines start with what they hold, so this mostly looks at one byte.
bool IsBlank(std::string_view text) {
    for (const char c : text) {
        if (c != ' ' && c != '\t') return false;
    }
    return true;
}

std::size_t Utf8Length(char32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }

// Appends text as the inside of a JSON string, escaped as the scripted host's
// other JSON is (quote, backslash, and control characters), with each byte that
// is not part of valid UTF-8 written as U+FFFD, as the evaluator reads it. Takes
// whole characters that start before stopBefore and returns how many bytes it took.
std::size_t AppendJsonEscaped(std::string& out, std::string_view text, std::size_t stopBefore) {
    static constexpr char hex[] = "0123456789abcdef";
    const auto standsForItself = [](unsigned char byte) {
        return byte >= 0x20 && byte < 0x80 && byte != '"' && byte != '\\';
    };
    std::size_t i = 0;
    while (i < stopBefore) {
        // Most text needs no escape: it goes in a run at a time.
        std::size_t runEnd = i;
        while (runEnd < stopBefore && standsForItself(static_cast<unsigned char>(text[runEnd]))) ++runEnd;
        out.append(text.data() + i, runEnd - i);
        i = runEnd;
        if (i == stopBefore) break;
        const auto byte = static_cast<unsigned char>(text[i]);
        switch (byte) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (byte < 0x20) {
                out += "\\u00";
                out += hex[byte >> 4];
                out += hex[byte & 15];
                break;
            }
            const char32_t c = core::Utf8CharacterAt(text, i);
            const std::size_t length = Utf8Length(c);
            // U+FFFD stands for a bad byte, unless the text itself holds one.
            const bool valid = c != core::kReplacementCharacter || text.substr(i, 3) == "\xEF\xBF\xBD";
            if (valid) {
                out.append(text.substr(i, length));
                i += length;
            } else {
                core::AppendUtf8(out, core::kReplacementCharacter);
                ++i;
            }
            continue;
        }
        ++i;
    }
    return i;
}

core::Radix RadixOf(EvalBase base) {
    switch (base) {
    case EvalBase::Hexadecimal: return core::Radix::Hexadecimal;
    case EvalBase::Decimal: return core::Radix::Decimal;
    case EvalBase::Octal: return core::Radix::Octal;
    case EvalBase::Binary: return core::Radix::Binary;
    }
    return core::Radix::Decimal;
}

class EvalRunner {
public:
    EvalRunner(const EvalSettings& settings, std::FILE* out, std::FILE* err)
        : size_(core::WordSizeOfBits(settings.wordBits).value_or(core::WordSize::Bits32)),
          signedness_(settings.isUnsigned ? core::Signedness::Unsigned : core::Signedness::Signed),
          radix_(RadixOf(settings.base)), json_(settings.json), out_(out), err_(err),
          jsonEnd_(",\"word\":" + std::to_string(core::Bits(size_)) +
                   (signedness_ == core::Signedness::Signed ? ",\"signed\":true}\n" : ",\"signed\":false}\n")),
          batch_(std::make_unique<char[]>(kBatchCapacity)) {}

    int RunText(std::string_view text);  // one expression, as given
    int RunStream(int fd);               // one expression per line

private:
    core::ExpressionContext Context() const { return {size_, signedness_, radix_, ans_}; }
    void AddPiece(std::string_view piece);
    void EndLine();
    void EvaluateLine(std::string_view line);  // a whole line, without its LF
    void Evaluate(std::string_view text);
    void WriteResult(std::string_view text, const core::WordResult& result);
    void WriteError(std::string_view text, const core::ExpressionError& error);
    // A line too long to evaluate is still printed whole in its JSON object,
    // piece by piece as it arrives.
    void WriteOverlongPieces(bool final);
    void AppendWord(std::string& out, uint64_t pattern, core::Radix radix) const;
    void Write(std::string_view text);
    bool Flush();
    int Finish();

    core::WordSize size_;
    core::Signedness signedness_;
    core::Radix radix_;
    bool json_;
    std::FILE* out_;
    std::FILE* err_;
    std::string jsonEnd_;       // What ends every JSON result: the same word and signedness for all.
    std::string writeProblem_;  // Empty until a write fails; then nothing more is written.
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
    std::string record_;  // The output line being built, where it is more than a number.
    // Lines written but not yet handed to the output: a plain result is written here directly.
    std::unique_ptr<char[]> batch_;
    std::size_t batchSize_ = 0;
};

void EvalRunner::AppendWord(std::string& out, uint64_t pattern, core::Radix radix) const {
    std::array<char, core::kMaxWordTextLength> buffer;
    out.append(buffer.data(), core::FormatWordTo(pattern, size_, signedness_, radix, buffer.data()));
}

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
        if (line_.size() + piece.size() <= kHeldBytes) {
            line_.append(piece);
            return;
        }
        // Too long to evaluate whatever follows: the evaluator says so from what has come.
        overlong_ = true;
        line_.append(piece);
        overlongError_ = evaluator_.Evaluate(std::string_view(line_), Context()).error;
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
            AppendJsonEscaped(record_, overlongError_.message, overlongError_.message.size());
            record_ += "\",\"column\":" + std::to_string(overlongError_.column) + "}\n";
            Write(record_);
        } else {
            WriteError({}, overlongError_);
        }
    }
    line_.clear();
    overlong_ = false;
}

void EvalRunner::Evaluate(std::string_view text) {
    if (fromStream_ && IsBlank(text)) return;
    const core::ExpressionOutcome& outcome = evaluator_.Evaluate(text, Context());
    if (outcome.result) {
        ans_ = outcome.result->value;
        WriteResult(text, *outcome.result);
    } else {
        anyFailed_ = true;
        WriteError(text, outcome.error);
    }
}

void EvalRunner::WriteResult(std::string_view text, const core::WordResult& result) {
    if (!json_) {
        char* const start = batch_.get() + batchSize_;
        char* end = core::FormatWordTo(result.value, size_, signedness_, radix_, start);
        *end++ = '\n';
        batchSize_ += static_cast<std::size_t>(end - start);
        if (batchSize_ >= kBatchBytes) Flush();
        return;
    }
    record_.clear();
    record_ += "{\"expression\":\"";
    AppendJsonEscaped(record_, text, text.size());
    record_ += "\",\"hex\":\"";
    AppendWord(record_, result.value, core::Radix::Hexadecimal);
    record_ += "\",\"dec\":\"";
    AppendWord(record_, result.value, core::Radix::Decimal);
    record_ += "\",\"oct\":\"";
    AppendWord(record_, result.value, core::Radix::Octal);
    record_ += "\",\"bin\":\"";
    AppendWord(record_, result.value, core::Radix::Binary);
    record_ += result.carry ? "\",\"carry\":true" : "\",\"carry\":false";
    record_ += result.overflow ? ",\"overflow\":true" : ",\"overflow\":false";
    record_ += jsonEnd_;
    Write(record_);
}

void EvalRunner::WriteError(std::string_view text, const core::ExpressionError& error) {
    record_.clear();
    if (json_) {
        record_ += "{\"expression\":\"";
        AppendJsonEscaped(record_, text, text.size());
        record_ += "\",\"error\":\"";
        AppendJsonEscaped(record_, error.message, error.message.size());
        record_ += "\",\"column\":";
        record_ += std::to_string(error.column);
        record_ += "}\n";
        Write(record_);
        return;
    }
    // The results before it come first, where both streams go to one terminal.
    Flush();
    record_ += "line ";
    record_ += std::to_string(lineNumber_);
    record_ += ", column ";
    record_ += std::to_string(error.column);
    record_ += ": ";
    record_ += error.message;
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

int RunEval(std::string_view expression, const EvalSettings& settings) {
    EvalRunner runner(settings, stdout, stderr);
    return expression == "-" ? runner.RunStream(0) : runner.RunText(expression);
}

}  // namespace bexaro

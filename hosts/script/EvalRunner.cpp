#include "hosts/script/EvalRunner.h"

#include "core/Utf8.h"
#include "core/WordText.h"
#include "hosts/script/KeyScript.h"
#include "hosts/script/LineReader.h"
#include "platform/Report.h"

#include <algorithm>
#include <array>
#include <string>

namespace bexaro::hosts::script {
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

bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t") == std::string_view::npos; }

std::size_t Utf8Length(char32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }

// Appends text as the inside of a JSON string, escaped as the scripted host's
// other JSON is (quote, backslash, and control characters), with each byte that
// is not part of valid UTF-8 written as U+FFFD, as the evaluator reads it. Takes
// whole characters that start before stopBefore and returns how many bytes it took.
std::size_t AppendJsonEscaped(std::string& out, std::string_view text, std::size_t stopBefore) {
    static constexpr char hex[] = "0123456789abcdef";
    std::size_t i = 0;
    while (i < stopBefore) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x20 && byte < 0x80 && byte != '"' && byte != '\\') {
            out += static_cast<char>(byte);
            ++i;
            continue;
        }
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

void AppendWord(std::string& out, uint64_t pattern, const EvalSettings& settings, core::Radix radix) {
    std::array<char16_t, core::kMaxWordTextLength> buffer;
    const char16_t* end = core::FormatWordTo(pattern, settings.size, settings.signedness, radix, buffer.data());
    // Digits and the minus sign are ASCII.
    for (const char16_t* c = buffer.data(); c != end; ++c) out += static_cast<char>(*c);
}

}  // namespace

EvalRunner::EvalRunner(const EvalSettings& settings, std::FILE* out, std::FILE* err)
    : settings_(settings), err_(err), output_(out) {}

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
        while (!output_.Failed() && reader.Next(piece, endsLine)) {
            if (endsLine && line_.empty() && !overlong_) {
                // A whole line in the reader's buffer, as most are: no need to hold it.
                EvaluateLine(piece);
                continue;
            }
            AddPiece(piece);
            if (endsLine) EndLine();
        }
    } catch (const ScriptReadError& error) {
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
        if (!settings_.json) {
            line_.clear();
            return;
        }
        Write("{\"expression\":\"");
        WriteOverlongPieces(false);
        return;
    }
    if (settings_.json) {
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
        if (settings_.json) {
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

core::ExpressionContext EvalRunner::Context() const {
    return {settings_.size, settings_.signedness, settings_.radix, ans_};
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
    record_.clear();
    if (!settings_.json) {
        AppendWord(record_, result.value, settings_, settings_.radix);
        // One write per line: the line break goes with it.
        record_ += '\n';
        Write(record_);
        return;
    }
    record_ += "{\"expression\":\"";
    AppendJsonEscaped(record_, text, text.size());
    record_ += "\",\"hex\":\"";
    AppendWord(record_, result.value, settings_, core::Radix::Hexadecimal);
    record_ += "\",\"dec\":\"";
    AppendWord(record_, result.value, settings_, core::Radix::Decimal);
    record_ += "\",\"oct\":\"";
    AppendWord(record_, result.value, settings_, core::Radix::Octal);
    record_ += "\",\"bin\":\"";
    AppendWord(record_, result.value, settings_, core::Radix::Binary);
    record_ += result.carry ? "\",\"carry\":true" : "\",\"carry\":false";
    record_ += result.overflow ? ",\"overflow\":true" : ",\"overflow\":false";
    record_ += ",\"word\":";
    record_ += std::to_string(core::Bits(settings_.size));
    record_ += settings_.signedness == core::Signedness::Signed ? ",\"signed\":true}\n" : ",\"signed\":false}\n";
    Write(record_);
}

void EvalRunner::WriteError(std::string_view text, const core::ExpressionError& error) {
    record_.clear();
    if (settings_.json) {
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
    batch_ += text;
    if (batch_.size() >= kBatchBytes) {
        output_.Write(batch_);
        batch_.clear();
    }
}

bool EvalRunner::Flush() {
    output_.Write(batch_);
    batch_.clear();
    return output_.Flush();
}

int EvalRunner::Finish() {
    if (!Flush() || output_.Failed()) {
        platform::Report(output_.Problem(), err_);
        return 1;
    }
    return anyFailed_ ? 1 : 0;
}

}  // namespace bexaro::hosts::script

/*
 * Writes lines to a C stream and latches the first failure: after it, WriteLine and Flush return
 * false without touching the stream.
 */
#include "hosts/script/ScriptOutput.h"

#include <cerrno>
#include <cstring>

namespace bexaro::hosts::script {

bool ScriptOutput::WriteLine(std::string_view line) {
    if (failed_) return false;
    // Cleared so that Fail cannot report a stale errno when the write sets none.
    errno = 0;
    if (std::fwrite(line.data(), 1, line.size(), out_) != line.size() || std::fputc('\n', out_) == EOF) {
        Fail(errno);
    }
    return !failed_;
}

bool ScriptOutput::Flush() {
    if (failed_) return false;
    errno = 0;
    if (std::fflush(out_) != 0 || std::ferror(out_)) Fail(errno);
    return !failed_;
}

void ScriptOutput::Fail(int error) {
    failed_ = true;
    problem_ = "cannot write output: ";
    problem_ += error != 0 ? std::strerror(error) : "write failed";
}

}  // namespace bexaro::hosts::script

#pragma once
// The scripted host's output: lines on a stream whose first failed write is
// remembered, so that the host stops and reports it once instead of computing
// on against a full disk or a closed pipe.

#include <cstdio>
#include <string>
#include <string_view>

namespace bexaro::hosts::script {

class ScriptOutput {
public:
    explicit ScriptOutput(std::FILE* out) : out_(out) {}

    // False once any write or flush has failed.
    bool WriteLine(std::string_view line);
    bool Flush();
    bool Failed() const { return failed_; }
    // "cannot write output: No space left on device".
    const std::string& Problem() const { return problem_; }

private:
    void Fail(int error);

    std::FILE* out_;
    bool failed_ = false;
    std::string problem_;
};

}  // namespace bexaro::hosts::script

#pragma once
// The character set the terminal tests measure text in. The terminal UI calls
// setlocale(LC_CTYPE, "") at start; these tests run in C.UTF-8 unless a test
// asks for another locale for its own span (ASCII under "C", Japanese).

#include <clocale>
#include <string>

namespace bexaro::hosts::terminal {

class CtypeLocale {
public:
    explicit CtypeLocale(const char* name) : saved_(std::setlocale(LC_CTYPE, nullptr)) {
        available_ = std::setlocale(LC_CTYPE, name) != nullptr;
    }
    ~CtypeLocale() { std::setlocale(LC_CTYPE, saved_.c_str()); }
    CtypeLocale(const CtypeLocale&) = delete;
    CtypeLocale& operator=(const CtypeLocale&) = delete;

    // False when the system lacks the locale; the one in force then stays.
    bool Available() const { return available_; }

private:
    std::string saved_;
    bool available_ = false;
};

}  // namespace bexaro::hosts::terminal

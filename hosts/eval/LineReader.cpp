// Hands out views of what each read brought.
#include "hosts/eval/LineReader.h"

#include <cstring>

namespace bexaro::hosts::eval {

bool LineReader::Next(std::string_view& piece, bool& endsLine) {
    if (unread_.empty() && (unread_ = input_.Next()).empty()) {
        // The end of input ends a line that has begun.
        if (!inLine_) return false;
        inLine_ = false;
        piece = {};
        endsLine = true;
        return true;
    }
    const auto* newline = static_cast<const char*>(std::memchr(unread_.data(), '\n', unread_.size()));
    if (newline) {
        piece = unread_.substr(0, static_cast<std::size_t>(newline - unread_.data()));
        unread_.remove_prefix(piece.size() + 1);
        endsLine = true;
        inLine_ = false;
    } else {
        piece = unread_;
        unread_ = {};
        endsLine = false;
        inLine_ = true;
    }
    return true;
}

}  // namespace bexaro::hosts::eval

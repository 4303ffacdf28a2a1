/*
 * Prints messages to a stream behind a program name kept in one static.
 */
#include "platform/Report.h"

namespace bexaro::platform {
namespace {

std::string_view& Name() {
    static std::string_view name = "bexaro";
    return name;
}

}  // namespace

// Only the view is kept, so its characters must outlive every later report.
void ProgramName(std::string_view name) { Name() = name; }

std::string_view ProgramName() { return Name(); }

void Report(std::string_view message, std::FILE* stream) {
    // A view need not end in a null character, hence the explicit lengths.
    std::fprintf(stream, "%.*s: %.*s\n", static_cast<int>(Name().size()), Name().data(),
                 static_cast<int>(message.size()), message.data());
}

}  // namespace bexaro::platform

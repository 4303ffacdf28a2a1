#include "platform/Exceptions.h"

#include <utility>

namespace platform {
namespace {

// The platform runs on one thread; the origin travels from the failing call to
// the failure that reports it.
thread_local String pendingOrigin;

}  // namespace

PlatformException::PlatformException(String message)
    : std::runtime_error(ToUtf8(message)), message_(std::move(message)) {}

FailureException::FailureException(String message)
    : PlatformException(std::move(message)), cause_(std::exchange(pendingOrigin, String{})) {}

InvalidCastException::InvalidCastException(std::u16string_view from, std::u16string_view to)
    : PlatformException(u"invalid cast from " + String(from) + u" to " + String(to)) {}

void OriginateError(String reason) { pendingOrigin = std::move(reason); }

std::string Describe(const std::exception& error) {
    std::string text = error.what();
    if (const auto* failure = dynamic_cast<const FailureException*>(&error); failure && !failure->Cause().empty()) {
        text += ": " + ToUtf8(failure->Cause());
    }
    return text;
}

}  // namespace platform

/*
 * Builds the exceptions' messages and turns an exception into one line of text; what() leaves out
 * a FailureException's cause, so Describe adds it after a colon.
 */
#include "platform/Exceptions.h"

#include <new>
#include <utility>

namespace bexaro::platform {

// The base class is initialized first, so the UTF-8 copy is made before the message is moved from.
PlatformException::PlatformException(String message)
    : std::runtime_error(ToUtf8(message)), message_(std::move(message)) {}

FailureException::FailureException(String message, String cause)
    : PlatformException(std::move(message)), cause_(std::move(cause)) {}

InvalidCastException::InvalidCastException(std::u16string_view from, std::u16string_view to)
    : PlatformException(u"invalid cast from " + String(from) + u" to " + String(to)) {}

std::string Describe(const std::exception& error) {
    if (dynamic_cast<const std::bad_alloc*>(&error)) return "out of memory";
    std::string text = error.what();
    if (const auto* failure = dynamic_cast<const FailureException*>(&error); failure && !failure->Cause().empty()) {
        text += ": " + ToUtf8(failure->Cause());
    }
    return text;
}

}  // namespace bexaro::platform

#pragma once
// The platform's exceptions. Each carries its message as platform text; what()
// gives the same in UTF-8 for the program's edge.

#include "platform/String.h"

#include <stdexcept>

namespace bexaro::platform {

class PlatformException : public std::runtime_error {
public:
    explicit PlatformException(String message);
    const String& Message() const { return message_; }

private:
    String message_;
};

// A failure raised by the program itself. When it follows a platform operation
// that failed (a navigation whose page could not be built, say), it carries
// that operation's reason as its cause, so that the user learns both.
class FailureException : public PlatformException {
public:
    explicit FailureException(String message, String cause = {});
    const String& Cause() const { return cause_; }

private:
    String cause_;
};

class InvalidCastException : public PlatformException {
public:
    InvalidCastException(std::u16string_view from, std::u16string_view to);
};

class NotImplementedException : public PlatformException {
public:
    using PlatformException::PlatformException;
};

// Markup that cannot be loaded. The message names the resource, the line and the
// problem: "MainPage.xaml:12: unknown element 'Buton'".
class MarkupException : public PlatformException {
public:
    using PlatformException::PlatformException;
};

// The one-line description of any exception, as the program's edge prints it.
std::string Describe(const std::exception& error);

}  // namespace bexaro::platform

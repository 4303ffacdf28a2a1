// Base64 as the clipboard sequence carries it, and the sequence itself.

#include "hosts/terminal/Base64.h"

#include "hosts/terminal/Clipboard.h"

#include <gtest/gtest.h>

namespace bexaro::hosts::terminal {
namespace {

TEST(Base64, EncodesWithPadding) {
    struct Case {
        std::string_view bytes, want;
    };
    constexpr Case cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\xff\xfe\xfd", "//79"},
        {"\xe2\x88\x92"
         "5",
         "4oiSNQ=="},  // "−5": bytes above 0x7F must not sign-extend
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "bytes \"" << c.bytes << "\"");
        EXPECT_EQ(Base64Encode(c.bytes), c.want);
    }
}

TEST(Clipboard, WrapsTheTextInAnOsc52Sequence) {
    EXPECT_EQ(ClipboardSequence("15"), "\x1b]52;c;MTU=\a");
    EXPECT_EQ(ClipboardSequence(""), "\x1b]52;c;\a");
}

}  // namespace
}  // namespace bexaro::hosts::terminal

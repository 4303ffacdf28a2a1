// What a paste into the terminal does to a page that reads no pasted text: the
// terminal hands it to the page automation whole, which types the keys its
// characters name and nothing else, so that no character of it quits, shares or
// presses Enter.

#include "page/MainPage.h"
#include "platform/Application.h"
#include "platform/PageAutomation.h"
#include "platform/String.h"
#include "platform/Window.h"

#include <gtest/gtest.h>

#include <memory>

namespace bexaro::hosts::terminal {

using namespace platform;
namespace {

TEST(PasteOnTheBasicPage, TypesOnlyTheKeysItsCharactersName) {
    struct Case {
        std::u16string_view text;
        std::u16string_view display;
    };
    const Case cases[] = {
        // q would quit and y share if typed; a, in both words, is the digit A, disabled in decimal.
        {u"total 12 + 30 = quantity 5", u"5"},
        // The signs as the keys show them, copied from the screen.
        {u"6 × 7 =", u"42"},
        {u"9 − 2 =", u"7"},
        {u"8 ÷ 2 =", u"4"},
        {u"8/2=", u"4"},
        // Enter, a line break and Escape press = and clear when typed; pasted they are no keys.
        {u"1\r\n2\x1b[15~", u"1215"},
        {u"hello, world", u"0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ToUtf8(c.text));
        Window::Current(std::make_shared<Window>());
        Application application;
        const PageAutomation keys(std::make_shared<bexaro::MainPage>());
        Message reason;
        EXPECT_EQ(keys.Paste(application, c.text, &reason), PressOutcome::Pressed);
        EXPECT_EQ(ToUtf8(keys.Display()->Text()), ToUtf8(c.display));
        EXPECT_EQ(ToUtf8(reason.Text()), "");
    }
}

}  // namespace
}  // namespace bexaro::hosts::terminal

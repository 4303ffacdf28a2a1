// A link's fragment read into a page and key-script tokens, every refusal
// with its words, and the fragment written for what a page shows.

#include "hosts/web/LinkFragment.h"

#include <gtest/gtest.h>

namespace bexaro::hosts::web {
namespace {

using platform::String;
using platform::ToUtf8;

// The page stays apart from the tokens, which are the words a key script would use: word=16
// becomes w16, and an expression is carried whole behind "expr:". An empty page in a case means
// that the link names none.
TEST(ReadLinkFragment, TurnsEachFieldIntoTheTokenThatDoesTheSame) {
    struct Case {
        const char* fragment;
        const char16_t* page;
        std::vector<String> tokens;
    };
    // Escapes are decoded as UTF-8, so %E2%88%92 becomes the single character U+2212. A '+' stays
    // a plus and does not turn into a space. Keys are split at spaces after decoding, and a run of
    // spaces yields no empty token. Empty pieces between '&' signs are skipped.
    const Case cases[] = {
        {"page=programmer&word=16&expr=(0x1F<<3)|7", u"programmer", {u"w16", u"expr:(0x1F<<3)|7"}},
        {"", u"", {}},
        // The word before the base, both before the value, whatever their order in the link.
        {"expr=10&base=hex&signedness=unsigned&word=8", u"", {u"w8", u"unsigned", u"hex", u"expr:10"}},
        {"page=float&format=e5m2&rounding=rtz&expr=0.1", u"float", {u"e5m2", u"rtz", u"expr:0.1"}},
        {"format=bf16", u"", {u"bf16"}},
        // An '&' that starts no field belongs to the expression.
        {"expr=0xF0&0x3C&base=bin", u"", {u"bin", u"expr:0xF0&0x3C"}},
        {"expr=1%2B2%20%26%203", u"", {u"expr:1+2 & 3"}},
        {"expr=%E2%88%921", u"", {u"expr:\u22121"}},
        {"keys=1%202%20+%203%20=", u"", {u"1", u"2", u"+", u"3", u"="}},
        {"keys=w8 hex  F F", u"", {u"w8", u"hex", u"F", u"F"}},
        {"&&page=basic&", u"basic", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fragment);
        const ReadLink read = ReadLinkFragment(c.fragment);
        // Stops here if the link was refused, because the lines below read through the request;
        // the problem's words explain the failure.
        ASSERT_TRUE(read.request) << ToUtf8(read.problem);
        EXPECT_EQ(read.request->page, c.page);
        // The lists are compared in order: a word size or base that came after the value would
        // fail here.
        EXPECT_EQ(read.request->tokens, c.tokens);
    }
}

TEST(ReadLinkFragment, RefusesAFragmentWholeAndSaysWhy) {
    struct Case {
        const char* fragment;
        const char* problem;
    };
    // The refused text is quoted as the link gave it. A number must be in its plain form, so 08 is
    // refused though 8 is in range. Words that mean something elsewhere are no help: "clear" names
    // a key, yet it is not a base. A '%' needs two hexadecimal digits after it, which neither
    // "50%" nor "%zz" has.
    const Case cases[] = {
        {"colour=red", "no such field: 'colour=red'"},
        {"page", "no such field: 'page'"},
        {"word=16&word=8", "word is given more than once"},
        {"word=65", "word takes a whole number from 1 to 64, not '65'"},
        {"word=0", "word takes a whole number from 1 to 64, not '0'"},
        {"word=08", "word takes a whole number from 1 to 64, not '08'"},
        {"word=sixteen", "word takes a whole number from 1 to 64, not 'sixteen'"},
        {"base=hexa", "base takes hex, dec, oct or bin, not 'hexa'"},
        {"base=clear", "base takes hex, dec, oct or bin, not 'clear'"},
        {"signedness=both", "signedness takes signed or unsigned, not 'both'"},
        {"format=f128", "format takes f16, bf16, f32, f64 or eNmM, not 'f128'"},
        {"format=e5m", "format takes f16, bf16, f32, f64 or eNmM, not 'e5m'"},
        {"rounding=up", "rounding takes rne, rna, rtz, rup or rdn, not 'up'"},
        {"page=<b>x</b>", "page takes the name of a page, not '<b>x</b>'"},
        {"page=", "page takes the name of a page, not ''"},
        {"expr=", "expr takes an expression, not ''"},
        {"expr=1&keys=2", "expr and keys cannot be used together"},
        {"expr=50%", "expr holds a '%' that starts no escape"},
        {"expr=%zz", "expr holds a '%' that starts no escape"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fragment);
        const ReadLink read = ReadLinkFragment(c.fragment);
        // A refusal leaves no request at all, so a caller cannot act on the fields that were fine.
        EXPECT_FALSE(read.request);
        EXPECT_EQ(ToUtf8(read.problem), c.problem);
    }
}

TEST(ReadLinkFragment, RefusesWhatIsTooLongToBeALink) {
    // The digits alone are exactly 16384 characters. With "expr=" the fragment has 16389, so the
    // field's name counts towards the limit too.
    EXPECT_EQ(ToUtf8(ReadLinkFragment("expr=" + std::string(16 * 1024, '1')).problem), "longer than 16384 characters");
    std::string keys = "keys=";
    // 1001 keys of four characters and the five of "keys=" make 4009 characters, well within the
    // length limit, so it is the number of tokens that is refused.
    for (int i = 0; i < 1001; ++i) keys += "1%20";
    EXPECT_EQ(ToUtf8(ReadLinkFragment(keys).problem), "keys holds more than 1000 tokens");
}

TEST(WriteLinkFragment, WritesWhatIsShownAndReadsBackTheSame) {
    LinkState state;
    state.page = u"programmer";
    state.word = 16;
    state.isSigned = false;
    state.base = u"hex";
    // Holds characters that would upset a fragment if written plainly. The '&' goes out as %26 and
    // the '%' as %25, while brackets, '|' and '~' stay readable.
    state.expression = u"(0x1F<<3)|7 & ~0x10 = \"#%";
    const std::string fragment = WriteLinkFragment(state);
    EXPECT_EQ(
        fragment,
        "page=programmer&word=16&signedness=unsigned&base=hex&expr=(0x1F%3C%3C3)|7%20%26%20~0x10%20%3D%20%22%23%25");
    // Reading undoes the escapes: the expression comes back character for character, with the
    // settings before it.
    const ReadLink read = ReadLinkFragment(fragment);
    ASSERT_TRUE(read.request);
    EXPECT_EQ(read.request->tokens,
              (std::vector<String>{u"w16", u"unsigned", u"hex", u"expr:(0x1F<<3)|7 & ~0x10 = \"#%"}));

    // Word size and signedness are not set here, so the link does not mention them. The keys are
    // joined by spaces, each written as %20.
    LinkState typed;
    typed.page = u"basic";
    typed.base = u"hex";
    typed.keys = {u"F", u"1"};
    EXPECT_EQ(WriteLinkFragment(typed), "page=basic&base=hex&keys=F%201");

    // Without a page the fragment starts at its first field that is set.
    LinkState floats;
    floats.format = u"e4m3";
    floats.rounding = u"rtz";
    floats.expression = u"0x1.8p-4";
    EXPECT_EQ(WriteLinkFragment(floats), "format=e4m3&rounding=rtz&expr=0x1.8p-4");
}

}  // namespace
}  // namespace bexaro::hosts::web

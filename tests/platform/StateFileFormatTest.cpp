// The store's file text: every kind of value reads back as it was written, in
// its owner's section; a text of the first version reads as the same sections;
// a text of no use says why, one of a later version is told apart, and a value
// of a kind the store lacks costs that value alone.

#include "platform/StateFileFormat.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace bexaro::platform {
namespace {

// Checks the store's text in both directions. WriteStoreFile turns values and sections into JSON
// that opens with this format name and a version, and ReadStoreFile takes the text and the same
// name back. The tests read the outcome from one result: an empty damage text means that the file
// was usable, and separate marks tell an earlier version from a later one. Failures come in two
// sizes: a fault in the document as a whole gives no values at all, while a single value of an
// unsupported kind is dropped and the rest is kept.
constexpr std::string_view kFormat = "bexaro-state";

TEST(StateFileFormat, ValuesReadBackAsWritten) {
    // The integers sit at the edges of the two integer types. 1 << 63 is one more than the largest
    // signed 64-bit number, so it has to come back unsigned, while 0 and the least value come back
    // signed. The texts cover an empty one, characters beyond ASCII, one beyond 16 bits, quotes
    // and a newline.
    const PropertyMap values = {
        {u"On", true},
        {u"Off", false},
        {u"Zero", std::int64_t{0}},
        {u"Least", std::numeric_limits<std::int64_t>::min()},
        {u"Most", std::numeric_limits<std::uint64_t>::max()},
        {u"JustAboveSigned", std::uint64_t{1} << 63},
        {u"Empty", String()},
        {u"Text", String(u"12 \u00d7 3 = 36 \U0001F522 \"quoted\"\n")},
        {u"NoItems", StringList{}},
        {u"History", StringList{u"12 + 3 = 15", u"", u"\u2212 1"}},
        {u"Schl\u00fcssel", String(u"a key beyond ASCII")},
    };
    const Record entry = {{u"expression", String(u"12 \u00d7 3")},
                          {u"pattern", String(u"24")},
                          {u"word", std::int64_t{64}},
                          {u"signed", false},
                          {u"large", std::uint64_t{1} << 63}};
    // The empty record between two full ones must keep its place in the list.
    const SectionMap sections = {
        {u"Programmer", {{u"History", RecordList{entry, {}, entry}}, {u"NoEntries", RecordList{}}, {u"Last", entry}}},
        {u"Window", values},
    };
    const StoreFileContent read = ReadStoreFile(WriteStoreFile(StoreContent{values, sections}, kFormat), kFormat);
    EXPECT_EQ(read.damage, "");
    EXPECT_EQ(read.values, values);
    // An empty list reads back as a list of texts, which a reader of records
    // takes as no records at all.
    SectionMap want = sections;
    // An empty JSON list has no element that could tell a list of records from a list of texts, so
    // the reader has to settle on one of them.
    want[u"Programmer"][u"NoEntries"] = StringList{};
    EXPECT_EQ(read.sections, want);
    EXPECT_FALSE(read.earlierVersion);
}

// Compares the text byte for byte, so layout counts: list items go on lines of their own, a record
// stays on one line, and the text ends with a newline. The section without values is not written
// at all.
TEST(StateFileFormat, WritesReadableTextThatOpensWithFormatAndVersion) {
    const StoreContent content = {
        {{u"Base", String(u"hex")}},
        {{u"Empty", {}},
         {u"Programmer",
          {{u"History", RecordList{{{u"expression", String(u"1 + 1")}, {u"word", std::int64_t{8}}}}},
           {u"Texts", StringList{u"1 + 1 = 2"}},
           {u"Word", true}}}}};
    EXPECT_EQ(WriteStoreFile(content, kFormat),
              "{\n"
              "  \"format\": \"bexaro-state\",\n"
              "  \"version\": 2,\n"
              "  \"values\": {\n"
              "    \"Base\": \"hex\"\n"
              "  },\n"
              "  \"sections\": {\n"
              "    \"Programmer\": {\n"
              "      \"History\": [\n"
              "        {\"expression\":\"1 + 1\",\"word\":8}\n"
              "      ],\n"
              "      \"Texts\": [\n"
              "        \"1 + 1 = 2\"\n"
              "      ],\n"
              "      \"Word\": true\n"
              "    }\n"
              "  }\n"
              "}\n");
}

// The first version kept every value under "values", its key led by its
// owner's name.
TEST(StateFileFormat, ATextOfTheFirstVersionReadsAsSections) {
    // The owner ends at the first dot, so "Window.programmer.Width" goes to section Window under
    // the key "programmer.Width". A key with nothing before or after its dot, like ".Odd" and
    // "Odd.", has no owner to split off and stays whole among the plain values, as does "Page",
    // which has no dot.
    const StoreFileContent read = ReadStoreFile(R"({"format": "bexaro-state", "version": 1, "values": {
        "Page": "programmer", "Programmer.WordSize": 16, "Programmer.HistoryTexts": ["1 + 1 = 2"],
        "Window.programmer.Width": 700, ".Odd": 1, "Odd.": 2}})",
                                                kFormat);
    EXPECT_EQ(read.damage, "");
    EXPECT_TRUE(read.earlierVersion);
    EXPECT_EQ(read.values,
              (PropertyMap{{u"Page", String(u"programmer")}, {u".Odd", std::int64_t{1}}, {u"Odd.", std::int64_t{2}}}));
    EXPECT_EQ(
        read.sections,
        (SectionMap{{u"Programmer", {{u"WordSize", std::int64_t{16}}, {u"HistoryTexts", StringList{u"1 + 1 = 2"}}}},
                    {u"Window", {{u"programmer.Width", std::int64_t{700}}}}}));
}

TEST(StateFileFormat, ATextOfALaterVersionIsToldApartAndGivesNoValues) {
    struct Case {
        std::string_view text;
        std::uint64_t version;
    };
    // The contents of a later version are not judged: "sections" as a list is no damage here,
    // though it is in a version 2 text. The last number is the largest unsigned 64-bit one, so the
    // version must not be squeezed into a signed type.
    const Case cases[] = {
        {R"({"format": "bexaro-state", "version": 3, "sections": {"Programmer": {"WordSize": 8}}})", 3},
        {R"({"format": "bexaro-state", "version": 99, "sections": []})", 99},
        {R"({"format": "bexaro-state", "version": 18446744073709551615})", 18446744073709551615u},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const StoreFileContent read = ReadStoreFile(c.text, kFormat);
        EXPECT_EQ(read.damage, "");
        EXPECT_EQ(read.laterVersion, c.version);
        EXPECT_TRUE(read.values.empty());
        EXPECT_TRUE(read.sections.empty());
    }
}

// Missing "values" means no values, members with unknown names are passed over, and neither the
// order of the members nor white space around the document matters.
TEST(StateFileFormat, AGoodTextMayLackValuesAndCarryMore) {
    struct Case {
        std::string_view text;
        PropertyMap want;
    };
    const Case cases[] = {
        {R"({"format": "bexaro-state", "version": 1})", {}},
        {R"({"version": 1, "values": {"A": 1}, "format": "bexaro-state", "written by": "a later version"})",
         {{u"A", std::int64_t{1}}}},
        {" \n{\"format\": \"bexaro-state\", \"version\": 1, \"values\": {}}\n\n", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const StoreFileContent read = ReadStoreFile(c.text, kFormat);
        EXPECT_EQ(read.damage, "");
        EXPECT_EQ(read.values, c.want);
    }
}

TEST(StateFileFormat, ADamagedTextSaysWhyAndGivesNoValues) {
    struct Case {
        std::string name;
        std::string text;
        std::string damage;
    };
    // This text is 63 bytes long and bytes are counted from 1, so one extra brace at its end is
    // reported at byte 64.
    const std::string good = R"({"format": "bexaro-state", "version": 1, "values": {"A": true}})";
    std::string oversized = good;
    // Spaces after the document are allowed, so the padded text is still valid JSON and its size,
    // one byte over the limit, is the one thing wrong with it.
    oversized.resize(kMaxStoreFileSize + 1, ' ');
    // The garbage bytes are given with their length of 10 because they end in zero bytes, at which
    // a plain literal would be cut off. A position names the byte at which reading fails: after
    // \xc3 at byte 59 a continuation byte is due, so the fault is at 60. A lone surrogate fails at
    // the closing quote, byte 65, where its second half should have begun.
    const Case cases[] = {
        {"empty", "", "empty file"},
        {"garbage bytes", std::string("\x89PNG\r\n\x1a\n\0\0", 10), "not valid JSON at byte 1"},
        {"white space alone", " \n ", "JSON cut short"},
        {"truncated", good.substr(0, good.size() - 5), "JSON cut short"},
        {"trailing garbage", good + "}", "not valid JSON at byte 64"},
        {"a list", "[1, 2]", "not a JSON object"},
        {"a number", "42", "not a JSON object"},
        {"no format", R"({"version": 1, "values": {}})", "not a bexaro-state file"},
        {"another format", R"({"format": "bexaro-settings", "version": 1})", "not a bexaro-state file"},
        {"format not a text", R"({"format": 7, "version": 1})", "not a bexaro-state file"},
        {"no version", R"({"format": "bexaro-state"})", "no version number"},
        {"version as text", R"({"format": "bexaro-state", "version": "1"})", "no version number"},
        {"version as fraction", R"({"format": "bexaro-state", "version": 1.0})", "no version number"},
        {"version 0", R"({"format": "bexaro-state", "version": 0})", "unknown version 0"},
        {"sections a list", R"({"format": "bexaro-state", "version": 2, "sections": []})",
         "\"sections\" is not an object"},
        {"version -1", R"({"format": "bexaro-state", "version": -1})", "unknown version -1"},
        {"values a list", R"({"format": "bexaro-state", "version": 1, "values": []})", "\"values\" is not an object"},
        {"invalid UTF-8 in a text", "{\"format\": \"bexaro-state\", \"version\": 1, \"values\": {\"A\": \"\xc3\x28\"}}",
         "not valid JSON at byte 60"},
        {"invalid UTF-8 in a key", "{\"format\": \"bexaro-state\", \"version\": 1, \"values\": {\"\xff\": 1}}",
         "not valid JSON at byte 54"},
        {"a lone surrogate escaped", R"({"format": "bexaro-state", "version": 1, "values": {"A": "\ud800"}})",
         "not valid JSON at byte 65"},
        {"oversized", oversized, "larger than 4 MiB"},
    };
    for (const auto& c : cases) {
        // Traces the name and not the text, since the oversized case would put more than 4 MiB
        // into a failure message.
        SCOPED_TRACE(c.name);
        const StoreFileContent read = ReadStoreFile(c.text, kFormat);
        EXPECT_EQ(read.damage, c.damage);
        EXPECT_TRUE(read.values.empty());
    }
}

TEST(StateFileFormat, AValueOfAKindTheStoreLacksIsLeftOutAlone) {
    // A list must be all texts or all records: one odd item, whichever comes first, costs the
    // whole list and not just that item. A section that is not an object is dropped as well,
    // without harm to the section next to it.
    const StoreFileContent read = ReadStoreFile(R"({"format": "bexaro-state", "version": 2, "values": {
        "Fraction": 1.5, "Nothing": null, "Mixed": ["a", 1], "Nested": [["a"]],
        "TextsAndRecords": ["a", {"A": 1}], "RecordsAndTexts": [{"A": 1}, "a"],
        "Negative": -3, "Kept": "yes"},
        "sections": {"NotAnObject": [1], "Programmer": {
            "Entry": {"A": 1, "Fraction": 0.5, "Inner": {"B": 2}, "List": ["c"], "Nothing": null},
            "History": [{"A": [1]}, {"B": true}]}}})",
                                                kFormat);
    // Dropped values are not reported as damage, so a caller cannot tell from this result that
    // something was left out.
    EXPECT_EQ(read.damage, "");
    const PropertyMap want = {{u"Negative", std::int64_t{-3}}, {u"Kept", String(u"yes")}};
    EXPECT_EQ(read.values, want);
    // Within a record, a field of a kind a record lacks goes alone.
    EXPECT_EQ(read.sections, (SectionMap{{u"Programmer",
                                          {{u"Entry", Record{{u"A", std::int64_t{1}}}},
                                           {u"History", RecordList{Record{}, Record{{u"B", true}}}}}}}));
}

}  // namespace
}  // namespace bexaro::platform

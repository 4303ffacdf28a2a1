// What of the programmer page survives a restart: the word size, the
// signedness, the base, the value on display and the history, kept in the
// application's LocalState. A value that is missing or of another kind falls
// back to the page's default on its own; the others still count.

#include "page/ProgrammerPage.h"

#include "core/OperationNames.h"
#include "platform/ApplicationData.h"

#include <charconv>
#include <string>

namespace bexaro {

using core::Radix;
using core::Signedness;
using core::WordSize;
using platform::String;
using platform::StringList;

namespace {

constexpr std::u16string_view wordSizeKey = u"Programmer.WordSize";
constexpr std::u16string_view signedKey = u"Programmer.Signed";
constexpr std::u16string_view baseKey = u"Programmer.Base";
constexpr std::u16string_view valueKey = u"Programmer.Value";
// Two lists of the same length, newest first: each entry's text and the bit
// pattern of its result in hexadecimal.
constexpr std::u16string_view historyTextsKey = u"Programmer.HistoryTexts";
constexpr std::u16string_view historyResultsKey = u"Programmer.HistoryResults";
// Of the same length as those, if there: the token of the base each text is
// written in, and one character per entry, "1" for a result a word size cut
// since it was written ("0" otherwise).
constexpr std::u16string_view historyBasesKey = u"Programmer.HistoryBases";
constexpr std::u16string_view historyNarrowedKey = u"Programmer.HistoryNarrowed";

String Hexadecimal(uint64_t pattern) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, pattern, 16).ptr;
    return String(digits, end);
}

std::optional<uint64_t> FromHexadecimal(std::u16string_view text) {
    if (text.empty() || text.size() > 16) return std::nullopt;
    std::string narrow;
    for (const char16_t c : text) {
        if (c > 0x7F) return std::nullopt;
        narrow += static_cast<char>(c);
    }
    uint64_t pattern = 0;
    const auto [end, error] = std::from_chars(narrow.data(), narrow.data() + narrow.size(), pattern, 16);
    if (error != std::errc() || end != narrow.data() + narrow.size()) return std::nullopt;
    return pattern;
}

}  // namespace

void ProgrammerPage::RestoreState() {
    const platform::ApplicationDataContainerSettings& values =
        platform::ApplicationData::Current()->LocalState()->Values();
    ProgrammerCalculator::Saved saved;
    saved.wordSize = core::WordSizeOfBits(values.Lookup<unsigned>(wordSizeKey, 0)).value_or(saved.wordSize);
    saved.signedness = values.Lookup<bool>(signedKey, saved.signedness == Signedness::Signed) ? Signedness::Signed
                                                                                              : Signedness::Unsigned;
    // The file names a base by its key's token.
    saved.radix = core::RadixOf(values.Lookup<String>(baseKey, u"")).value_or(saved.radix);
    saved.value = values.Lookup<uint64_t>(valueKey, saved.value);
    // A pair of lists that do not match is dropped whole, rather than pair a
    // text with another's result.
    const StringList texts = values.Lookup<StringList>(historyTextsKey, {});
    const StringList results = values.Lookup<StringList>(historyResultsKey, {});
    // The bases and the marks of older stores are missing: those entries are
    // shown as written, ungrouped.
    const StringList bases = values.Lookup<StringList>(historyBasesKey, {});
    const String narrowed = values.Lookup<String>(historyNarrowedKey, u"");
    if (texts.size() == results.size()) {
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const auto result = FromHexadecimal(results[i]);
            if (!result) {
                saved.history.clear();
                break;
            }
            ProgrammerCalculator::HistoryEntry entry{texts[i], *result};
            if (bases.size() == texts.size()) entry.radix = core::RadixOf(bases[i]);
            entry.narrowed = narrowed.size() == texts.size() && narrowed[i] == u'1';
            saved.history.push_back(std::move(entry));
        }
    }
    calculator.Restore(std::move(saved));
    stateRestored = true;
    // What was restored is saved already.
    savedRecords = calculator.RecordedCount();
    savedHistoryWordSize = calculator.WordSize();
}

void ProgrammerPage::SaveState() {
    const auto data = platform::ApplicationData::Current();
    // A script's run keeps nothing: writing the history into a store that is
    // never saved would only slow a long script down.
    if (!stateRestored || !data->UsesFiles()) return;
    platform::ApplicationDataContainerSettings& values = data->LocalState()->Values();
    const ProgrammerCalculator& c = calculator;
    values.Insert(String(wordSizeKey), static_cast<int64_t>(Bits(c.WordSize())));
    values.Insert(String(signedKey), c.Signedness() == Signedness::Signed);
    values.Insert(String(baseKey), String(core::RadixToken(c.Radix())));
    values.Insert(String(valueKey), c.ErrorShown() ? uint64_t{0} : c.Value());
    // The whole history is written only when it changed: an evaluation, or a
    // new word size that cut its results.
    if (c.RecordedCount() == savedRecords && c.WordSize() == savedHistoryWordSize) return;
    StringList texts;
    StringList results;
    StringList bases;
    String narrowed;
    texts.reserve(c.History().size());
    results.reserve(c.History().size());
    bases.reserve(c.History().size());
    for (const auto& recorded : c.History()) {
        texts.push_back(recorded.text);
        results.push_back(Hexadecimal(recorded.result));
        bases.emplace_back(recorded.radix ? core::RadixToken(*recorded.radix) : std::u16string_view());
        narrowed += recorded.narrowed ? u'1' : u'0';
    }
    values.Insert(String(historyTextsKey), std::move(texts));
    values.Insert(String(historyResultsKey), std::move(results));
    values.Insert(String(historyBasesKey), std::move(bases));
    values.Insert(String(historyNarrowedKey), std::move(narrowed));
    savedRecords = c.RecordedCount();
    savedHistoryWordSize = c.WordSize();
}

}  // namespace bexaro

// What of the programmer page survives a restart: the word size, the
// signedness, the base, the value on display and the history, one record an
// entry, kept in the page's own section of the saved state. A value that is
// missing or of another kind falls back to the page's default on its own; the
// others still count.

#include "page/ProgrammerPage.h"

#include "core/OperationNames.h"
#include "core/WordText.h"
#include "page/PageInputs.h"

#include <charconv>
#include <string>

namespace bexaro {

using core::Signedness;
using platform::FieldOr;
using platform::Record;
using platform::RecordList;
using platform::String;
using platform::StringList;

namespace {

constexpr std::u16string_view wordSizeKey = u"WordSize";
constexpr std::u16string_view signedKey = u"Signed";
constexpr std::u16string_view baseKey = u"Base";
constexpr std::u16string_view valueKey = u"Value";
// Newest first, one record an entry.
constexpr std::u16string_view historyKey = u"History";
// What the entry says before its result: "12 + 3", or the expression typed.
constexpr std::u16string_view textField = u"text";
// The result as the entry shows it, kept only where the pattern in the entry's
// word, signedness and base does not say it (an entry of an earlier version).
constexpr std::u16string_view resultField = u"result";
// The result's bit pattern, in hexadecimal.
constexpr std::u16string_view patternField = u"pattern";
constexpr std::u16string_view baseField = u"base";
constexpr std::u16string_view wordField = u"word";
constexpr std::u16string_view signedField = u"signed";
// Kept only for an entry whose result was cut before entries were kept whole.
constexpr std::u16string_view narrowedField = u"narrowed";

// How files of the first version kept the history: lists of the same length,
// newest first, of each entry's text and the pattern of its result in
// hexadecimal, kept in the word of the moment; and, if there, the token of the
// base each text is written in, and one character per entry, "1" for a result
// a word size had cut since it was written.
constexpr std::u16string_view earlierTextsKey = u"HistoryTexts";
constexpr std::u16string_view earlierResultsKey = u"HistoryResults";
constexpr std::u16string_view earlierBasesKey = u"HistoryBases";
constexpr std::u16string_view earlierNarrowedKey = u"HistoryNarrowed";

// The result as the pattern in the entry's word, signedness and base writes
// it; nothing when the base is not known.
std::optional<std::u16string> ResultText(uint64_t pattern, core::WordSize word, Signedness signedness,
                                         std::optional<core::Radix> radix) {
    if (!radix) return std::nullopt;
    return core::FormatWord(pattern, word, signedness, *radix);
}

// A history is read at every start: what its pattern says already is not
// written again.
Record EntryRecord(const ProgrammerCalculator::HistoryEntry& entry) {
    Record record = {
        {String(textField), entry.expression},
        {String(patternField), HexadecimalPattern(entry.result)},
        {String(baseField), String(entry.radix ? core::RadixToken(*entry.radix) : std::u16string_view())},
        {String(wordField), static_cast<int64_t>(Bits(entry.wordSize))},
        {String(signedField), entry.signedness == Signedness::Signed},
    };
    if (ResultText(entry.result, entry.wordSize, entry.signedness, entry.radix) != entry.shownResult)
        record.emplace(String(resultField), entry.shownResult);
    if (entry.narrowed) record.emplace(String(narrowedField), true);
    return record;
}

// The entry a record keeps; none when it lacks its text or its pattern. A
// word or a signedness it lacks is the page's.
std::optional<ProgrammerCalculator::HistoryEntry> EntryOf(const Record& record,
                                                          const ProgrammerCalculator::Saved& page) {
    const auto found = record.find(textField);
    const String* expression = found != record.end() ? std::get_if<String>(&found->second) : nullptr;
    const auto result = PatternOfHexadecimal(FieldOr<String>(record, patternField, u""));
    if (!expression || !result) return std::nullopt;
    ProgrammerCalculator::HistoryEntry entry{*expression, u"", *result};
    entry.wordSize = core::WordSizeOfBits(FieldOr<unsigned>(record, wordField, 0)).value_or(page.wordSize);
    entry.signedness = FieldOr<bool>(record, signedField, page.signedness == Signedness::Signed) ? Signedness::Signed
                                                                                                 : Signedness::Unsigned;
    entry.radix = core::RadixOf(FieldOr<String>(record, baseField, u""));
    entry.shownResult = FieldOr<String>(
        record, resultField,
        ResultText(entry.result & core::WordMask(entry.wordSize), entry.wordSize, entry.signedness, entry.radix)
            .value_or(u""));
    entry.narrowed = FieldOr<bool>(record, narrowedField, false);
    return entry;
}

// The history as files of the first version kept it. Each result was kept in
// the word and signedness of the moment, which its entry takes as its own. A
// pair of lists that do not match is dropped whole, rather than pair a text
// with another's result.
std::deque<ProgrammerCalculator::HistoryEntry> EarlierHistory(const platform::ApplicationDataContainerSettings& values,
                                                              const ProgrammerCalculator::Saved& page) {
    std::deque<ProgrammerCalculator::HistoryEntry> history;
    const StringList texts = values.Lookup<StringList>(earlierTextsKey, {});
    const StringList results = values.Lookup<StringList>(earlierResultsKey, {});
    // The bases and the marks of older stores are missing: those entries are
    // shown as written, ungrouped.
    const StringList bases = values.Lookup<StringList>(earlierBasesKey, {});
    const String narrowed = values.Lookup<String>(earlierNarrowedKey, u"");
    if (texts.size() != results.size()) return history;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const auto result = PatternOfHexadecimal(results[i]);
        if (!result) return {};
        // Those files kept each entry as one line, "12 + 3 = 15".
        const std::size_t equals = texts[i].rfind(u" = ");
        ProgrammerCalculator::HistoryEntry entry{texts[i], u"", *result, page.wordSize, page.signedness};
        if (equals != String::npos) {
            entry.expression = texts[i].substr(0, equals);
            entry.shownResult = texts[i].substr(equals + 3);
        }
        if (bases.size() == texts.size()) entry.radix = core::RadixOf(bases[i]);
        entry.narrowed = narrowed.size() == texts.size() && narrowed[i] == u'1';
        history.push_back(std::move(entry));
    }
    return history;
}

bool HoldsEarlierHistory(const platform::ApplicationDataContainerSettings& values) {
    return values.HasKey(earlierTextsKey) || values.HasKey(earlierResultsKey) || values.HasKey(earlierBasesKey) ||
           values.HasKey(earlierNarrowedKey);
}

}  // namespace

void ProgrammerPage::KeepStateIn(std::shared_ptr<platform::ApplicationDataContainer> section) {
    if (stateSection || !section) return;
    stateSection = std::move(section);
    RestoreState();
}

void ProgrammerPage::RestoreState() {
    platform::ApplicationDataContainerSettings& values = stateSection->Values();
    ProgrammerCalculator::Saved saved;
    saved.wordSize = core::WordSizeOfBits(values.Lookup<unsigned>(wordSizeKey, 0)).value_or(saved.wordSize);
    saved.signedness = values.Lookup<bool>(signedKey, saved.signedness == Signedness::Signed) ? Signedness::Signed
                                                                                              : Signedness::Unsigned;
    // The file names a base by its key's token.
    saved.radix = core::RadixOf(values.Lookup<String>(baseKey, u"")).value_or(saved.radix);
    saved.value = values.Lookup<uint64_t>(valueKey, saved.value);
    const bool earlier = HoldsEarlierHistory(values);
    if (earlier) {
        saved.history = EarlierHistory(values, saved);
    } else {
        // A record of no use costs that entry alone.
        for (const Record& record : values.Lookup<RecordList>(historyKey, {})) {
            if (auto entry = EntryOf(record, saved)) saved.history.push_back(std::move(*entry));
        }
    }
    calculator.Restore(std::move(saved));
    savedRecords = calculator.RecordedCount();
    // A history kept the earlier way is kept again as records at once.
    if (earlier) {
        for (const auto key : {earlierTextsKey, earlierResultsKey, earlierBasesKey, earlierNarrowedKey})
            values.Remove(key);
        savedRecords = ~uint64_t{0};
    }
    Render();
    StoreState();
}

void ProgrammerPage::StoreState() {
    // A script's run is handed no section, and keeps nothing: writing the
    // history into a store that is never saved would only slow it down.
    if (!stateSection) return;
    platform::ApplicationDataContainerSettings& values = stateSection->Values();
    const ProgrammerCalculator& c = calculator;
    values.Insert(String(wordSizeKey), static_cast<int64_t>(Bits(c.WordSize())));
    values.Insert(String(signedKey), c.Signedness() == Signedness::Signed);
    values.Insert(String(baseKey), String(core::RadixToken(c.Radix())));
    values.Insert(String(valueKey), c.ErrorShown() ? uint64_t{0} : c.Value());
    // Entries never change once recorded: the history is written whole only
    // when an evaluation added to it or it was cleared.
    if (c.RecordedCount() == savedRecords) return;
    RecordList history;
    history.reserve(c.History().size());
    for (const auto& entry : c.History()) history.push_back(EntryRecord(entry));
    values.Insert(String(historyKey), std::move(history));
    savedRecords = c.RecordedCount();
}

}  // namespace bexaro

// What of the float page survives a restart: the format, the rounding mode, the
// value on display and the history, one record an entry, kept in the page's own
// section of the saved state. A value that is missing or of another kind falls
// back to the page's default on its own; the others still count.

#include "page/FloatPage.h"

#include "core/FloatText.h"
#include "page/PageInputs.h"

#include <string>

namespace bexaro {

using platform::FieldOr;
using platform::Record;
using platform::RecordList;
using platform::String;

namespace {

constexpr std::u16string_view formatKey = u"Format";
constexpr std::u16string_view roundingKey = u"Rounding";
// The value's pattern, in hexadecimal.
constexpr std::u16string_view valueKey = u"Value";
// Newest first, one record an entry.
constexpr std::u16string_view historyKey = u"History";
// What the entry says before its result: "0.1 + 0.2", or the expression typed.
constexpr std::u16string_view textField = u"text";
// The result's pattern in hexadecimal, in the entry's own format.
constexpr std::u16string_view patternField = u"pattern";
constexpr std::u16string_view formatField = u"format";

// A pattern of the format, or nothing for a text that is not one.
std::optional<uint64_t> PatternOf(std::u16string_view text, core::FloatFormat format) {
    const auto pattern = PatternOfHexadecimal(text);
    if (!pattern || (*pattern & ~format.Mask()) != 0) return std::nullopt;
    return pattern;
}

Record EntryRecord(const FloatCalculator::HistoryEntry& entry) {
    return {
        {String(textField), entry.expression},
        {String(patternField), HexadecimalPattern(entry.result)},
        {String(formatField), platform::FromUtf8(core::FloatFormatToken(entry.format))},
    };
}

// The entry a record keeps; none when it lacks its text, its format or a
// pattern of that format. Its result shows as its pattern says.
std::optional<FloatCalculator::HistoryEntry> EntryOf(const Record& record) {
    const auto found = record.find(textField);
    const String* expression = found != record.end() ? std::get_if<String>(&found->second) : nullptr;
    const auto format = core::ParseFloatFormat(TokenBytes(FieldOr<String>(record, formatField, u"")));
    if (!expression || !format) return std::nullopt;
    const auto result = PatternOf(FieldOr<String>(record, patternField, u""), *format);
    if (!result) return std::nullopt;
    return FloatCalculator::HistoryEntry{*expression, platform::FromUtf8(core::ValueText(*format, *result)), *result,
                                         *format};
}

}  // namespace

void FloatPage::KeepStateIn(std::shared_ptr<platform::ApplicationDataContainer> section) {
    if (stateSection || !section) return;
    stateSection = std::move(section);
    RestoreState();
}

void FloatPage::RestoreState() {
    platform::ApplicationDataContainerSettings& values = stateSection->Values();
    FloatCalculator::Saved saved;
    saved.format = core::ParseFloatFormat(TokenBytes(values.Lookup<String>(formatKey, u""))).value_or(saved.format);
    saved.mode = core::ParseRoundingMode(TokenBytes(values.Lookup<String>(roundingKey, u""))).value_or(saved.mode);
    saved.value = PatternOf(values.Lookup<String>(valueKey, u""), saved.format).value_or(0);
    // A record of no use costs that entry alone.
    for (const Record& record : values.Lookup<RecordList>(historyKey, {})) {
        if (auto entry = EntryOf(record)) saved.history.push_back(std::move(*entry));
    }
    calculator.Restore(std::move(saved));
    savedRecords = calculator.RecordedCount();
    Render();
    StoreState();
}

void FloatPage::StoreState() {
    // A script's run is handed no section, and keeps nothing.
    if (!stateSection) return;
    platform::ApplicationDataContainerSettings& values = stateSection->Values();
    const FloatCalculator& c = calculator;
    values.Insert(String(formatKey), platform::FromUtf8(core::FloatFormatToken(c.Format())));
    values.Insert(String(roundingKey), platform::FromUtf8(std::string(core::RoundingModeToken(c.Rounding()))));
    values.Insert(String(valueKey), HexadecimalPattern(c.Value()));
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

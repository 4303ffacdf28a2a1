// Composition of the programmer page: loading its markup, binding the named
// elements, and wiring each key to what its Click group and automation id say.

#include "page/ProgrammerPage.h"

#include "core/DigitReader.h"
#include "core/OperationNames.h"
#include "page/CopyFormats.h"
#include "page/DisplayShare.h"
#include "page/DisplayedWords.h"
#include "page/PageInputs.h"
#include "platform/Application.h"
#include "platform/Exceptions.h"
#include "platform/Markup.h"
#include "platform/Resources.h"
#include "platform/Translation.h"

#include <charconv>
#include <string>

extern const std::string_view ProgrammerPageXaml;

namespace bexaro {

using core::Radix;
using core::Signedness;
using core::WordSize;

namespace {

constexpr std::u16string_view markupAddress = u"ms-appx:///ProgrammerPage.xaml";
// Namespace-scope object, so the registration is made during static initialization.
// InitializeComponent loads by the same address constant.
const platform::ResourceRegistration markupResource{markupAddress, ProgrammerPageXaml};

// Always throws. Wire relies on this: it dereferences an optional right after reporting that it
// was empty.
[[noreturn]] void Fail(int line, const std::string& problem) {
    throw platform::MarkupException(platform::FromUtf8("ProgrammerPage.xaml:" + std::to_string(line) + ": " + problem));
}

// Only a one-character id can be a digit, so "10" gives nothing.
std::optional<unsigned> DigitOf(std::u16string_view id) {
    return id.size() == 1 ? core::DigitValue(id[0]) : std::nullopt;
}

// Reads an id such as "bit63": the prefix is dropped, then 6 and 63 accumulate, and 63 is below
// the limit of 64. At most two digits are taken, so the number cannot pass 99 or overflow.
std::optional<unsigned> NumberAfter(std::u16string_view id, std::u16string_view prefix, unsigned limit) {
    if (!id.starts_with(prefix) || id.size() == prefix.size() || id.size() > prefix.size() + 2) return std::nullopt;
    unsigned number = 0;
    for (const char16_t c : id.substr(prefix.size())) {
        if (c < u'0' || c > u'9') return std::nullopt;
        number = number * 10 + static_cast<unsigned>(c - u'0');
    }
    // One spelling per number: "bit0" has a single digit and passes, "bit07" is refused.
    if (id.size() == prefix.size() + 2 && id[prefix.size()] == u'0') return std::nullopt;
    return number < limit ? std::optional<unsigned>(number) : std::nullopt;
}

template <class T, std::size_t N>
std::optional<T> Lookup(std::u16string_view id, const std::pair<std::u16string_view, T> (&table)[N]) {
    for (const auto& [name, value] : table) {
        if (name == id) return value;
    }
    return std::nullopt;
}

// Just the sizes that have a key of their own. Other widths arrive through the number box or the
// "wN" text input.
constexpr std::pair<std::u16string_view, WordSize> wordSizes[] = {
    {u"w8", WordSize::Bits8},
    {u"w16", WordSize::Bits16},
    {u"w32", WordSize::Bits32},
    {u"w64", WordSize::Bits64},
};
constexpr std::pair<std::u16string_view, Signedness> signednesses[] = {
    {u"signed", Signedness::Signed},
    {u"unsigned", Signedness::Unsigned},
};

// EnterText compares against these same constants that TextInputs hands out, so a prefix changed
// here changes in both.
constexpr std::u16string_view pastePrefix = u"paste:";
constexpr std::u16string_view recallPrefix = u"recall:";
constexpr std::u16string_view expressionPrefix = u"expr:";
constexpr std::u16string_view wordSizePrefix = u"w";
constexpr std::u16string_view noSuchEntry = u"there is no such entry in the history";

// The N of "wN": 1 to 64, written without a leading zero.
std::optional<WordSize> WordSizeNamed(std::u16string_view text) {
    // IsDecimalNumber has to come first: it refuses empty text, which makes reading text[0] valid.
    // The length test caps the number at 99, and WordSizeOfBits decides about anything above 64.
    if (!IsDecimalNumber(text) || text.size() > 2 || text[0] == u'0') return std::nullopt;
    unsigned bits = 0;
    for (const char16_t c : text) bits = bits * 10 + static_cast<unsigned>(c - u'0');
    return core::WordSizeOfBits(bits);
}

// Gives a size's slot in wordSizeKeys. Wire passes only sizes found in wordSizes, so the final
// return serves no key; it exists for widths outside the four cases.
std::size_t WordSizeIndex(WordSize size) {
    switch (size) {
    case WordSize::Bits8: return 0;
    case WordSize::Bits16: return 1;
    case WordSize::Bits32: return 2;
    case WordSize::Bits64: return 3;
    }
    return 2;
}

}  // namespace

ProgrammerPage::ProgrammerPage() { InitializeComponent(); }

void ProgrammerPage::InitializeComponent() {
    // LoadMarkup calls Connect while it runs, which fills connectedTargets, and returns the
    // handler names afterwards. Only then are both halves of a connection there for Wire.
    const std::vector<platform::MarkupConnection> connections = platform::LoadMarkup(*this, markupAddress);
    for (const auto& connection : connections) {
        // Connection ids start at 1, the vector at 0. at() throws if an id was never connected and
        // lies past the end.
        const auto& target = connectedTargets.at(static_cast<std::size_t>(connection.id - 1));
        Wire(platform::As<platform::Button>(target), connection.handlerName, connection.line);
    }
    connectedTargets.clear();

    Bind(txtDisplay, u"txtDisplay");
    Bind(txtExpression, u"txtExpression");
    Bind(lstHistory, u"lstHistory");
    Bind(txtEntry, u"txtEntry");
    Bind(numWordSize, u"numWordSize");
    Bind(flgCarry, u"flgCarry");
    Bind(flgOverflow, u"flgOverflow");
    Bind(btnSigned, u"btnSigned");
    Bind(btnUnsigned, u"btnUnsigned");
    // Wire fills the key arrays from whatever the markup holds, so a key left out of the markup
    // leaves a null slot. Finding it here stops the page from being built, where Describe, for
    // one, would later dereference the null pointer.
    for (std::size_t i = 0; i < radixKeys.size(); ++i) {
        if (!radixKeys[i]) throw platform::MarkupException(u"ProgrammerPage.xaml: a base key is missing");
    }
    for (std::size_t i = 0; i < wordSizeKeys.size(); ++i) {
        if (!wordSizeKeys[i]) throw platform::MarkupException(u"ProgrammerPage.xaml: a word size key is missing");
    }
    for (std::size_t bit = 0; bit < bitKeys.size(); ++bit) {
        if (!bitKeys[bit]) {
            throw platform::MarkupException(u"ProgrammerPage.xaml: no key for bit " +
                                            platform::FromUtf8(std::to_string(bit)));
        }
    }
    for (std::size_t digit = 0; digit < digitKeys.size(); ++digit) {
        if (!digitKeys[digit]) throw platform::MarkupException(u"ProgrammerPage.xaml: a digit key is missing");
    }

    // Rows count from 0 and history entries from 1, both newest first, so a click on the top row
    // recalls entry 1.
    lstHistory->ItemClick([this](const std::shared_ptr<platform::Object>&, std::size_t index) {
        Show(RecallEntry(index + 1), noSuchEntry);
    });
    // The returned reason can be dropped here, because EnterExpression has already marked the
    // error in the box and raised the refusal.
    txtEntry->Submitted([this](platform::TextBox&, const platform::String& text) { EnterExpression(text); });
    numWordSize->ValueChanged([this](platform::NumberBox&, int64_t bits) {
        // A number that makes no word size is ignored without a refusal.
        if (const auto size = core::WordSizeOfBits(static_cast<unsigned>(bits))) {
            ChangeWordSize(*size, u"the word size does not apply here");
        }
    });
    shownBits = ~uint64_t{0};  // so that the first render writes every bit
    // Render alone, not Changed: building the page must not store the state of a calculator no key
    // has touched.
    Render();
}

// The loader calls this once per Click in the markup, before it returns the
// handler names; wiring waits until then.
void ProgrammerPage::Connect(int32_t connectionId, const std::shared_ptr<platform::Object>& target) {
    const auto index = static_cast<std::size_t>(connectionId - 1);
    // Ids may come in any order: if id 3 comes first, the vector grows to three slots and the
    // first two stay null until their own calls.
    if (connectedTargets.size() <= index) connectedTargets.resize(index + 1);
    connectedTargets[index] = target;
}

template <class T>
void ProgrammerPage::Bind(std::shared_ptr<T>& field, std::u16string_view name) {
    // A missing name fails while the page is being built, so code that runs later can use the
    // bound fields without null checks.
    field = FindName<T>(name);
    if (!field)
        throw platform::MarkupException(u"ProgrammerPage.xaml: no element named '" + platform::String(name) + u"'");
}

// A key's Click group says what kind of key it is; its automation id, the same
// token that presses it in a key script, says which one.
void ProgrammerPage::Wire(const std::shared_ptr<platform::Button>& key, std::u16string_view handlerName, int line) {
    const std::u16string_view id = key->AutomationId();
    const auto bad = [&](const char* what) {
        Fail(line, std::string(what) + " '" + platform::ToUtf8(id) + "' for " + platform::ToUtf8(handlerName));
    };
    // The handler outlives this call, so it copies the action and the refusal. The refusal is only
    // a view, so it must point at text that lives as long as the program, as the literals passed
    // here do.
    const auto click = [&](auto action, std::u16string_view refusal = u"the key does not apply here") {
        key->Click([this, action, refusal](const std::shared_ptr<platform::Object>&, const platform::RoutedEventArgs&) {
            Show(action(calculator), refusal);
        });
    };
    if (handlerName == u"DigitButton_Click") {
        const auto digit = DigitOf(id);
        if (!digit) bad("not a digit");
        // The digit is also the index: the key "A" lands in digitKeys[10], which Describe reports
        // as the letter A.
        digitKeys[*digit] = key;
        click([d = *digit](ProgrammerCalculator& c) { return c.Digit(d); }, u"the number would not fit the word");
    } else if (handlerName == u"BinaryOperationButton_Click") {
        const auto operation = core::BinaryOperationOf(id);
        if (!operation) bad("not a binary operation");
        click([o = *operation](ProgrammerCalculator& c) { return c.Binary(o); });
    } else if (handlerName == u"UnaryOperationButton_Click") {
        const auto operation = core::UnaryOperationOf(id);
        if (!operation) bad("not a unary operation");
        click([o = *operation](ProgrammerCalculator& c) { return c.Unary(o); });
    } else if (handlerName == u"EqualsButton_Click") {
        click([](ProgrammerCalculator& c) { return c.Equals(); });
    } else if (handlerName == u"BackButton_Click") {
        click([](ProgrammerCalculator& c) { return c.Back(); });
    } else if (handlerName == u"ClearEntryButton_Click") {
        click([](ProgrammerCalculator& c) { return c.ClearEntry(); });
    } else if (handlerName == u"ClearButton_Click") {
        click([](ProgrammerCalculator& c) { return c.Clear(); });
    } else if (handlerName == u"RadixButton_Click") {
        const auto radix = core::RadixOf(id);
        if (!radix) bad("not a base");
        // The enum's value is the index, and Describe pairs radixKeys[i] with core::radixNames[i].
        // The enum and that table must therefore keep the same order.
        radixKeys[static_cast<std::size_t>(*radix)] = platform::As<platform::ToggleButton>(key);
        click([r = *radix](ProgrammerCalculator& c) { return c.SetRadix(r); });
    } else if (handlerName == u"WordSizeButton_Click") {
        const auto size = Lookup(id, wordSizes);
        if (!size) bad("not a word size");
        wordSizeKeys[WordSizeIndex(*size)] = platform::As<platform::ToggleButton>(key);
        // Not wired through click, because ChangeWordSize must look at the value before the
        // calculator resizes it, to tell whether to note a narrowing.
        key->Click([this, s = *size](const std::shared_ptr<platform::Object>&, const platform::RoutedEventArgs&) {
            ChangeWordSize(s, u"the key does not apply here");
        });
    } else if (handlerName == u"SignednessButton_Click") {
        const auto signedness = Lookup(id, signednesses);
        if (!signedness) bad("not a signedness");
        click([s = *signedness](ProgrammerCalculator& c) { return c.SetSignedness(s); });
    } else if (handlerName == u"BitButton_Click") {
        // The limit of 64 is for the widest word and guards the array index. Whether the bit lies
        // in the current word is known only at the press, when ToggleBit may refuse it.
        const auto bit = NumberAfter(id, u"bit", 64);
        if (!bit) bad("not a bit");
        bitKeys[*bit] = platform::As<platform::ToggleButton>(key);
        click([b = *bit](ProgrammerCalculator& c) { return c.ToggleBit(b); }, u"the bit is outside the word");
    } else {
        // A handler name without a branch above stops the page from loading, so a new Click group
        // in the markup needs its branch here as well.
        Fail(line, "no handler named '" + platform::ToUtf8(handlerName) + "'");
    }
}

void ProgrammerPage::OnNavigatedTo(const platform::NavigationEventArgs&) {
    dataRequestedToken = ShareDisplayOf(*this, txtDisplay);
}

std::optional<platform::Message> ProgrammerPage::Paste(std::u16string_view text) {
    // A refused paste leaves early, so nothing is rendered or stored. The reason goes back to the
    // caller and is not raised as an event here, unlike in EnterExpression.
    if (auto refusal = calculator.Paste(text)) return refusal;
    Changed();
    return std::nullopt;
}

std::vector<platform::TextInput> ProgrammerPage::TextInputs() const {
    // The predicates judge only the form of the text. "recall:0" passes as digits and is refused
    // later by RecallEntry. The prefix "w" is a single letter, so its predicate also keeps other
    // words that begin with w from being taken as sizes.
    return {
        {platform::String(pastePrefix), u"TEXT", u"as if TEXT were pasted (paste:-0x1F, paste:1_000)",
         [](std::u16string_view) { return true; }},
        {platform::String(recallPrefix), u"N", u"recall the N-th newest history entry",
         [](std::u16string_view text) { return IsDecimalNumber(text); }},
        {platform::String(expressionPrefix), u"TEXT", u"evaluate TEXT as an expression (expr:(0x1F<<3)|7)",
         [](std::u16string_view) { return true; }},
        {platform::String(wordSizePrefix), u"N", u"a word of N bits, 1 to 64",
         [](std::u16string_view text) { return WordSizeNamed(text).has_value(); }},
    };
}

std::optional<platform::Message> ProgrammerPage::EnterText(std::u16string_view prefix, std::u16string_view text) {
    if (prefix == pastePrefix) return Paste(text);
    if (prefix == recallPrefix) {
        // An oversized number reads as UINT64_MAX, which is beyond any history, so it ends in the
        // same refusal as any other entry that is not there.
        const auto number = EntryNumber(text);
        // RecallEntry does the recall as part of this test. It returns without touching the
        // calculator when it finds no such entry, and on success only the redraw and the store
        // remain to be done.
        if (!number || RecallEntry(*number) == KeyOutcome::Refused)
            return platform::Message(platform::String(noSuchEntry));
        Changed();
        return std::nullopt;
    }
    if (prefix == expressionPrefix) return EnterExpression(text);
    if (prefix == wordSizePrefix) {
        const auto size = WordSizeNamed(text);
        if (!size) return platform::Message(u"no such word size");
        ChangeWordSize(*size, {});
        return std::nullopt;
    }
    // Prefixes this page does not know are left to the base class.
    return Page::EnterText(prefix, text);
}

std::optional<platform::Message> ProgrammerPage::EnterExpression(std::u16string_view text) {
    // On an error the calculator is unchanged, so there is nothing to render or store, and the
    // typed text is not cleared.
    if (const auto error = calculator.Expression(text)) {
        platform::Message message = ExpressionErrorWords(*error);
        // The box gets the bare message with the column beside it. This must come before the next
        // line, which moves the message into the version that names the column in its words.
        txtEntry->Error(message, error->column);
        platform::Message reason = AtColumn(std::move(message), error->column);
        RaiseInputRefused(reason);
        return reason;
    }
    txtEntry->ClearError();
    // The entry is emptied only after success, ready for the next expression.
    txtEntry->Text({});
    Changed();
    return std::nullopt;
}

bool ProgrammerPage::Describe(platform::StateWriter& writer) const {
    std::u16string enabled;
    for (std::size_t digit = 0; digit < digitKeys.size(); ++digit) {
        // Collects the enabled digits in ascending order: with only the keys 0 and 1 enabled the
        // field reads "01".
        if (digitKeys[digit]->IsEnabled()) enabled += u"0123456789ABCDEF"[digit];
    }
    writer.Field("page", platform::String(u"programmer"));
    // The display, expression and flags are read from the elements, not the calculator, so they
    // report what was last rendered. Base, word and signedness come from the calculator.
    writer.Field("display", txtDisplay->Text());
    writer.Field("expression", txtExpression->Text());
    writer.Field("base", platform::String(core::RadixToken(calculator.Radix())));
    writer.Field("word", static_cast<int64_t>(Bits(calculator.WordSize())));
    writer.Field("signed", calculator.Signedness() == Signedness::Signed);
    for (std::size_t radix = 0; radix < radixKeys.size(); ++radix) {
        writer.Field(platform::ToUtf8(core::radixNames[radix].token), radixKeys[radix]->Content());
    }
    writer.Field("carry", flgCarry->IsChecked());
    writer.Field("overflow", flgOverflow->IsChecked());
    writer.Field("enabled", enabled);
    return true;
}

std::vector<platform::CopyFormat> ProgrammerPage::CopyFormats() const {
    // Over an error the display shows no number, so the value behind it is not offered for
    // copying.
    if (calculator.ErrorShown()) return {};
    return WordCopyFormats(calculator.Value(), calculator.WordSize(), calculator.Signedness());
}

void ProgrammerPage::ClearHistory() {
    // With nothing to forget, neither a redraw nor a store is needed.
    if (calculator.History().empty()) return;
    // Clearing leaves RecordedCount as it was, so the count alone would not tell that the history
    // differs from what was saved. savedRecords must therefore be reset before Changed reaches
    // StoreState.
    calculator.ClearHistory();
    // What was saved of the history is no longer it.
    savedRecords = ~uint64_t{0};
    Changed();
}

void ProgrammerPage::ChangeWordSize(WordSize size, std::u16string_view refusal) {
    // Must be worked out before SetWordSize, while the old value and size are still there. For
    // example, 300 in 32 bits is 0x12C; cut to 8 bits it is 0x2C, or 44, so a note is due, while
    // 100 would stay 100. An error on the display has no value to lose.
    const bool narrows = !calculator.ErrorShown() && core::ResizeChangesValue(calculator.Value(), calculator.WordSize(),
                                                                              size, calculator.Signedness());
    const KeyOutcome outcome = calculator.SetWordSize(size);
    Show(outcome, refusal);
    // The note follows Show, so the narrowed value has been rendered by the time it is raised. A
    // refused change, or one without effect, raises none.
    if (outcome == KeyOutcome::Acted && narrows) NoteNarrowed(platform::TrNoop("Value narrowed to %1 bits"), size);
}

KeyOutcome ProgrammerPage::RecallEntry(uint64_t n) {
    const auto& history = calculator.History();
    // The range is checked on the full 64 bits before the cast to size_t, and zero is refused
    // because n - 1 would wrap around.
    if (n == 0 || n > history.size()) return KeyOutcome::Refused;
    const auto& entry = history[static_cast<std::size_t>(n - 1)];
    // The word that cuts it now, or for an entry cut before entries were kept
    // whole, the word it was kept in.
    const WordSize word = calculator.WordSize();
    // Compares the entry in its own word and signedness with the current word: a 32-bit result of
    // 300 recalled into 8 bits is cut, and the note then names 8. An entry already marked narrowed
    // in a 16-bit word and recalled into 32 bits is not cut again, so the note names 16.
    const bool cut = core::ResizeChangesValue(entry.result, entry.wordSize, word, entry.signedness);
    const WordSize cutTo = cut ? word : entry.wordSize;
    const bool narrowed = cut || entry.narrowed;
    // Only the calculator changes here. Rendering and storing are left to the caller, through Show
    // for a list click or Changed for a text input.
    const KeyOutcome outcome = calculator.Recall(static_cast<std::size_t>(n));
    if (outcome == KeyOutcome::Acted && narrowed)
        NoteNarrowed(platform::TrNoop("Recalled value narrowed to %1 bits"), cutTo);
    return outcome;
}

void ProgrammerPage::NoteNarrowed(const char* sentence, WordSize word) {
    // The word's bits fill the %1 of the sentence, giving for instance "Value narrowed to 8 bits".
    RaiseNoted(Words(sentence, std::to_string(Bits(word))));
}

void ProgrammerPage::Show(KeyOutcome outcome, std::u16string_view refusal) {
    switch (outcome) {
    // A refusal raises its reason and leaves the display and the stored state alone; a key without
    // effect does nothing at all.
    case KeyOutcome::Refused: RaiseInputRefused(platform::Message(platform::String(refusal))); return;
    case KeyOutcome::NoEffect: return;
    case KeyOutcome::Acted: Changed(); return;
    }
}

void ProgrammerPage::Changed() {
    // Redraws first, then stores. Code that changes the calculator should end here, directly or
    // through Show, or the screen and the saved state fall behind it.
    Render();
    StoreState();
}

}  // namespace bexaro

// Composition of the float page: loading its markup, binding the named
// elements, wiring each key to what its Click group and automation id say, and
// the text inputs a key script or a host hands it.

#include "page/FloatPage.h"

#include "core/FloatText.h"
#include "page/DisplayShare.h"
#include "page/DisplayedWords.h"
#include "page/PageInputs.h"
#include "platform/Exceptions.h"
#include "platform/Markup.h"
#include "platform/Resources.h"
#include "platform/Translation.h"

#include <string>

// Turns the loaded markup into a working page and passes every key, text input and box change to
// the one FloatCalculator. Construction runs in a fixed order: the loader hands over click
// targets, Wire gives each its action, Bind finds the named elements, and only then come the
// handlers and the first render. After that an input calls the calculator and its outcome goes
// through Show or EnterText, and what changed the calculation ends in Changed, which redraws and
// stores. The key arrays filled here are indexed by the render code, so both sides must keep the
// same order.
extern const std::string_view FloatPageXaml;

namespace bexaro {

using core::FloatFormat;
using core::RoundingMode;

namespace {

constexpr std::u16string_view markupAddress = u"ms-appx:///FloatPage.xaml";
// Ties the address to the markup text, so that LoadMarkup in InitializeComponent can find it by
// that address.
const platform::ResourceRegistration markupResource{markupAddress, FloatPageXaml};

[[noreturn]] void Fail(int line, const std::string& problem) {
    throw platform::MarkupException(platform::FromUtf8("FloatPage.xaml:" + std::to_string(line) + ": " + problem));
}

template <class T, std::size_t N>
std::optional<T> Lookup(std::u16string_view id, const std::pair<std::u16string_view, T> (&table)[N]) {
    for (const auto& [name, value] : table) {
        if (name == id) return value;
    }
    return std::nullopt;
}

// The names are the automation ids in the markup, matched exactly by Wire; a key whose id is not
// listed here stops the page from loading.
constexpr std::pair<std::u16string_view, FloatOperation> operations[] = {
    {u"+", FloatOperation::Add},
    {u"-", FloatOperation::Subtract},
    {u"*", FloatOperation::Multiply},
    {u"/", FloatOperation::Divide},
};
constexpr std::pair<std::u16string_view, FloatFunction> functions[] = {
    {u"sqrt", FloatFunction::SquareRoot},      {u"abs", FloatFunction::Absolute},
    {u"rint", FloatFunction::RoundToIntegral}, {u"nextup", FloatFunction::NextUp},
    {u"nextdown", FloatFunction::NextDown},
};

// TextInputs publishes these prefixes and EnterText compares against the same constants, so an
// input cannot be offered under one spelling and handled under another.
constexpr std::u16string_view pastePrefix = u"paste:";
constexpr std::u16string_view recallPrefix = u"recall:";
constexpr std::u16string_view expressionPrefix = u"expr:";
constexpr std::u16string_view bitsPrefix = u"bits:";
// A layout of one's own, "e3m4"; the listed ones are keys.
constexpr std::u16string_view layoutPrefix = u"e";
// A number typed key by key, "1.5e-3".
constexpr std::u16string_view numberPrefix = u"";
constexpr std::u16string_view noSuchEntry = u"there is no such entry in the history";
constexpr std::u16string_view doesNotApply = u"the key does not apply here";

// [0-9]+(\.[0-9]*)?([eE]-?[0-9]+)?: what a key script types key by key.
bool IsTypedNumber(std::u16string_view text) {
    // Shared with the digits helper, which moves it past a run of digits and says whether there
    // was at least one. For "1.5e-3" it goes to 1, 2, 3, 4, 5 and ends at 6, the length.
    std::size_t at = 0;
    const auto digits = [&] {
        const std::size_t start = at;
        while (at < text.size() && text[at] >= u'0' && text[at] <= u'9') ++at;
        return at > start;
    };
    if (!digits()) return false;
    if (at < text.size() && text[at] == u'.') {
        ++at;
        // The result is dropped on purpose: "1." is a number, while ".5" has already failed for
        // want of a leading digit.
        digits();
    }
    if (at < text.size() && (text[at] == u'e' || text[at] == u'E')) {
        ++at;
        // Only a minus is taken, so "1e+5" fails at the digits that must follow.
        if (at < text.size() && text[at] == u'-') ++at;
        if (!digits()) return false;
    }
    // Anything left over refuses the whole text: "1.5x" stops at 3 of 4.
    return at == text.size();
}

// "e3m4" for the layout prefix's text "3m4", or nothing.
std::optional<FloatFormat> LayoutNamed(std::u16string_view text) {
    // Built by appending: g++ 12 warns falsely of overlapping copies on "e" + text.
    std::string token = "e";
    token += TokenBytes(text);
    return core::ParseFloatFormat(token);
}

}  // namespace

FloatPage::FloatPage() { InitializeComponent(); }

// The arrays and fields must be complete before any handler is attached or anything is rendered,
// because that code dereferences them without a test. A mistake in the markup therefore throws
// here, while the page is being built.
void FloatPage::InitializeComponent() {
    const std::vector<platform::MarkupConnection> connections = platform::LoadMarkup(*this, markupAddress);
    for (const auto& connection : connections) {
        // Connection ids count from 1 and the vector from 0. An id beyond those Connect received
        // makes at() throw instead of reading past the end.
        const auto& target = connectedTargets.at(static_cast<std::size_t>(connection.id - 1));
        Wire(platform::As<platform::Button>(target), connection.handlerName, connection.line);
    }
    // The targets were needed only to pair each key with its handler name; the page gives up these
    // extra references.
    connectedTargets.clear();

    Bind(txtDisplay, u"txtDisplay");
    Bind(txtExpression, u"txtExpression");
    Bind(txtExact, u"txtExact");
    Bind(txtHexFloat, u"txtHexFloat");
    Bind(txtBits, u"txtBits");
    Bind(txtSign, u"txtSign");
    Bind(txtExponent, u"txtExponent");
    Bind(txtUnbiased, u"txtUnbiased");
    Bind(txtFraction, u"txtFraction");
    Bind(txtClass, u"txtClass");
    Bind(lstHistory, u"lstHistory");
    Bind(txtEntry, u"txtEntry");
    Bind(numExponentBits, u"numExponentBits");
    Bind(numFractionBits, u"numFractionBits");
    // The order must match flagBits and flagNames in the view, since Render ticks the flag keys by
    // index.
    Bind(flagKeys[0], u"flgInvalid");
    Bind(flagKeys[1], u"flgDivideByZero");
    Bind(flagKeys[2], u"flgOverflow");
    Bind(flagKeys[3], u"flgUnderflow");
    Bind(flagKeys[4], u"flgInexact");
    // Wire fills these slots one key at a time, so only now can a gap be seen. RenderFormat writes
    // to all six.
    for (const auto& key : formatKeys) {
        if (!key) throw platform::MarkupException(u"FloatPage.xaml: a format key is missing");
    }
    for (const auto& key : roundingKeys) {
        if (!key) throw platform::MarkupException(u"FloatPage.xaml: a rounding key is missing");
    }
    for (std::size_t bit = 0; bit < bitKeys.size(); ++bit) {
        if (!bitKeys[bit]) {
            throw platform::MarkupException(u"FloatPage.xaml: no key for bit " +
                                            platform::FromUtf8(std::to_string(bit)));
        }
    }
    // Describe asks each digit key whether it is enabled, so none may be null.
    for (const auto& key : digitKeys) {
        if (!key) throw platform::MarkupException(u"FloatPage.xaml: a digit key is missing");
    }

    // Rows count from 0 and Recall from 1: a click on the top row, index 0, recalls entry 1, the
    // newest.
    lstHistory->ItemClick([this](const std::shared_ptr<platform::Object>&, std::size_t index) {
        Show(calculator.Recall(index + 1), noSuchEntry);
    });
    // The returned reason can be ignored here, because EnterExpression has already marked the box
    // and announced the refusal.
    txtEntry->Submitted([this](platform::TextBox&, const platform::String& text) { EnterExpression(text); });
    // Each box passes its own new value with the other's current one: at e5m10, setting the
    // exponent box to 8 asks for e8m10.
    numExponentBits->ValueChanged(
        [this](platform::NumberBox&, int64_t bits) { ChooseLayout(bits, numFractionBits->Value()); });
    numFractionBits->ValueChanged(
        [this](platform::NumberBox&, int64_t bits) { ChooseLayout(numExponentBits->Value(), bits); });
    shownBits = ~uint64_t{0};  // so that the first render writes every bit
    Render();
}

// The loader calls this once per Click in the markup, before it returns the
// handler names; wiring waits until then.
void FloatPage::Connect(int32_t connectionId, const std::shared_ptr<platform::Object>& target) {
    // Targets may arrive in any order: if id 3 comes first, the vector grows to three slots and
    // the first two stay null until their own calls.
    const auto index = static_cast<std::size_t>(connectionId - 1);
    if (connectedTargets.size() <= index) connectedTargets.resize(index + 1);
    connectedTargets[index] = target;
}

template <class T>
void FloatPage::Bind(std::shared_ptr<T>& field, std::u16string_view name) {
    // A missing element throws here by name, so a bound field is not null afterwards.
    field = FindName<T>(name);
    if (!field) throw platform::MarkupException(u"FloatPage.xaml: no element named '" + platform::String(name) + u"'");
}

// A key's Click group says what kind of key it is; its automation id, the same
// token that presses it in a key script, says which one.
void FloatPage::Wire(const std::shared_ptr<platform::Button>& key, std::u16string_view handlerName, int line) {
    const std::u16string_view id = key->AutomationId();
    // Ends in Fail and so throws, which is why the branches below dereference their optionals
    // right after calling it.
    const auto bad = [&](const char* what) {
        Fail(line, std::string(what) + " '" + platform::ToUtf8(id) + "' for " + platform::ToUtf8(handlerName));
    };
    // The handler outlives this call, so the action and whatever it captured are held by value.
    // The refusal is only a view and must refer to text that lasts as long as the key, as the
    // constants and literals used here do.
    const auto click = [&](auto action, std::u16string_view refusal = doesNotApply) {
        key->Click([this, action, refusal](const std::shared_ptr<platform::Object>&, const platform::RoutedEventArgs&) {
            Show(action(calculator), refusal);
        });
    };
    if (handlerName == u"DigitButton_Click") {
        // The length is tested first, so an empty id is reported before its first character is
        // read.
        if (id.size() != 1 || id[0] < u'0' || id[0] > u'9') bad("not a digit");
        const auto digit = static_cast<unsigned>(id[0] - u'0');
        digitKeys[digit] = key;
        click([digit](FloatCalculator& c) { return c.Digit(digit); });
    } else if (handlerName == u"PointButton_Click") {
        click([](FloatCalculator& c) { return c.Point(); });
    } else if (handlerName == u"ExponentButton_Click") {
        click([](FloatCalculator& c) { return c.Exponent(); });
    } else if (handlerName == u"NegateButton_Click") {
        click([](FloatCalculator& c) { return c.Negate(); });
    } else if (handlerName == u"BinaryOperationButton_Click") {
        const auto operation = Lookup(id, operations);
        if (!operation) bad("not a binary operation");
        click([o = *operation](FloatCalculator& c) { return c.Binary(o); });
    } else if (handlerName == u"UnaryOperationButton_Click") {
        const auto function = Lookup(id, functions);
        if (!function) bad("not a unary operation");
        click([f = *function](FloatCalculator& c) { return c.Unary(f); });
    } else if (handlerName == u"EqualsButton_Click") {
        click([](FloatCalculator& c) { return c.Equals(); });
    } else if (handlerName == u"BackButton_Click") {
        click([](FloatCalculator& c) { return c.Back(); });
    } else if (handlerName == u"ClearEntryButton_Click") {
        click([](FloatCalculator& c) { return c.ClearEntry(); });
    } else if (handlerName == u"ClearButton_Click") {
        click([](FloatCalculator& c) { return c.Clear(); });
    } else if (handlerName == u"FormatButton_Click") {
        const auto format = core::ParseFloatFormat(TokenBytes(id));
        // The position found is the key's slot, and the order must be that of listedFormats in the
        // view, or RenderFormat would tick the wrong key. An id that does not parse and a format
        // outside the six both give the array's size, which the next check rejects.
        const std::size_t index = [&] {
            for (std::size_t i = 0; i < formatKeys.size(); ++i) {
                if (format && *format == std::array{core::Half, core::BFloat16, core::Single, core::Double, core::E5M2,
                                                    core::E4M3}[i])
                    return i;
            }
            return formatKeys.size();
        }();
        if (index == formatKeys.size()) bad("not a listed format");
        formatKeys[index] = platform::As<platform::ToggleButton>(key);
        click([f = *format](FloatCalculator& c) { return c.SetFormat(f); });
    } else if (handlerName == u"RoundingButton_Click") {
        const auto mode = core::ParseRoundingMode(TokenBytes(id));
        if (!mode) bad("not a rounding mode");
        // The slot is the mode's enum value, the same number Render compares with the current
        // mode.
        roundingKeys[static_cast<std::size_t>(*mode)] = platform::As<platform::ToggleButton>(key);
        click([m = *mode](FloatCalculator& c) { return c.SetRounding(m); });
    } else if (handlerName == u"BitButton_Click") {
        // One past the last key, so an id that fails the test below is rejected by the range
        // check.
        unsigned bit = 64;
        // Accepts "bit" and one or two digits without a leading zero: "bit7" gives 7, "bit07"
        // keeps 64 and is refused, and "bit64" parses but is out of range. The length limit also
        // keeps stoul from overflowing.
        if (id.starts_with(u"bit") && id.size() > 3 && id.size() <= 5 && IsDecimalNumber(id.substr(3)) &&
            !(id.size() == 5 && id[3] == u'0')) {
            bit = static_cast<unsigned>(std::stoul(TokenBytes(id.substr(3))));
        }
        if (bit >= bitKeys.size()) bad("not a bit");
        bitKeys[bit] = platform::As<platform::ToggleButton>(key);
        click([bit](FloatCalculator& c) { return c.ToggleBit(bit); }, u"the bit is outside the format");
    } else {
        // A misspelt Click name stops the load; the key would otherwise sit on the page and do
        // nothing.
        Fail(line, "no handler named '" + platform::ToUtf8(handlerName) + "'");
    }
}

void FloatPage::OnNavigatedTo(const platform::NavigationEventArgs&) {
    dataRequestedToken = ShareDisplayOf(*this, txtDisplay);
}

// The refusal goes back to the caller and is not raised as an event, unlike that of a key.
std::optional<platform::Message> FloatPage::Paste(std::u16string_view text) { return Show(calculator.Paste(text)); }

std::vector<platform::TextInput> FloatPage::TextInputs() const {
    // These tests look only at the form of the text. Whether history entry 9 exists, or an
    // expression evaluates, is decided in EnterText. The functions capture nothing, so the list
    // may outlive the page.
    return {
        {platform::String(numberPrefix), u"NUMBER", u"type NUMBER key by key (1.5e-3 is 1 . 5 exp neg 3)",
         [](std::u16string_view text) { return IsTypedNumber(text); }},
        {platform::String(pastePrefix), u"TEXT", u"as if TEXT were pasted (paste:0x1.8p3, paste:-1e-5)",
         [](std::u16string_view) { return true; }},
        {platform::String(recallPrefix), u"N", u"recall the N-th newest history entry",
         [](std::u16string_view text) { return IsDecimalNumber(text); }},
        {platform::String(expressionPrefix), u"TEXT", u"evaluate TEXT as an expression (expr:fma(0.1,10,-1))",
         [](std::u16string_view) { return true; }},
        {platform::String(bitsPrefix), u"HEX", u"set the whole pattern (bits:3F800000)",
         [](std::u16string_view) { return true; }},
        {platform::String(layoutPrefix), u"NmM", u"a format of N exponent and M fraction bits (e3m4)",
         [](std::u16string_view text) { return LayoutNamed(text).has_value(); }},
    };
}

std::optional<platform::Message> FloatPage::EnterText(std::u16string_view prefix, std::u16string_view text) {
    if (prefix == numberPrefix) {
        if (calculator.TypeNumber(text) == KeyOutcome::Refused) {
            // Redraws and stores even on a refusal, so that the page agrees with the calculator if
            // some keys of the number were taken before one was refused.
            Changed();
            return platform::Message(platform::String(doesNotApply));
        }
        Changed();
        return std::nullopt;
    }
    if (prefix == pastePrefix) return Paste(text);
    if (prefix == recallPrefix) {
        const auto number = EntryNumber(text);
        // The bound is tested before the number is narrowed to size_t, and Recall runs only if it
        // holds: with three entries, 3 goes on and 4 is refused at once.
        if (!number || *number > calculator.History().size() ||
            calculator.Recall(static_cast<std::size_t>(*number)) == KeyOutcome::Refused)
            return platform::Message(platform::String(noSuchEntry));
        Changed();
        return std::nullopt;
    }
    if (prefix == expressionPrefix) return EnterExpression(text);
    if (prefix == bitsPrefix) return Show(calculator.SetBits(text));
    if (prefix == layoutPrefix) {
        // Parsed again here, so EnterText does not depend on the caller having run the test from
        // TextInputs.
        const auto format = LayoutNamed(text);
        if (!format) return platform::Message(u"no such format");
        Show(calculator.SetFormat(*format), doesNotApply);
        return std::nullopt;
    }
    return Page::EnterText(prefix, text);
}

std::optional<platform::Message> FloatPage::EnterExpression(std::u16string_view text) {
    // An engaged result is the error. The typed text then stays in the box with the fault marked
    // at its column, ready to be corrected; only a success empties the box.
    if (const auto error = calculator.Expression(text)) {
        platform::Message message = ExpressionErrorWords(*error);
        // Must come before the next statement, which moves the message away to add the column to
        // it.
        txtEntry->Error(message, error->column);
        platform::Message reason = AtColumn(std::move(message), error->column);
        RaiseInputRefused(reason);
        return reason;
    }
    txtEntry->ClearError();
    txtEntry->Text({});
    Changed();
    return std::nullopt;
}

void FloatPage::ChooseLayout(int64_t exponentBits, int64_t fractionBits) {
    // RenderFormat writes the two boxes one after the other. Going from e5m10 to e8m23, the first
    // write would otherwise arrive here as 8 and 10 and convert the value to e8m10 on the way.
    if (showingFormat) return;
    std::string token = "e";
    token += std::to_string(exponentBits);
    token += 'm';
    token += std::to_string(fractionBits);
    const auto format = core::ParseFloatFormat(token);
    // Widths that make no format are ignored without a message, and the calculation keeps its
    // format.
    if (!format) return;
    Show(calculator.SetFormat(*format), doesNotApply);
}

// All texts come from one reading of format and pattern, not from the text blocks, so the combined
// entry cannot mix two values.
std::vector<platform::CopyFormat> FloatPage::CopyFormats() const {
    const FloatFormat format = calculator.Format();
    const uint64_t value = calculator.Value();
    const platform::String exact = platform::FromUtf8(core::ExactText(format, value));
    const platform::String hexFloat = platform::FromUtf8(core::HexFloatText(format, value));
    const platform::String bits = platform::FromUtf8(core::BitsText(format, value));
    const auto label = [](const char* words) { return platform::FromUtf8(words); };
    return {
        {u"e", label(platform::TrNoop("Exact value")), exact, 0},
        {u"x", label(platform::TrNoop("Hex float (0x…p…)")), hexFloat, 0},
        {u"b", label(platform::TrNoop("Bits (hex)")), bits, 16},
        // TRANSLATORS: the exact value, the hex float and the bits, one a line
        {u"a", label(platform::TrNoop("All three")), exact + u"\n" + hexFloat + u"\n" + bits, 0},
    };
}

unsigned FloatPage::ValueRadix(const platform::FrameworkElement& element) const {
    // Compares addresses, so only the bits element itself answers 16, the radix its copy format
    // carries too.
    return &element == txtBits.get() ? 16 : Page::ValueRadix(element);
}

void FloatPage::ClearHistory() {
    // With nothing to clear, neither the screen nor the saved state is touched.
    if (calculator.History().empty()) return;
    calculator.ClearHistory();
    // What was saved of the history is no longer it.
    savedRecords = ~uint64_t{0};
    // StoreState writes the history only when the recorded count differs from savedRecords.
    // Clearing need not change that count, so the all-ones value set above forces the empty list
    // to be written, after which StoreState puts the real count back.
    Changed();
}

// For keys, list rows and layouts. NoEffect neither redraws nor announces anything, so it must not
// be returned for a call that changed something.
void FloatPage::Show(KeyOutcome outcome, std::u16string_view refusal) {
    switch (outcome) {
    case KeyOutcome::Refused: RaiseInputRefused(platform::Message(platform::String(refusal))); return;
    case KeyOutcome::NoEffect: return;
    case KeyOutcome::Acted: Changed(); return;
    }
}

std::optional<platform::Message> FloatPage::Show(std::optional<platform::Message> refusal) {
    // An empty optional means success. A refusal is passed on untouched, with no redraw.
    if (!refusal) Changed();
    return refusal;
}

// To be called after every change to the calculation, or the screen and the saved state fall
// behind. It is cheap enough for each key: the renderers skip a pattern, layout or bit already
// shown, and the history is saved whole only when it changed.
void FloatPage::Changed() {
    Render();
    // Does nothing until KeepStateIn has supplied a section.
    StoreState();
}

}  // namespace bexaro

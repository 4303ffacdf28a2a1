#pragma once
// The programmer page: built from ProgrammerPage.xaml, it wires every key by
// its Click group and its automation id, hands each key to the calculation and
// shows the outcome in the display, the expression line, the four bases, the
// mode keys, the flags, the bit grid and the history. It answers share
// requests with the display text, as the basic page does.

#include "page/ProgrammerCalculator.h"
#include "platform/ApplicationDataContainer.h"
#include "platform/Button.h"
#include "platform/ListView.h"
#include "platform/Page.h"
#include "platform/TextBlock.h"
#include "platform/TextBox.h"
#include "platform/ToggleButton.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace bexaro {

class ProgrammerPage : public platform::Page, public platform::IComponentConnector {
public:
    ProgrammerPage();

    static std::u16string_view StaticTypeName() { return u"Bexaro.ProgrammerPage"; }
    std::u16string_view TypeName() const override { return StaticTypeName(); }

    void InitializeComponent();
    void Connect(int32_t connectionId, const std::shared_ptr<platform::Object>& target) override;
    void OnNavigatedTo(const platform::NavigationEventArgs& args) override;
    bool TakesPastedText() const override { return true; }
    std::optional<platform::Message> Paste(std::u16string_view text) override;
    std::vector<platform::TextInput> TextInputs() const override;
    std::optional<platform::Message> EnterText(std::u16string_view prefix, std::u16string_view text) override;
    bool Describe(platform::StateWriter& writer) const override;
    std::vector<platform::CopyFormat> CopyFormats() const override;
    void KeepStateIn(std::shared_ptr<platform::ApplicationDataContainer> section) override;
    bool HasHistory() const override { return !calculator.History().empty(); }
    void ClearHistory() override;

    // The calculation behind the page, for reading only.
    const ProgrammerCalculator& Calculator() const { return calculator; }

private:
    // The keys wired so far, by connection id, until the handler names are known.
    std::vector<std::shared_ptr<platform::Object>> connectedTargets;

    void Wire(const std::shared_ptr<platform::Button>& key, std::u16string_view handlerName, int line);
    template <class T>
    void Bind(std::shared_ptr<T>& field, std::u16string_view name);
    // Shows a key's outcome: a refusal is announced, anything else redrawn.
    void Show(KeyOutcome outcome, std::u16string_view refusal);
    // After the calculation changed: redraws it and keeps it.
    void Changed();
    // A new word size, with a note when it changed the value on display.
    void ChangeWordSize(core::WordSize size, std::u16string_view refusal);
    // Recalls the n-th newest entry, with a note when the current word cut
    // its result; Refused when there is no such entry.
    KeyOutcome RecallEntry(uint64_t n);
    // Tells the user the value is now narrower than it was: "Value narrowed to 8 bits".
    void NoteNarrowed(const char* sentence, core::WordSize word);
    void Render();
    void RenderBits();
    void RenderHistory();
    // Evaluates typed text: the reason when it is refused, with its column.
    std::optional<platform::Message> EnterExpression(std::u16string_view text);
    // What survives a restart, in the page's section of the saved state
    // (ProgrammerPageState.cpp).
    void RestoreState();
    void StoreState();

    ProgrammerCalculator calculator;

    std::shared_ptr<platform::TextBlock> txtDisplay, txtExpression;
    std::shared_ptr<platform::ListView> lstHistory;
    std::shared_ptr<platform::TextBox> txtEntry;
    std::shared_ptr<platform::NumberBox> numWordSize;
    std::shared_ptr<platform::ToggleButton> flgCarry, flgOverflow, btnSigned, btnUnsigned;
    std::array<std::shared_ptr<platform::ToggleButton>, 4> radixKeys;     // by Radix
    std::array<std::shared_ptr<platform::ToggleButton>, 4> wordSizeKeys;  // 8, 16, 32, 64
    std::array<std::shared_ptr<platform::ToggleButton>, 64> bitKeys;
    std::array<std::shared_ptr<platform::Button>, 16> digitKeys;

    // What the bit grid shows, so that a key touches only the bits that change.
    uint64_t shownBits = 0;
    unsigned shownWordBits = 64;
    uint64_t shownRecords = 0;

    // Where the state is kept, none in a scripted run; and what of the history
    // was kept last, since writing it whole is the dear part.
    std::shared_ptr<platform::ApplicationDataContainer> stateSection;
    uint64_t savedRecords = 0;

    platform::EventToken dataRequestedToken = 0;
};

}  // namespace bexaro

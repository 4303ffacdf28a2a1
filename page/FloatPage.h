#pragma once
// The float page: built from FloatPage.xaml, it wires every key by its Click
// group and its automation id, hands each key to the calculation and shows the
// outcome: the display, the expression line, the exact value, the hex float,
// the bits and the fields, the format and rounding keys, the five flags, the
// bit grid with its fields told apart, and the history. It answers share
// requests with the display text, as the other pages do.

#include "page/FloatCalculator.h"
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
#include <optional>
#include <utility>
#include <vector>

namespace bexaro {

class FloatPage : public platform::Page, public platform::IComponentConnector {
public:
    FloatPage();

    static std::u16string_view StaticTypeName() { return u"Bexaro.FloatPage"; }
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
    unsigned ValueRadix(const platform::FrameworkElement& element) const override;
    void KeepStateIn(std::shared_ptr<platform::ApplicationDataContainer> section) override;
    bool HasHistory() const override { return !calculator.History().empty(); }
    void ClearHistory() override;

    // The calculation behind the page, for reading only.
    const FloatCalculator& Calculator() const { return calculator; }

private:
    // The keys wired so far, by connection id, until the handler names are known.
    std::vector<std::shared_ptr<platform::Object>> connectedTargets;

    void Wire(const std::shared_ptr<platform::Button>& key, std::u16string_view handlerName, int line);
    template <class T>
    void Bind(std::shared_ptr<T>& field, std::u16string_view name);
    // Shows a key's outcome: a refusal is announced, anything else redrawn.
    void Show(KeyOutcome outcome, std::u16string_view refusal);
    // Shows the outcome of a text input: its refusal, or the new state.
    std::optional<platform::Message> Show(std::optional<platform::Message> refusal);
    // After the calculation changed: redraws it and keeps it.
    void Changed();
    // A custom layout from the exponent and fraction boxes.
    void ChooseLayout(int64_t exponentBits, int64_t fractionBits);
    void Render();
    // The rows that follow from the pattern alone: the exact value, the hex float, the bits and the
    // fields.
    void RenderValue(core::FloatFormat format, uint64_t value);
    void RenderFormat();
    void RenderBits();
    void RenderHistory();
    // Evaluates typed text: the reason when it is refused, with its column.
    std::optional<platform::Message> EnterExpression(std::u16string_view text);
    // What survives a restart, in the page's section of the saved state
    // (FloatPageState.cpp).
    void RestoreState();
    void StoreState();

    FloatCalculator calculator;

    std::shared_ptr<platform::TextBlock> txtDisplay, txtExpression, txtExact, txtHexFloat, txtBits;
    std::shared_ptr<platform::TextBlock> txtSign, txtExponent, txtUnbiased, txtFraction, txtClass;
    std::shared_ptr<platform::ListView> lstHistory;
    std::shared_ptr<platform::TextBox> txtEntry;
    std::shared_ptr<platform::NumberBox> numExponentBits, numFractionBits;
    std::array<std::shared_ptr<platform::ToggleButton>, 5>
        flagKeys;  // invalid, divbyzero, overflow, underflow, inexact
    std::array<std::shared_ptr<platform::ToggleButton>, 6> formatKeys;    // f16 bf16 f32 f64 e5m2 e4m3
    std::array<std::shared_ptr<platform::ToggleButton>, 5> roundingKeys;  // by RoundingMode
    std::array<std::shared_ptr<platform::ToggleButton>, 64> bitKeys;
    std::array<std::shared_ptr<platform::Button>, 10> digitKeys;

    // What the bit grid shows, so that a key touches only the bits that change.
    uint64_t shownBits = 0;
    std::optional<core::FloatFormat> shownFormat;
    // The pattern the value's rows show, so that a key that leaves it alone rewrites none of them.
    std::optional<std::pair<core::FloatFormat, uint64_t>> shownValue;
    // True while the page writes the format into its boxes: a box that hears
    // its own new value must not choose a layout of one width and the other's
    // old one, converting the value through it on the way.
    bool showingFormat = false;
    uint64_t shownRecords = 0;

    // Where the state is kept, none in a scripted run; and what of the history
    // was kept last, since writing it whole is the dear part.
    std::shared_ptr<platform::ApplicationDataContainer> stateSection;
    uint64_t savedRecords = 0;

    platform::EventToken dataRequestedToken = 0;
};

}  // namespace bexaro

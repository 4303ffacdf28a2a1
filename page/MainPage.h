#pragma once
// The calculator page: built from MainPage.xaml, it binds its named elements,
// wires the keys to its handlers, keeps the calculation state and answers share
// requests with the display text. The display is the only store of the number
// being typed: handlers read it back in the current base and write results to it.

#include "core/NumberBase.h"
#include "page/Operation.h"
#include "platform/Button.h"
#include "platform/Page.h"
#include "platform/Share.h"
#include "platform/TextBlock.h"

#include <array>
#include <cstdint>
#include <memory>

namespace bexaro {

class MainPage : public platform::Page, public platform::IComponentConnector {
public:
    using ClickHandler = void (MainPage::*)(const std::shared_ptr<platform::Object>& sender,
                                            const platform::RoutedEventArgs& args);

    // One click connection of the markup: its id, the handler name the markup
    // gives, and the member that Connect wires.
    struct Connection {
        int32_t id;
        std::u16string_view handlerName;
        ClickHandler handler;
    };
    static const std::array<Connection, 25> Connections;

    MainPage();

    static std::u16string_view StaticTypeName() { return u"Bexaro.MainPage"; }
    std::u16string_view TypeName() const override { return StaticTypeName(); }

    void InitializeComponent();
    void Connect(int32_t connectionId, const std::shared_ptr<platform::Object>& target) override;
    void OnNavigatedTo(const platform::NavigationEventArgs& args) override;
    // The display's numbers are in the current base (MainPageRadix.cpp).
    unsigned ValueRadix(const platform::FrameworkElement& element) const override;

private:
    void DigitButton_Click(const std::shared_ptr<platform::Object>& sender, const platform::RoutedEventArgs& args);
    void OperatorButton_Click(const std::shared_ptr<platform::Object>& sender, const platform::RoutedEventArgs& args);
    void ClearButton_Click(const std::shared_ptr<platform::Object>& sender, const platform::RoutedEventArgs& args);
    void EqualsButton_Click(const std::shared_ptr<platform::Object>& sender, const platform::RoutedEventArgs& args);
    void BaseButton_Click(const std::shared_ptr<platform::Object>& sender, const platform::RoutedEventArgs& args);
    void OnDataRequested(const std::shared_ptr<platform::DataTransferManager>& sender,
                         const platform::DataRequestedEventArgs& args);

    void ResetCalculator();
    void EnableDecimalDigits(bool enabled);
    void EnableHexDigits(bool enabled);
    void SetBinaryKeys();
    platform::String FormatNumber(int32_t value) const;
    int32_t ParseNumber(std::u16string_view text) const;

    template <class T>
    void Bind(std::shared_ptr<T>& field, std::u16string_view name);

    bool markupLoaded = false;

    std::shared_ptr<platform::Button> btnHexA, btnHexB, btnHexC, btnHexD, btnHexE, btnHexF;
    std::shared_ptr<platform::Button> btnOne, btnTwo, btnThree, btnPlus, btnDecimal;
    std::shared_ptr<platform::Button> btnFour, btnFive, btnSix, btnMinus, btnHex;
    std::shared_ptr<platform::Button> btnSeven, btnEight, btnNine, btnTimes, btnBinary;
    std::shared_ptr<platform::Button> btnClear, btnZero, btnEquals, btnDivide;
    std::shared_ptr<platform::TextBlock> txtBase, txtOutput;

    int32_t firstOperand = 0;
    Operation pendingOperator = Operation::None;
    core::NumberBase currentBase = core::NumberBase::Decimal;
    bool startNewEntry = true;

    platform::EventToken dataRequestedToken = 0;
};

}  // namespace bexaro

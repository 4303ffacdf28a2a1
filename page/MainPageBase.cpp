// The base keys: converting the display into the chosen base and enabling
// exactly the digit keys that are valid in it.

#include "page/MainPage.h"

namespace bexaro {

void MainPage::BaseButton_Click(const std::shared_ptr<platform::Object>& sender, const platform::RoutedEventArgs&) {
    int32_t value = 0;
    if (const platform::String& display = txtOutput->Text(); !display.empty()) value = ParseNumber(display);

    if (sender == btnDecimal) {
        EnableDecimalDigits(true);
        EnableHexDigits(false);
        currentBase = core::NumberBase::Decimal;
        txtBase->Text(u"dec");
    } else if (sender == btnHex) {
        EnableDecimalDigits(true);
        EnableHexDigits(true);
        currentBase = core::NumberBase::Hexadecimal;
        txtBase->Text(u"hex");
    } else if (sender == btnBinary) {
        SetBinaryKeys();
        currentBase = core::NumberBase::Binary;
        txtBase->Text(u"bin");
    }
    // The display says which radix its digits are in, whatever the label's words.
    txtOutput->DigitRadix(core::RadixValue(currentBase));

    txtOutput->Text(FormatNumber(value));
    startNewEntry = true;
}

void MainPage::EnableDecimalDigits(bool enabled) {
    for (const auto* key :
         {&btnZero, &btnOne, &btnTwo, &btnThree, &btnFour, &btnFive, &btnSix, &btnSeven, &btnEight, &btnNine}) {
        (*key)->IsEnabled(enabled);
    }
}

void MainPage::EnableHexDigits(bool enabled) {
    for (const auto* key : {&btnHexA, &btnHexB, &btnHexC, &btnHexD, &btnHexE, &btnHexF}) (*key)->IsEnabled(enabled);
}

void MainPage::SetBinaryKeys() {
    EnableHexDigits(false);
    EnableDecimalDigits(false);
    btnZero->IsEnabled(true);
    btnOne->IsEnabled(true);
}

}  // namespace bexaro

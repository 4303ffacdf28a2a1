// The calculator's keys: digits, operators, clear and equals, and the reset
// that puts the calculation back to its start.

#include "page/MainPage.h"

#include "core/Arithmetic.h"
#include "core/Radix.h"

namespace bexaro {

// After a result of 9, the key 4 shows "4" and not "94", because startNewEntry empties the display
// first. The key's own label is what gets appended.
void MainPage::DigitButton_Click(const std::shared_ptr<platform::Object>& sender, const platform::RoutedEventArgs&) {
    if (startNewEntry) {
        txtOutput->Text(platform::String{});
        startNewEntry = false;
    }
    // Appending in place keeps a key cheap however long the display grows.
    txtOutput->AppendText(platform::As<platform::Button>(sender)->Content());
}

void MainPage::OperatorButton_Click(const std::shared_ptr<platform::Object>& sender, const platform::RoutedEventArgs&) {
    // Read before the display is emptied below, since the display is the only place the typed
    // number exists.
    firstOperand = ParseNumber(txtOutput->Text());
    if (sender == btnPlus) {
        pendingOperator = Operation::Add;
    } else if (sender == btnMinus) {
        pendingOperator = Operation::Subtract;
    } else if (sender == btnTimes) {
        pendingOperator = Operation::Multiply;
    } else if (sender == btnDivide) {
        pendingOperator = Operation::Divide;
    }
    // startNewEntry can stay as it is: with an empty display, the next digit begins a new number
    // either way.
    txtOutput->Text(platform::String{});
}

// The pending operator, the first operand and the base survive, so 8 + 5, clear, 2, equals gives
// 10.
void MainPage::ClearButton_Click(const std::shared_ptr<platform::Object>&, const platform::RoutedEventArgs&) {
    txtOutput->Text(platform::String{});
}

void MainPage::EqualsButton_Click(const std::shared_ptr<platform::Object>&, const platform::RoutedEventArgs&) {
    if (pendingOperator == Operation::None) return;
    const platform::String& display = txtOutput->Text();
    if (display.empty()) return;
    // Display refers to the text block's own text, so it is parsed before anything new is written
    // there.
    const int32_t secondOperand = ParseNumber(display);
    int32_t result = 0;
    switch (pendingOperator) {
    case Operation::Add: result = core::WrappingAdd(firstOperand, secondOperand); break;
    case Operation::Subtract: result = core::WrappingSubtract(firstOperand, secondOperand); break;
    case Operation::Multiply: result = core::WrappingMultiply(firstOperand, secondOperand); break;
    case Operation::Divide:
        if (secondOperand == 0) {
            txtOutput->Text(u"Divide by zero");
            // The reset leaves the display text alone, so the notice stays until the next digit
            // replaces it. It also returns the page to decimal.
            ResetCalculator();
            return;
        }
        result = core::TruncatingDivide(firstOperand, secondOperand);
        break;
    case Operation::None: return;
    }
    // The operator and first operand are kept: after 7 + 2 shows 9, another equals works out 7 + 9
    // and shows 16.
    txtOutput->Text(FormatNumber(result));
    startNewEntry = true;
}

// The base is set before DigitRadix reads it, so label, radix and enabled keys agree.
void MainPage::ResetCalculator() {
    pendingOperator = Operation::None;
    currentBase = core::NumberBase::Decimal;
    txtBase->Text(u"dec");
    txtOutput->DigitRadix(core::RadixValue(currentBase));
    firstOperand = 0;
    startNewEntry = true;
    EnableDecimalDigits(true);
    EnableHexDigits(false);
}

platform::String MainPage::FormatNumber(int32_t value) const { return core::Format(value, currentBase); }

int32_t MainPage::ParseNumber(std::u16string_view text) const { return core::Parse(text, currentBase); }

}  // namespace bexaro

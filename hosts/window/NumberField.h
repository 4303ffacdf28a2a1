#pragma once
// A NumberBox as a spin box: its limits and value come from the box, and a
// value the user sets goes to the owner, who hands it to the page. Enter takes
// the typed value and gives the keyboard back to the window, and Escape gives
// it back as it was, so neither reaches the page's keys. A whole number outside
// the limits goes to the owner too, to be refused out loud, and stays in the
// box to be put right.

#include "platform/TextBox.h"

#include <QSpinBox>

#include <functional>
#include <memory>

namespace bexaro::hosts::window {

class NumberField : public QSpinBox {
public:
    using ValueHandler = std::function<void(const std::shared_ptr<platform::NumberBox>&, int64_t value)>;

    NumberField(const std::shared_ptr<platform::NumberBox>& box, ValueHandler setValue);

    // Shows the box's value without handing it back.
    void ShowValue();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    QValidator::State validate(QString& input, int& position) const override;

private:
    std::weak_ptr<platform::NumberBox> box_;
    ValueHandler setValue_;
};

}  // namespace bexaro::hosts::window

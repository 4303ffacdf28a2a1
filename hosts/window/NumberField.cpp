#include "hosts/window/NumberField.h"

#include <QKeyEvent>
#include <QSignalBlocker>

#include <algorithm>
#include <limits>
#include <optional>

namespace bexaro::hosts::window {

using namespace platform;
namespace {

// A whole number, in or out of any range: "65", "-3"; not "", "-" or "6x".
std::optional<int64_t> WholeNumber(const QString& text) {
    bool number = false;
    const qlonglong value = text.trimmed().toLongLong(&number);
    if (!number) return std::nullopt;
    return static_cast<int64_t>(value);
}

int ToInt(int64_t value) {
    return static_cast<int>(
        std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

NumberField::NumberField(const std::shared_ptr<NumberBox>& box, ValueHandler setValue)
    : box_(box), setValue_(std::move(setValue)) {
    setRange(ToInt(box->Minimum()), ToInt(box->Maximum()));
    // A value typed digit by digit is set once, on Enter or when the focus
    // leaves: "12" must not pass through a 1-bit word.
    setKeyboardTracking(false);
    ShowValue();
    connect(this, &QSpinBox::valueChanged, this, [this](int value) {
        const auto current = box_.lock();
        if (current && setValue_ && value != current->Value()) setValue_(current, value);
        // The page may keep another value than the one asked for.
        ShowValue();
    });
}

void NumberField::ShowValue() {
    const auto box = box_.lock();
    if (!box) return;
    const QSignalBlocker quiet(this);
    setValue(ToInt(box->Value()));
}

void NumberField::keyPressEvent(QKeyEvent* event) {
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    switch (plain ? event->key() : 0) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        const auto box = box_.lock();
        const std::optional<int64_t> typed = WholeNumber(cleanText());
        if (box && typed && (*typed < box->Minimum() || *typed > box->Maximum())) {
            if (setValue_) setValue_(box, *typed);
            selectAll();
            event->accept();
            return;
        }
        QSpinBox::keyPressEvent(event);
        event->accept();
        // The value is set: the keys are the page's again.
        if (QWidget* top = window()) top->setFocus(Qt::ShortcutFocusReason);
        return;
    }
    case Qt::Key_Escape:
        ShowValue();
        if (QWidget* top = window()) top->setFocus(Qt::ShortcutFocusReason);
        event->accept();
        return;
    default: QSpinBox::keyPressEvent(event); return;
    }
}

QValidator::State NumberField::validate(QString& input, int& position) const {
    const QValidator::State state = QSpinBox::validate(input, position);
    // The spin box drops a keystroke that leaves its range, which reads "65"
    // as 6; a whole number is let through for Enter to refuse.
    if (state == QValidator::Invalid && WholeNumber(input)) return QValidator::Intermediate;
    return state;
}

}  // namespace bexaro::hosts::window

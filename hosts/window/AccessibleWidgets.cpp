// The display's, the indicators' and the keys' accessible interfaces, and the factory
// that hands them to Qt. Qt asks the factory with the name of each class in a
// widget's line, most derived first; ours carry no meta-object of their own,
// so the factory tells them apart by their C++ type.

#include "hosts/window/AccessibleWidgets.h"

#include "hosts/window/IndicatorLabel.h"
#include "hosts/window/KeyButton.h"
#include "hosts/window/NoteLabel.h"
#include "hosts/window/TextBlockLabel.h"

#include <QAccessibleWidget>

#include <algorithm>

namespace bexaro::hosts::window {

using namespace platform;
namespace {

// A label's name is its accessible name, else the caption it shows, as Qt's own labels do.
QString LabelName(const QLabel& label) {
    return label.accessibleName().isEmpty() ? label.text() : label.accessibleName();
}

// Characters start to end of text, as the text interface asks for them: an end
// past the text or below 0 means the text's end.
QString TextPart(const QString& text, int start, int end) {
    if (end < 0 || end > text.size()) end = static_cast<int>(text.size());
    start = std::clamp(start, 0, end);
    return text.mid(start, end - start);
}

// Text that can be read but not selected, and has no caret.
class ReadOnlyText : public QAccessibleTextInterface {
public:
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }
};

// The display: read-only text whose every character can be read, though only
// its end shows.
// A label as a screen reader reads it: static text, read-only, whose
// characters it can ask for.
class AccessibleStaticText : public QAccessibleWidget, public ReadOnlyText {
public:
    explicit AccessibleStaticText(QWidget* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        return state;
    }
};

class AccessibleDisplay : public AccessibleStaticText {
public:
    explicit AccessibleDisplay(TextBlockLabel* label) : AccessibleStaticText(label) {}

    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Name ? LabelName(Label()) : QAccessibleWidget::text(kind);
    }

    QString text(int start, int end) const override { return Label().TextPart(start, end); }
    int characterCount() const override { return static_cast<int>(Label().TextLength()); }

private:
    const TextBlockLabel& Label() const { return *static_cast<const TextBlockLabel*>(widget()); }
};

// An indicator: a check box that only shows, so a screen reader says "checked"
// or "not checked" as it would for any other state.
class AccessibleIndicator : public QAccessibleWidget {
public:
    explicit AccessibleIndicator(IndicatorLabel* label) : QAccessibleWidget(label, QAccessible::CheckBox) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = Indicator().IsLit();
        state.readOnly = true;
        return state;
    }

    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Name ? LabelName(Indicator()) : QAccessibleWidget::text(kind);
    }

private:
    const IndicatorLabel& Indicator() const { return *static_cast<const IndicatorLabel*>(widget()); }
};

// A key. Qt's own button interface toggles a checkable button without a
// click, so the page would never hear of it; here every action is a click, and
// the page says whether the key is checked. The name falls back on the whole
// caption, not on what fits. The caption is also the key's text, for the keys
// whose caption is a value: a radix row's number, a bit's 0 or 1.
class AccessibleKey : public QAccessibleWidget, public ReadOnlyText {
public:
    explicit AccessibleKey(KeyButton* key) : QAccessibleWidget(key, QAccessible::Button) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::Role role() const override {
        return Key().isCheckable() ? QAccessible::CheckBox : QAccessible::Button;
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = Key().isCheckable();
        state.checked = Key().isChecked();
        state.pressed = Key().isDown();
        return state;
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name && Key().accessibleName().isEmpty()) return Key().Spoken();
        return QAccessibleWidget::text(kind);
    }

    QStringList actionNames() const override {
        QStringList names{pressAction()};
        if (Key().isCheckable()) names << toggleAction();
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& name) override {
        if (name != pressAction() && name != toggleAction()) return QAccessibleWidget::doAction(name);
        auto* key = static_cast<KeyButton*>(widget());
        if (key->isEnabled()) key->click();
    }

    QString text(int start, int end) const override { return TextPart(Key().Spoken(), start, end); }
    int characterCount() const override { return static_cast<int>(Key().Spoken().size()); }

private:
    const KeyButton& Key() const { return *static_cast<const KeyButton*>(widget()); }
};

// A field's note: read-only text whose changes a screen reader hears, as it
// hears the display's. Its name is its field's, so a listener knows which
// field the note is about.
class AccessibleNote : public AccessibleStaticText {
public:
    explicit AccessibleNote(NoteLabel* label) : AccessibleStaticText(label) {}

    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Name ? LabelName(Note()) : QAccessibleWidget::text(kind);
    }

    QString text(int start, int end) const override { return TextPart(Note().text(), start, end); }
    int characterCount() const override { return static_cast<int>(Note().text().size()); }

private:
    const NoteLabel& Note() const { return *static_cast<const NoteLabel*>(widget()); }
};

QAccessibleInterface* HostWidgetInterface(const QString&, QObject* object) {
    if (auto* key = dynamic_cast<KeyButton*>(object)) return new AccessibleKey(key);
    if (auto* display = dynamic_cast<TextBlockLabel*>(object)) return new AccessibleDisplay(display);
    if (auto* indicator = dynamic_cast<IndicatorLabel*>(object)) return new AccessibleIndicator(indicator);
    if (auto* note = dynamic_cast<NoteLabel*>(object)) return new AccessibleNote(note);
    return nullptr;
}

}  // namespace

void InstallAccessibleWidgets() {
    static const bool installed = [] {
        QAccessible::installFactory(HostWidgetInterface);
        return true;
    }();
    (void)installed;
}

}  // namespace bexaro::hosts::window

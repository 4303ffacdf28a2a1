#pragma once
// A key with an on/off state that the page sets: the chosen one of a group of
// modes, a bit that is set, a flag that is raised. Pressing it does not change
// the state by itself; the page decides, so that what is shown is always what
// the page holds.

#include "platform/Button.h"

namespace bexaro::platform {

class ToggleButton : public Button {
public:
    static std::u16string_view StaticTypeName() { return u"ToggleButton"; }
    std::u16string_view TypeName() const override { return StaticTypeName(); }

    bool IsChecked() const { return isChecked_; }
    void IsChecked(bool checked) {
        if (checked == isChecked_) return;
        isChecked_ = checked;
        NotifyPropertyChanged(Property::IsChecked);
    }

private:
    bool isChecked_ = false;
};

}  // namespace bexaro::platform

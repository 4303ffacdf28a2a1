#pragma once
// A public runtime class of the application with no members of its own; the
// type exists for lookup by name, and its activation is not implemented.

#include "platform/Object.h"

namespace bexaro {

class Calculator : public platform::Object {
public:
    static std::u16string_view StaticTypeName() { return u"Bexaro.Calculator"; }
    std::u16string_view TypeName() const override { return StaticTypeName(); }
};

}  // namespace bexaro

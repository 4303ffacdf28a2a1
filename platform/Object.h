#pragma once
// Objects with identity: every platform object is held by counted references
// (std::shared_ptr), and two references name the same object when their pointers
// are equal. As<T> is the platform's checked conversion between object types.

#include "platform/Exceptions.h"

#include <memory>
#include <string_view>

namespace bexaro::platform {

class Object : public std::enable_shared_from_this<Object> {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    // The runtime class name, as markup and type lookup know it.
    virtual std::u16string_view TypeName() const { return u"Object"; }
};

// Converts a reference to another type of the same object; an object of another
// type is an invalid-cast failure, an empty reference stays empty.
template <class T, class U>
std::shared_ptr<T> As(const std::shared_ptr<U>& object) {
    if (!object) return nullptr;
    auto converted = std::dynamic_pointer_cast<T>(object);
    if (!converted) throw InvalidCastException(object->TypeName(), T::StaticTypeName());
    return converted;
}

// The same conversion, giving an empty reference instead of failing.
template <class T, class U>
std::shared_ptr<T> TryAs(const std::shared_ptr<U>& object) {
    return std::dynamic_pointer_cast<T>(object);
}

}  // namespace bexaro::platform

// The symbols of the binary operations, from their one table; the operations themselves are
// constexpr in the header.
#include "core/WordOperations.h"

#include "core/Operators.h"

namespace bexaro::core {

std::u16string_view Symbol(BinaryOperation operation) noexcept {
    const auto index = static_cast<std::size_t>(operation);
    // Only a value cast in from outside the enum falls outside the table.
    return index <= static_cast<std::size_t>(BinaryOperation::RotateRight) ? kOperators[index].symbol : u"?";
}

}  // namespace bexaro::core

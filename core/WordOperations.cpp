// The symbols of the binary operations; the operations themselves are constexpr in the header.
#include "core/WordOperations.h"

namespace bexaro::core {

std::u16string_view Symbol(BinaryOperation operation) noexcept {
    switch (operation) {
    case BinaryOperation::Add: return u"+";
    case BinaryOperation::Subtract: return u"\u2212";
    case BinaryOperation::Multiply: return u"\u00D7";
    case BinaryOperation::Divide: return u"\u00F7";
    case BinaryOperation::Modulo: return u"MOD";
    case BinaryOperation::And: return u"AND";
    case BinaryOperation::Or: return u"OR";
    case BinaryOperation::Xor: return u"XOR";
    case BinaryOperation::Nand: return u"NAND";
    case BinaryOperation::Nor: return u"NOR";
    case BinaryOperation::ShiftLeft: return u"SHL";
    case BinaryOperation::ShiftRight: return u"SHR";
    case BinaryOperation::ShiftArithmeticRight: return u"SAR";
    case BinaryOperation::RotateLeft: return u"ROL";
    case BinaryOperation::RotateRight: return u"ROR";
    }
    // Only a value cast in from outside the enum gets here.
    return u"?";
}

}  // namespace bexaro::core

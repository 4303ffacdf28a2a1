#include "platform/Translation.h"

namespace bexaro::platform {

const char* Tr(const char* text) noexcept { return text; }

}  // namespace bexaro::platform

#pragma once
// What a key came to on a page's calculation: it changed something, it was
// refused (a digit that does not fit, a recall out of range), or it had
// nothing to act on.

namespace bexaro {

enum class KeyOutcome { Acted, Refused, NoEffect };

}  // namespace bexaro

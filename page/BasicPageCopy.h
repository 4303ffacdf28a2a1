#pragma once
// What the basic page offers to copy. Its code reads and writes only its
// display, so the page type is composed with this where it is registered: the
// number on display, read in the base its label names, as the 32-bit signed
// word it is.

#include "platform/Page.h"

#include <vector>

namespace bexaro {

// The value on display in every base (page/CopyFormats.h); none while the
// display shows no number ("Divide by zero").
std::vector<platform::CopyFormat> BasicPageCopyFormats(const platform::Page& page);

}  // namespace bexaro

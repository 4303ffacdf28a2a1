#pragma once
// The float page's typed expressions, published to the platform for front ends
// that evaluate without a page on screen: the same evaluator, results and flags
// as the page's expression line, on a fresh page in the format and rounding mode
// asked for, with no page built.

namespace bexaro {

// Makes the float page's evaluator the one platform::OpenExpressionSession opens
// for settings with a float format.
void PublishFloatExpressions();

}  // namespace bexaro

#pragma once
// The programmer page's typed expressions, published to the platform for front
// ends that evaluate without a page on screen: the same evaluator, results and
// flags as the page's expression line, on a fresh page state, with no page built.

namespace bexaro {

// Makes the programmer page's evaluator the one platform::OpenExpressionSession opens.
void PublishProgrammerExpressions();

}  // namespace bexaro

#pragma once
// The programmer and float pages answer a share request alike: with their
// display's text, under the calculator's title. The basic page has its own
// answer (MainPageShare.cpp).

#include "platform/Event.h"
#include "platform/Page.h"
#include "platform/TextBlock.h"

#include <memory>

namespace bexaro {

// Answers the current view's share requests with the display's text for as
// long as the page lives; the token of the subscription.
platform::EventToken ShareDisplayOf(const platform::Page& page, const std::shared_ptr<platform::TextBlock>& display);

}  // namespace bexaro

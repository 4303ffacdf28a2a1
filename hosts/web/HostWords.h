#pragma once
// The browser frame's own words (its buttons, its notes, its help table), in
// the user's language, for the page's script: the catalogue is read here,
// where the platform's translation is, and the script never looks a text up.

#include "hosts/web/JsonWriter.h"

namespace bexaro::hosts::web {

// {"copy": "Copy", "paste": "Paste", ...}: each of the frame's words by the script's name for it.
void WriteHostWords(JsonWriter& json);

// A menu's label without its keyboard mnemonic: "&Copy" is "Copy", "コピー(&C)" is "コピー".
platform::String WithoutMnemonic(std::string_view label);

}  // namespace bexaro::hosts::web

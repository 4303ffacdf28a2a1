#pragma once
// The window in the language of the program's message catalogue: Qt's own
// words (the buttons of its dialogs, the entry field's menu) from Qt's
// translations, and the layout mirrored for a right-to-left language.

namespace bexaro::hosts::window {

// Once the application exists. Qt's number format stays the program's: numbers
// are never localised.
void SpeakTheCatalogueLanguage();

}  // namespace bexaro::hosts::window

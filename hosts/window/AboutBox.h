#pragma once
// Help → About: the program's name, version and licence, in a box of its own
// that goes when closed.

#include <QWidget>

namespace bexaro::hosts::window {

void ShowAboutBox(QWidget* parent);

}  // namespace bexaro::hosts::window

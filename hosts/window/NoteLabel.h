#pragma once
// A small line of text under a field, such as why its text was refused. It
// keeps its room while empty, so that showing a note never moves the keys, and
// a screen reader hears each new note as it hears the display.

#include <QLabel>

namespace bexaro::hosts::window {

class NoteLabel : public QLabel {
public:
    explicit NoteLabel(QWidget* parent = nullptr);

    // Shows the note, or nothing for an empty one.
    void Say(const QString& note);
};

}  // namespace bexaro::hosts::window

#pragma once
// A TextBox as a line edit: Enter hands the text to the owner to submit, Up
// and Down walk the texts submitted before, and Escape gives the keyboard back
// to the window, and tells the owner. A refused text stays, with the caret
// where it went wrong.
// Keys it has no use for (F-keys, menu shortcuts) go on to the window.

#include "platform/TextBox.h"

#include <QLineEdit>

#include <functional>
#include <memory>

namespace bexaro::hosts::window {

class EntryField : public QLineEdit {
public:
    using SubmitHandler = std::function<void(const std::shared_ptr<platform::TextBox>&, const QString& text)>;

    EntryField(const std::shared_ptr<platform::TextBox>& box, SubmitHandler submit);

    // Brings the field in step with the box: its text, and the caret on an error.
    void ShowText();
    void ShowError();

    // Puts the caret before the column'th character (1-based, in characters),
    // or at the end when the text is shorter.
    void MoveCaretToColumn(std::size_t column);

    // Called when Escape has given the keyboard back to the window.
    void OnEscape(std::function<void()> handler) { escaped_ = std::move(handler); }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Shows the submission at index, or the draft the walk started from at the end.
    void Recall(std::size_t index);

    std::weak_ptr<platform::TextBox> box_;
    SubmitHandler submit_;
    std::function<void()> escaped_;
    // Where the walk through earlier texts stands: the number of submissions
    // when it stands on the text being typed.
    std::size_t recalled_ = 0;
    bool walking_ = false;
    QString draft_;
};

}  // namespace bexaro::hosts::window

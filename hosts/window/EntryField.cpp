// The entry field's keys. Qt's line edit lets Enter and Escape go on to its
// window, where they would press the page's keys; here they are the field's.

#include "hosts/window/EntryField.h"

#include "hosts/window/QtText.h"

#include <QKeyEvent>

namespace bexaro::hosts::window {

using namespace platform;

EntryField::EntryField(const std::shared_ptr<TextBox>& box, SubmitHandler submit)
    : box_(box), submit_(std::move(submit)) {
    setPlaceholderText(WordsQString(box->PlaceholderWords()));
    // Typing starts a new walk through the earlier texts.
    connect(this, &QLineEdit::textEdited, this, [this] { walking_ = false; });
    ShowText();
}

void EntryField::ShowText() {
    const auto box = box_.lock();
    if (!box) return;
    const QString text = ToQString(box->Text());
    // The box echoes what the field submitted; setting it again would move the caret.
    if (text != this->text()) setText(text);
    if (text.isEmpty()) walking_ = false;
}

void EntryField::ShowError() {
    const auto box = box_.lock();
    if (box && !box->ErrorText().empty()) MoveCaretToColumn(box->ErrorColumn());
}

void EntryField::MoveCaretToColumn(std::size_t column) {
    const QString shown = text();
    qsizetype position = 0;
    // Columns count characters; a character outside the BMP is two QChars.
    for (std::size_t character = 1; character < column && position < shown.size(); ++character) {
        position += shown.at(position).isHighSurrogate() && position + 1 < shown.size() ? 2 : 1;
    }
    setCursorPosition(static_cast<int>(position));
}

void EntryField::Recall(std::size_t index) {
    const auto box = box_.lock();
    if (!box) return;
    const auto& submissions = box->Submissions();
    recalled_ = std::min(index, submissions.size());
    setText(recalled_ < submissions.size() ? ToQString(submissions[recalled_]) : draft_);
}

void EntryField::keyPressEvent(QKeyEvent* event) {
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    const auto box = box_.lock();
    if (!plain || !box) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        walking_ = false;
        if (submit_) submit_(box, text());
        event->accept();
        return;
    case Qt::Key_Escape:
        // The window takes the keyboard, and with it the page's keys.
        if (QWidget* top = window()) top->setFocus(Qt::ShortcutFocusReason);
        event->accept();
        if (escaped_) escaped_();
        return;
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const std::size_t count = box->Submissions().size();
        if (!walking_) {
            walking_ = true;
            draft_ = text();
            recalled_ = count;
        }
        if (event->key() == Qt::Key_Up) {
            if (recalled_ > 0) Recall(recalled_ - 1);
        } else if (recalled_ < count) {
            Recall(recalled_ + 1);
        }
        event->accept();
        return;
    }
    default: QLineEdit::keyPressEvent(event); return;
    }
}

}  // namespace bexaro::hosts::window

/*
 * Builds a message box around the version text and shows it without blocking the caller.
 */
#include "hosts/window/AboutBox.h"

#include "hosts/window/QtText.h"

#include <QMessageBox>

namespace bexaro::hosts::window {

void ShowAboutBox(QWidget* parent) {
    auto* about =
        new QMessageBox(QMessageBox::NoIcon, Tr("About Bexaro"),
                        // TRANSLATORS: rich text; keep the tags. %1 is the version.
                        Tr("<h3>Bexaro %1</h3><p>A calculator of bits, bases and machine words.</p><p>MIT licence</p>")
                            .arg(QStringLiteral(BEXARO_VERSION)),
                        QMessageBox::Close, parent);
    // open() returns while the box is still up, so closing it has to be what frees it.
    about->setAttribute(Qt::WA_DeleteOnClose);
    about->open();
}

}  // namespace bexaro::hosts::window

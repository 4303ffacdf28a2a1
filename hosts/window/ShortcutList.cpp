// Names of keys come from Qt in the desktop's own words ("Esc", "Del"), so the
// list reads like the rest of the desktop.

#include "hosts/window/ShortcutList.h"

#include "hosts/window/KeyNames.h"
#include "hosts/window/QtText.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeySequence>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace bexaro::hosts::window {

using namespace platform;
namespace {

// Digits, then letters, then every other character, so that runs of them can be shortened.
int Rank(char16_t c) {
    if (c >= u'0' && c <= u'9') return 0;
    if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')) return 1;
    return 2;
}

// The characters of the keys that are typed by their own character, runs of
// digits and letters shortened: "0–9, A–F, *, +, -, /, =".
QString TypedCharacters(const PageAutomation& keys) {
    std::vector<char16_t> characters;
    for (const KeyDeclaration& key : keys.Keys()) {
        if (key.token.size() == 1 && !key.shortcuts.empty()) characters.push_back(key.shortcuts.front()[0]);
    }
    std::sort(characters.begin(), characters.end(),
              [](char16_t a, char16_t b) { return std::pair(Rank(a), a) < std::pair(Rank(b), b); });
    characters.erase(std::unique(characters.begin(), characters.end()), characters.end());
    QStringList shown;
    for (std::size_t first = 0; first < characters.size();) {
        std::size_t last = first;
        while (last + 1 < characters.size() && Rank(characters[first]) < 2 &&
               characters[last + 1] == characters[last] + 1)
            ++last;
        if (last - first >= 2) {
            shown += QString(QChar(characters[first])) + QChar(0x2013) + QChar(characters[last]);
        } else {
            last = first;
            shown += QString(QChar(characters[first]));
        }
        first = last + 1;
    }
    return shown.join(QStringLiteral(", "));
}

}  // namespace

std::vector<ShortcutRow> PageShortcuts(const PageAutomation& keys) {
    std::vector<ShortcutRow> rows;
    if (const QString typed = TypedCharacters(keys); !typed.isEmpty()) {
        rows.push_back({typed, Tr("The key with that character"),
                        Tr("A key with one character on it is pressed by typing that character")});
    }
    for (const KeyDeclaration& key : keys.Keys()) {
        if (!key.explicitShortcuts) continue;
        QStringList names;
        for (const String& name : key.shortcuts) names += NativeKeyName(name);
        rows.push_back(
            {names.join(QStringLiteral(", ")), ElementName(*key.key), WordsQString(key.key->HelpTextWords())});
    }
    return rows;
}

QString PlainMenuText(QString text) {
    // Languages without Latin letters mark the menu letter after the word: "終了(&Q)".
    static const QRegularExpression markedLetter(QStringLiteral("\\s*\\(&[^)]\\)$"));
    text.remove(markedLetter);
    static const QRegularExpression mark(QStringLiteral("&(.)"));
    return text.replace(mark, QStringLiteral("\\1"));
}

std::vector<ShortcutRow> FieldShortcuts(const std::vector<WidgetTree::Field>& fields) {
    std::vector<ShortcutRow> rows;
    for (const WidgetTree::Field& field : fields) {
        QStringList names;
        for (const String& name : field.accelerators) names += NativeKeyName(name);
        for (const QChar opening : field.openingCharacters) names += opening;
        if (names.isEmpty()) continue;
        const FrameworkElement& element = *field.element;
        rows.push_back({names.join(QStringLiteral(", ")), ElementName(element), WordsQString(element.HelpTextWords())});
    }
    return rows;
}

std::vector<ShortcutRow> ActionShortcuts(const QList<QAction*>& actions) {
    std::vector<ShortcutRow> rows;
    for (const QAction* action : actions) {
        // A hidden action is one the page on screen has no use for.
        if (action->shortcuts().isEmpty() || !action->isVisible()) continue;
        QStringList names;
        for (const QKeySequence& shortcut : action->shortcuts()) names += shortcut.toString(QKeySequence::NativeText);
        rows.push_back({names.join(QStringLiteral(", ")), PlainMenuText(action->text()), {}});
    }
    return rows;
}

QDialog* MakeShortcutDialog(QWidget* parent, const QString& title, const std::vector<ShortcutRow>& rows) {
    auto* dialog = new QDialog(parent);
    dialog->setWindowTitle(title);
    auto* table = new QTableWidget(static_cast<int>(rows.size()), 3, dialog);
    table->setHorizontalHeaderLabels({Tr("Keys"), Tr("Action"), Tr("What it does")});
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const QString columns[] = {rows[i].keys, rows[i].action, rows[i].help};
        for (int column = 0; column < 3; ++column) {
            auto* item = new QTableWidgetItem(columns[column]);
            // The help wraps on a narrow screen; its tooltip has it on one line.
            if (!rows[i].help.isEmpty()) item->setToolTip(rows[i].help);
            table->setItem(static_cast<int>(i), column, item);
        }
    }
    table->setWordWrap(false);
    table->setShowGrid(false);
    table->setAlternatingRowColors(true);
    table->resizeRowsToContents();
    table->resizeColumnsToContents();
    QHeaderView* header = table->horizontalHeader();
    const int columnsWidth = header->length();
    header->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(2, QHeaderView::Stretch);
    // The help takes the width the other columns leave and wraps in it: each
    // row is as high as its text then needs, never cut short.
    table->setWordWrap(true);
    table->setTextElideMode(Qt::ElideNone);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(table);
    layout->addWidget(buttons);

    // Room for every row and the whole of each column, within the screen: a
    // scroll bar for the rows beyond, and the help wrapped when too wide.
    const QMargins margins = layout->contentsMargins();
    const int chrome = 2 * table->frameWidth();
    const int width =
        columnsWidth + table->verticalScrollBar()->sizeHint().width() + chrome + margins.left() + margins.right();
    const int height = table->verticalHeader()->length() + header->sizeHint().height() + chrome + layout->spacing() +
                       buttons->sizeHint().height() + margins.top() + margins.bottom();
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    // Leave room for the frame the desktop draws around the dialog, as it does
    // around the window, and a margin to the screen's edges.
    const QSize frame = parent && parent->isVisible() ? parent->frameGeometry().size() - parent->size() : QSize();
    const QSize room = screen ? (screen->availableGeometry().size() - frame) * 0.9 : QSize(width, height);
    dialog->resize(std::min(width, room.width()), std::min(height, room.height()));
    return dialog;
}

}  // namespace bexaro::hosts::window

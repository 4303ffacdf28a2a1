// Names of keys come from Qt in the desktop's own words ("Esc", "Del"), so the
// list reads like the rest of the desktop.

#include "hosts/window/ShortcutList.h"

#include "hosts/window/QtText.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeySequence>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace bexaro::hosts::window {

using namespace platform;
namespace {

QString KeyName(int key) { return QKeySequence(key).toString(QKeySequence::NativeText); }

// What a key is called: its accessible name, else its token.
QString ActionName(const PageAutomation& keys, std::u16string_view token) {
    const auto element = keys.FindElement(token);
    if (element && !element->AutomationName().empty()) return ToQString(element->AutomationName());
    return ToQString(token);
}

}  // namespace

std::vector<ShortcutRow> PageShortcuts(const KeyMap& map, const PageAutomation& keys) {
    std::vector<ShortcutRow> rows;
    const bool letters = keys.Find(u"A") != nullptr;
    rows.push_back(
        {letters ? QStringLiteral("0\u20139, A\u2013F") : QStringLiteral("0\u20139"), QStringLiteral("Digits"), {}});
    std::vector<std::u16string_view> tokens;
    for (const KeyBinding& binding : map.named) {
        if (!keys.Find(binding.token)) continue;
        const auto listed = std::find(tokens.begin(), tokens.end(), binding.token);
        if (listed != tokens.end()) {
            rows[static_cast<std::size_t>(listed - tokens.begin()) + 1].keys +=
                QStringLiteral(", ") + KeyName(binding.key);
            continue;
        }
        tokens.push_back(binding.token);
        rows.push_back({KeyName(binding.key), ActionName(keys, binding.token), binding.token});
    }
    return rows;
}

std::vector<ShortcutRow> ActionShortcuts(const QList<QAction*>& actions) {
    std::vector<ShortcutRow> rows;
    for (const QAction* action : actions) {
        if (action->shortcuts().isEmpty()) continue;
        QStringList names;
        for (const QKeySequence& shortcut : action->shortcuts()) names += shortcut.toString(QKeySequence::NativeText);
        rows.push_back({names.join(QStringLiteral(", ")), action->text().remove(QLatin1Char('&')), {}});
    }
    return rows;
}

QDialog* MakeShortcutDialog(QWidget* parent, const QString& title, const std::vector<ShortcutRow>& rows) {
    auto* dialog = new QDialog(parent);
    dialog->setWindowTitle(title);
    auto* table = new QTableWidget(static_cast<int>(rows.size()), 2, dialog);
    table->setHorizontalHeaderLabels({QObject::tr("Keys"), QObject::tr("Action")});
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        table->setItem(static_cast<int>(i), 0, new QTableWidgetItem(rows[i].keys));
        table->setItem(static_cast<int>(i), 1, new QTableWidgetItem(rows[i].action));
    }
    table->setWordWrap(false);
    table->setShowGrid(false);
    table->setAlternatingRowColors(true);
    table->resizeColumnsToContents();
    table->resizeRowsToContents();
    table->horizontalHeader()->setStretchLastSection(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(table);
    layout->addWidget(buttons);
    // Tall enough for every row on most screens; a scroll bar beyond that.
    const int rowsHeight = table->verticalHeader()->length() + table->horizontalHeader()->height();
    dialog->resize(table->horizontalHeader()->length() + 64, std::min(rowsHeight + 96, 640));
    return dialog;
}

}  // namespace bexaro::hosts::window

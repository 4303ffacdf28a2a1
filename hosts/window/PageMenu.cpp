#include "hosts/window/PageMenu.h"

#include "hosts/window/QtText.h"

#include <QEvent>
#include <QKeySequence>
#include <QList>
#include <QRect>
#include <QStyle>

namespace bexaro::hosts::window {

using namespace platform;
namespace {

// "Page 2: name", the page's number underlined while it is a single digit:
// the short name is the page's own word, the one its command line takes.
QString MenuLabel(int number, const String& name) {
    // TRANSLATORS: a View menu item: %1 is the page's number, %2 its name; & underlines the number.
    const QString shown = number <= 9 ? Tr("Page &%1: %2") : Tr("Page %1: %2");
    return shown.arg(number).arg(WordQString(name));
}

// Shows the page tabs only while the menu bar has room for them beside its
// menus: on a narrow window the menus keep their place, and the View menu and
// the keys still pick the page.
class TabsWhereTheyFit : public QObject {
public:
    TabsWhereTheyFit(QMenuBar& bar, QTabBar& tabs) : QObject(&bar), bar_(bar), tabs_(tabs) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &bar_ && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)) Fit();
        return false;
    }

private:
    void Fit() {
        if (fitting_) return;
        fitting_ = true;
        // Where the menus end: the last title's right edge, which is empty while it has gone into
        // the bar's overflow. Not the bar's size hint, which keeps counting the tabs after they
        // hide, so that a window with room for both showed no tabs.
        const QList<QAction*> menus = bar_.actions();
        const QRect last = menus.isEmpty() ? QRect() : bar_.actionGeometry(menus.last());
        const int gap = bar_.style()->pixelMetric(QStyle::PM_MenuBarItemSpacing, nullptr, &bar_) +
                        bar_.style()->pixelMetric(QStyle::PM_MenuBarHMargin, nullptr, &bar_);
        tabs_.setVisible(last.isValid() && bar_.width() >= last.right() + 1 + gap + tabs_.sizeHint().width());
        fitting_ = false;
    }

    QMenuBar& bar_;
    QTabBar& tabs_;
    bool fitting_ = false;
};

}  // namespace

PageMenu::PageMenu(WindowContext& window, QMenuBar& bar, QMenu& view,
                   const std::vector<Application::NamedPage>& pages) {
    pageActions_ = new QActionGroup(&window.Widget());
    int number = 1;
    for (const auto& page : pages) {
        QAction* action = view.addAction(MenuLabel(number, page.name));
        action->setCheckable(true);
        action->setData(ToQString(page.name));
        if (number <= 9) {
            const auto digit = static_cast<Qt::Key>(Qt::Key_0 + number);
            action->setShortcuts({QKeySequence(Qt::CTRL | digit), QKeySequence(Qt::ALT | digit)});
        }
        pageActions_->addAction(action);
        QObject::connect(action, &QAction::triggered, &window.Widget(),
                         [&window, name = page.name] { window.ShowPage(name); });
        ++number;
    }
    if (pages.size() < 2) return;
    tabs_ = new QTabBar(&bar);
    tabs_->setDrawBase(false);
    tabs_->setExpanding(false);
    tabs_->setFocusPolicy(Qt::NoFocus);
    // TRANSLATORS: what a screen reader calls the row of page tabs beside the menus
    tabs_->setAccessibleName(Tr("Pages"));
    for (const auto& page : pages) tabs_->setTabData(tabs_->addTab(WordQString(page.name)), ToQString(page.name));
    QObject::connect(tabs_, &QTabBar::tabBarClicked, &window.Widget(), [this, &window](int index) {
        if (index >= 0) window.ShowPage(FromQString(tabs_->tabData(index).toString()));
    });
    bar.setCornerWidget(tabs_, Qt::TopRightCorner);
    bar.installEventFilter(new TabsWhereTheyFit(bar, *tabs_));
}

void PageMenu::Check(const String& name) {
    for (QAction* action : pageActions_->actions()) action->setChecked(action->data().toString() == ToQString(name));
    if (!tabs_) return;
    for (int index = 0; index < tabs_->count(); ++index) {
        if (tabs_->tabData(index).toString() == ToQString(name)) tabs_->setCurrentIndex(index);
    }
}

}  // namespace bexaro::hosts::window

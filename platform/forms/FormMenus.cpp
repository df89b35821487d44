// The menus of a form: the menu bar built from the menu entries of the design, and the window
// list of an MDI frame.
#include "Form.h"
#include "MenuItem.h"
#include "com/RuntimeError.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

namespace talvex::forms {

void Form::buildMenus()
{
    if (!menuBar_) return;
    for (Control* c : controls_) {
        auto* item = dynamic_cast<MenuItem*>(c);
        if (!item) continue;
        if (item->parentName().isEmpty()) {
            QMenu* menu = menuBar_->addMenu(item->Caption());
            item->menu_ = menu;
            item->action_ = menu->menuAction();
            QObject::connect(menu, &QMenu::aboutToShow, menu, [this, item, menu] {
                item->trigger();
                if (item->isWindowList()) updateWindowMenu(menu);
            });
        } else {
            auto* parent = dynamic_cast<MenuItem*>(findControl(item->parentName()));
            if (!parent)
                com::raise(com::err::InvalidPropertyValue, QStringLiteral("Menu '%1' has no parent").arg(item->Name()));
            if (!parent->menu_) {
                parent->menu_ = new QMenu(parent->Caption(), menuBar_);
                parent->action_->setMenu(parent->menu_);
            }
            if (item->isSeparator()) {
                item->action_ = parent->menu_->addSeparator();
            } else {
                item->action_ = parent->menu_->addAction(item->Caption());
                QObject::connect(item->action_, &QAction::triggered, item->action_, [item] { item->trigger(); });
            }
            if (item->isWindowList()) {
                QMenu* menu = parent->menu_;
                QObject::connect(menu, &QMenu::aboutToShow, menu, [this, menu] { updateWindowMenu(menu); });
            }
        }
        item->action_->setEnabled(item->Enabled());
        item->action_->setVisible(item->Visible());
    }
}

// The window list: the open MDI children below the menu's own entries, the active one ticked.
void Form::updateWindowMenu(QMenu* menu)
{
    for (QAction* a : menu->actions())
        if (a->property("talvexWindowList").toBool()) {
            menu->removeAction(a);
            a->deleteLater();
        }
    if (!mdiArea_) return;
    const auto subs = mdiArea_->subWindowList();
    if (subs.isEmpty()) return;
    QAction* sep = menu->addSeparator();
    sep->setProperty("talvexWindowList", true);
    int n = 1;
    for (QMdiSubWindow* sub : subs) {
        if (!sub->isVisible()) continue;
        QAction* a = menu->addAction(QStringLiteral("&%1 %2").arg(n++).arg(sub->windowTitle()));
        a->setProperty("talvexWindowList", true);
        a->setCheckable(true);
        a->setChecked(sub == mdiArea_->activeSubWindow());
        QPointer<QMdiSubWindow> target = sub;
        QObject::connect(a, &QAction::triggered, a, [this, target] {
            if (target && mdiArea_) mdiArea_->setActiveSubWindow(target);
        });
    }
}

}  // namespace talvex::forms

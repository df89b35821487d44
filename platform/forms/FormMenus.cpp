// The menus of a form: the menu bar built from the menu entries of the design, and the window
// list of an MDI frame.
#include "FormMenus.h"

#include "MenuItem.h"
#include "com/RuntimeError.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

namespace talvex::forms {

// Each top-level entry becomes a menu on `bar`, and each other entry is added under the entry its
// parentName() names. A parent must come before its entries in `controls`, because a child uses
// the parent's action_ and menu_, which are set only when the parent's own turn comes.
void FormMenus::build(QMenuBar& bar, const std::vector<Control*>& controls, QMdiArea* mdiArea)
{
    const QPointer<QMdiArea> area = mdiArea;
    // Returns the first control with a matching name. If that control is not a MenuItem, the cast
    // gives null and the entry is reported as having no parent.
    auto entryNamed = [&](const QString& name) -> MenuItem* {
        for (Control* c : controls)
            if (sameName(c->Name(), name)) return dynamic_cast<MenuItem*>(c);
        return nullptr;
    };
    for (Control* c : controls) {
        auto* item = dynamic_cast<MenuItem*>(c);
        if (!item) continue;
        // An empty parent name marks a top-level entry, which gets its own menu on the bar.
        if (item->parentName().isEmpty()) {
            QMenu* menu = bar.addMenu(item->Caption());
            item->menu_ = menu;
            item->action_ = menu->menuAction();
            // Opening a top-level menu runs the entry's trigger(). If the entry is a window list,
            // the list is rebuilt on every opening, so it shows the sub-windows open at that
            // moment.
            QObject::connect(menu, &QMenu::aboutToShow, menu, [item, menu, area] {
                item->trigger();
                if (item->isWindowList()) updateWindowList(*menu, area);
            });
        } else {
            MenuItem* parent = entryNamed(item->parentName());
            if (!parent)
                com::raise(com::err::InvalidPropertyValue, QStringLiteral("Menu '%1' has no parent").arg(item->Name()));
            // A parent that is itself a child entry gets its submenu only when its first entry
            // arrives, hung on the action it already has.
            if (!parent->menu_) {
                parent->menu_ = new QMenu(parent->Caption(), &bar);
                parent->action_->setMenu(parent->menu_);
            }
            if (item->isSeparator()) {
                item->action_ = parent->menu_->addSeparator();
            } else {
                item->action_ = parent->menu_->addAction(item->Caption());
                QObject::connect(item->action_, &QAction::triggered, item->action_, [item] { item->trigger(); });
            }
            // A child marked as a window list adds the list to the menu it sits in, not to a menu
            // of its own.
            if (item->isWindowList()) {
                QMenu* menu = parent->menu_;
                QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, area] { updateWindowList(*menu, area); });
            }
        }
        // Enabled and Visible are copied to the action once, at build time.
        item->action_->setEnabled(item->Enabled());
        item->action_->setVisible(item->Visible());
    }
}

void FormMenus::updateWindowList(QMenu& menu, QMdiArea* mdiArea)
{
    // Actions carrying the talvexWindowList property are the ones an earlier call added; they are
    // taken out first so repeated openings do not pile up copies. They are freed with deleteLater
    // rather than deleted at once.
    for (QAction* a : menu.actions())
        if (a->property("talvexWindowList").toBool()) {
            menu.removeAction(a);
            a->deleteLater();
        }
    // With no area or no sub-windows, the list stays empty and no separator is added.
    if (!mdiArea) return;
    const auto subs = mdiArea->subWindowList();
    if (subs.isEmpty()) return;
    QAction* sep = menu.addSeparator();
    sep->setProperty("talvexWindowList", true);
    int n = 1;
    const QPointer<QMdiArea> area = mdiArea;
    for (QMdiSubWindow* sub : subs) {
        // Hidden sub-windows are skipped and use no number: with three sub-windows where the
        // second is hidden, the captions are "&1 first" and "&2 third".
        if (!sub->isVisible()) continue;
        QAction* a = menu.addAction(QStringLiteral("&%1 %2").arg(n++).arg(sub->windowTitle()));
        a->setProperty("talvexWindowList", true);
        a->setCheckable(true);
        a->setChecked(sub == mdiArea->activeSubWindow());
        // Both pointers are guarded, so a click after the sub-window or the area has been
        // destroyed does nothing.
        QPointer<QMdiSubWindow> target = sub;
        QObject::connect(a, &QAction::triggered, a, [area, target] {
            if (target && area) area->setActiveSubWindow(target);
        });
    }
}

}  // namespace talvex::forms

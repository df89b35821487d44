/*
 * Keeps a control's pop-up menu as a vector of items. exec shows the menu either through a
 * process-wide presenter or through a QMenu built from the visible items, maps the picked action
 * back to an item index, rejects unusable choices, and then runs Click.
 */
#include "Menu.h"

#include "com/RuntimeError.h"

#include <QAction>
#include <QMenu>

namespace talvex::uc {

namespace {
// One presenter shared by every Menu; empty means a real QMenu.
Menu::Presenter g_presenter;
}  // namespace

int Menu::add(const QString& caption)
{
    items_.push_back(Item{caption});
    // The new item's index: the first add returns 0.
    return count() - 1;
}

Menu::Item& Menu::item(int index)
{
    // Negative indexes and indexes past the end both raise NoSuchArrayElement.
    if (index < 0 || index >= count()) com::raise(com::err::NoSuchArrayElement);
    return items_[static_cast<size_t>(index)];
}

const Menu::Item& Menu::item(int index) const
{
    if (index < 0 || index >= count()) com::raise(com::err::NoSuchArrayElement);
    return items_[static_cast<size_t>(index)];
}

void Menu::setPresenter(Presenter presenter) { g_presenter = std::move(presenter); }

int Menu::exec(QPoint globalPos)
{
    int chosen = -1;
    if (g_presenter) {
        chosen = g_presenter(*this, globalPos);
    } else {
        QMenu menu;
        std::vector<std::pair<QAction*, int>> actions;
        for (int i = 0; i < count(); ++i) {
            const Item& it = items_[static_cast<size_t>(i)];
            // Hidden items get no action but keep their index, because the action/index pairs
            // record the item's position in items_.
            if (!it.visible) continue;
            if (it.isSeparator()) {
                menu.addSeparator();
                continue;
            }
            QAction* action = menu.addAction(it.caption);
            action->setEnabled(it.enabled);
            action->setCheckable(it.checked);
            action->setChecked(it.checked);
            actions.emplace_back(action, i);
        }
        QAction* picked = menu.exec(globalPos);
        for (const auto& [action, index] : actions)
            if (action == picked) chosen = index;
    }
    // The choice is checked again, so a presenter result that is out of range, disabled, hidden or
    // a separator becomes -1 and runs no Click.
    if (chosen >= 0 && chosen < count()) {
        const Item& it = items_[static_cast<size_t>(chosen)];
        if (!it.enabled || !it.visible || it.isSeparator()) chosen = -1;
    } else {
        chosen = -1;
    }
    if (chosen >= 0 && Click) Click(static_cast<int16_t>(chosen));
    return chosen;
}

}  // namespace talvex::uc

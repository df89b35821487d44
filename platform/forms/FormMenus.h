// FormMenus: the menu bar of a form, built from the menu entries of its design, and the window
// list of an MDI frame (the open MDI children below the menu's own entries, the active one
// ticked).
#pragma once

#include <vector>

class QMdiArea;
class QMenu;
class QMenuBar;

namespace talvex::forms {

class Control;

class FormMenus {
public:
    // Fills `bar` from the menu entries among `controls` (design order, a parent before its
    // entries); error 380 for an entry whose parent is missing. A window list lists the
    // sub-windows of `mdiArea`.
    static void build(QMenuBar& bar, const std::vector<Control*>& controls, QMdiArea* mdiArea);

private:
    static void updateWindowList(QMenu& menu, QMdiArea* mdiArea);
};

}  // namespace talvex::forms

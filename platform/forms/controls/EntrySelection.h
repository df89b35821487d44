// EntrySelection: a single-line box (a text box, a combo box's edit, a masked box) selects its
// whole text when the focus enters it other than by a click (the form opening, Tab, Shift+Tab,
// Enter as Tab, a handler's SetFocus), as the desktop's edit boxes do, so the keys typed next
// replace the value shown instead of joining it; a click places the caret where it points.
// A box that already holds the focus selects again only when a message box or a modal form
// came up since the clerk was last in it (the focus set back after a message); otherwise a
// handler that sets the focus to the box being typed in leaves the typing alone.
#pragma once

#include <QObject>

class QLineEdit;
class QWidget;

namespace talvex::forms {

class EntrySelection : public QObject {
public:
    // Watches `edit` and `outer`, the widget that takes the focus for it (the same one in a
    // text box); lives as long as `edit`.
    EntrySelection(QLineEdit* edit, QWidget* outer);
    // SetFocus has moved the focus to the box; `held`: the box held it already.
    void focusSetByCode(bool held);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* edit_;
    int modalsSeen_;  // modal windows shown when the clerk was last in the box
};

}  // namespace talvex::forms

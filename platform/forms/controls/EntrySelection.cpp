// The whole text selected on an entry by keyboard or code.
#include "EntrySelection.h"

#include "forms/Services.h"

#include <QFocusEvent>
#include <QLineEdit>

namespace talvex::forms {

EntrySelection::EntrySelection(QLineEdit* edit, QWidget* outer)
    : QObject(edit)
    , edit_(edit)
    , modalsSeen_(modalWindowsShown())
{
    edit->installEventFilter(this);
    if (outer != edit) outer->installEventFilter(this);
}

void EntrySelection::focusSetByCode(bool held)
{
    if (held && modalsSeen_ == modalWindowsShown()) return;
    modalsSeen_ = modalWindowsShown();
    edit_->selectAll();
}

bool EntrySelection::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress: modalsSeen_ = modalWindowsShown(); break;
    case QEvent::FocusIn: {
        // The window coming back or a drop-down closing is no entry into the box.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) modalsSeen_ = modalWindowsShown();
        break;
    }
    default: break;
    }
    return false;
}

}  // namespace talvex::forms

// The focus tracker: the application's focus changes, told to the form of the control that got
// the focus, which raises LostFocus and GotFocus.
#include "FocusTracker.h"

#include "Control.h"

#include <QApplication>

namespace talvex::forms {

void FocusTracker::install()
{
    static bool installed = false;
    if (installed) return;
    installed = true;
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget*, QWidget* now) {
        if (!now) return;
        Control* c = Control::of(now);
        if (!c || !c->host().isLoaded()) return;
        c->host().noteFocus(c);
    });
}

}  // namespace talvex::forms

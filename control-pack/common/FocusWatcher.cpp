#include "FocusWatcher.h"

#include "com/RuntimeError.h"
#include "win/Window.h"

#include <exception>

namespace talvex::pack {

FocusWatcher::FocusWatcher(WatchingControl& control, QObject* parent) : QObject(parent), control_(control)
{
    timer_.setInterval(intervalMs);
    connect(&timer_, &QTimer::timeout, this, &FocusWatcher::tick);
}

void FocusWatcher::shown(bool userMode)
{
    try {
        savedWindow_ = win::GetActiveWindow();
    } catch (const std::exception&) {
        // With no active window known the watcher starts from none.
    }
    setRunning(userMode);
}

void FocusWatcher::setRunning(bool on)
{
    if (on) timer_.start();
    else timer_.stop();
}

void FocusWatcher::tick()
{
    try {
        const com::ObjectRef form = control_.watchedForm();
        if (!form) return;
        const com::Variant active = form->get(u"ActiveControl");
        if (!active.isObject() || !active.toObject() || !control_.watcherEnabled()) return;

        // A child of the MDI main window compares against the window that was active when the
        // control was shown (the main window), so moving between children changes nothing.
        const int32_t watched = form->get(u"MDIChild").toBool() ? savedWindow_ : form->get(u"hwnd").toLong();
        const int32_t now = win::GetActiveWindow();
        if (now != watched && windowActive_) {
            windowActive_ = false;
            control_.lostActivation();
        } else if (now == watched && !windowActive_) {
            windowActive_ = true;
            if (control_.givesFocusBack()) active.toObject()->call(u"XFocus");
        }
        if (control_.hovered() && !control_.mouseOver()) control_.clearLostHover();
    } catch (const std::exception&) {
        // Whatever failed (a parent that is no form, an active control without XFocus), the
        // tick ends here and the next one starts afresh.
    }
}

}  // namespace talvex::pack

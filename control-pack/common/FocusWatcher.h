// The focus watcher of the pack's buttons and edit boxes: a 175 ms timer, started when the
// control is shown in a running form, that notices when the control's form stops or starts
// being the active window and, for the buttons, when the pointer has left a hovered button.
// The form is reached late-bound by name ("ActiveControl", "MDIChild", "hwnd"); any failure
// ends the tick silently.
#pragma once

#include "com/Object.h"

#include <QObject>
#include <QTimer>

namespace talvex::pack {

// What a watching control offers its watcher.
class WatchingControl {
public:
    virtual ~WatchingControl() = default;
    // The form that holds the control (null when there is none).
    virtual com::ObjectRef watchedForm() = 0;
    virtual bool watcherEnabled() const = 0;
    // The control's reaction when its form stops being the active window.
    virtual void lostActivation() = 0;
    // Whether the control calls XFocus on the form's active control when the form is active
    // again (the toolbar button does not).
    virtual bool givesFocusBack() const = 0;
    // Buttons: a hover whose pointer has left is cleared without an event. Return false when
    // the control keeps no hover.
    virtual bool hovered() const { return false; }
    virtual bool mouseOver() const { return true; }
    virtual void clearLostHover() {}
};

class FocusWatcher : public QObject {
    Q_OBJECT
public:
    static constexpr int intervalMs = 175;

    explicit FocusWatcher(WatchingControl& control, QObject* parent = nullptr);

    // Showing: saves the active window, and runs the timer exactly in user mode.
    void shown(bool userMode);
    void setRunning(bool on);
    bool running() const { return timer_.isActive(); }

    int32_t savedWindow() const { return savedWindow_; }
    bool windowActive() const { return windowActive_; }

    // One tick of the timer (tests call it directly).
    void tick();

private:
    WatchingControl& control_;
    QTimer timer_;
    int32_t savedWindow_ = 0;
    bool windowActive_ = true;
};

}  // namespace talvex::pack

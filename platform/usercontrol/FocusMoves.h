// FocusMoves: tells a real focus move from a window switch or a pop-up. To the runtime a
// control that keeps the focus while its window is deactivated and activated again, or while
// a menu pops up, sees no LostFocus/GotFocus; but a control that receives the focus when its
// window is first shown does see GotFocus, even though the window system reports that focus
// as coming from the activation.
//
// While its window is inactive (a message box is up) the window system moves the focus
// silently and reports nothing when the window comes back; the host then tells the widget
// that lost the focus and the one that gained it with a FocusMovedWhileInactive event, so each
// control hears its move once, at the time the code made it.
#pragma once

#include <QEvent>
#include <QFocusEvent>

namespace talvex::uc {

class FocusMovedWhileInactive : public QEvent {
public:
    explicit FocusMovedWhileInactive(bool gained) : QEvent(eventType()), gained_(gained) {}
    bool gained() const { return gained_; }
    static QEvent::Type eventType()
    {
        static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
        return type;
    }

private:
    bool gained_;
};

class FocusMoves {
public:
    // True when this focus-in is a move to the control.
    bool acceptIn(const QFocusEvent* e)
    {
        const bool returning = suspended_ && isSwitch(e);
        suspended_ = false;
        return !returning;
    }
    // True when this focus-out is a move away; a switch keeps the focus in the runtime's sense.
    bool acceptOut(const QFocusEvent* e)
    {
        suspended_ = isSwitch(e);
        return !suspended_;
    }
    // True when a move told by the host counts: a gain by a control that did not hold the
    // focus (its window's return is then no move), a loss by one that held it.
    bool acceptWhileInactive(const FocusMovedWhileInactive* e)
    {
        const bool held = suspended_;
        suspended_ = e->gained();
        return e->gained() != held;
    }

private:
    static bool isSwitch(const QFocusEvent* e)
    {
        return e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason;
    }
    bool suspended_ = false;
};

}  // namespace talvex::uc

// FocusMoves: tells a real focus move from a window switch or a pop-up. To the runtime a
// control that keeps the focus while its window is deactivated and activated again, or while
// a menu pops up, sees no LostFocus/GotFocus; but a control that receives the focus when its
// window is first shown does see GotFocus, even though the window system reports that focus
// as coming from the activation.
#pragma once

#include <QFocusEvent>

namespace talvex::uc {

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

private:
    static bool isSwitch(const QFocusEvent* e)
    {
        return e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason;
    }
    bool suspended_ = false;
};

}  // namespace talvex::uc

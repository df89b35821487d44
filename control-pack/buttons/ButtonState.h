// Press, hover and focus state of a picture button, shared by both front ends.
//
//            left down / Space down (first)             move inside with left held
//   idle ───────────────────────────────────▶ pressed ◀────────────────────────────┐
//    ▲      (isDown, pressState 1)               │  move outside with left held    │
//    │                                           ▼  (isDown off, pressState 0) ────┘
//    └──────── left up / Space up ─────── released during drag
//
//   hover: off ──move (ActiveBorder)──▶ on (capture held) ──move outside──▶ off
//          a press, a release, Enabled, the watcher's pointer check: off without an event
//   focus: command button only; got/lost focus, XFocus and the watcher set it.
//   The watcher's lost activation clears isDown but keeps pressState, so a long press keeps
//   its look until the next release or movement.
#pragma once

#include <cstdint>

namespace talvex::pack {

struct ButtonState {
    bool hasFocus = false;
    bool isHovered = false;
    bool isDown = false;     // a press is in progress; repeated presses do nothing
    int16_t pressState = 0;  // 1 drawn pressed, 0 drawn released

    bool hot() const { return pressState == 1 || isHovered; }

    // Starts a press; false when one is already in progress.
    bool press()
    {
        if (isDown) return false;
        isDown = true;
        pressState = 1;
        return true;
    }
    void release()
    {
        isDown = false;
        pressState = 0;
    }

    // Holds between handlers: a press in progress is always drawn pressed, and only the two
    // pressed values exist.
    bool invariantsHold(bool enabled, bool focusable) const
    {
        if (pressState != 0 && pressState != 1) return false;
        if (isDown && pressState != 1) return false;
        if (!focusable && hasFocus) return false;
        if (!enabled && isHovered) return false;
        return true;
    }
};

}  // namespace talvex::pack

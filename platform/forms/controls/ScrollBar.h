// HScrollBar and VScrollBar: the intrinsic scroll bars. Members a form's code and design use:
//
//   Min, Max       the ends of the range, 16-bit (-32768 to 32767; another value is error 6);
//                  Min may exceed Max (the Min end is then at the right or the bottom);
//                  defaults 0 and 32767
//   Value          the position, from Min to Max (outside: error 380); assigning a new value
//                  raises Change; while the thumb is dragged it reads the thumb's position
//   SmallChange    the step of an arrow click or arrow key, 1 to 32767 (else error 380)
//   LargeChange    the step of a click beside the thumb or Page Up / Page Down, 1 to 32767
//   Enabled, Visible, TabIndex, TabStop, Left, Top, Width, Height  (every control's)
//   Change         event: the value changed (arrow, page click, key, assignment, a Min or Max
//                  that moved the value, and a dragged thumb when it is released)
//   Scroll         event: the thumb is being dragged (Value reads its position)
//   KeyDown, KeyPress, KeyUp, GotFocus, LostFocus  as every intrinsic control raises them
//
// Design keys: "min", "max", "value", "smallChange", "largeChange".
// Only a left press moves the focus to a scroll bar.
#pragma once

#include "forms/Control.h"

class QScrollBar;

namespace talvex::forms {

class ScrollBar : public Control {
public:
    ScrollBar(ControlHost& host, Qt::Orientation orientation);

    int16_t Min() const { return min_; }
    void setMin(int min);
    int16_t Max() const { return max_; }
    void setMax(int max);
    int16_t Value() const;
    void setValue(int value);
    int16_t SmallChange() const { return smallChange_; }
    void setSmallChange(int step);
    int16_t LargeChange() const { return largeChange_; }
    void setLargeChange(int step);
    Qt::Orientation orientation() const;

    bool canFocus() const override { return true; }
    void applyDesign(const QJsonObject& d) override;
    com::Variant property(QStringView name) const override;
    void setProperty(QStringView name, const com::Variant& value) override;
    QScrollBar* bar() const;

private:
    class View;
    void applyRange();           // the bar shows min_, max_ and value_
    void valueMoved(int value);  // the user moved the value
    void setValueQuietly(int value);

    View* view_;
    int16_t min_ = 0;
    int16_t max_ = 32767;
    int16_t value_ = 0;
    int16_t smallChange_ = 1;
    int16_t largeChange_ = 1;
    bool syncing_ = false;  // the bar is being set from here: its signals are ours
};

}  // namespace talvex::forms

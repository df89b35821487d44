// DatePickerHold: while a date box's typed text spells no date, the clerk stays in the box. A
// press of the mouse elsewhere in the box's window, and every shortcut (access keys, a default
// button, the menus), come to the box instead: a press is refused there and then, and the key
// of a shortcut arrives at the box as a key press, which the box refuses. It watches the whole
// application, and only while it holds.
#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace talvex::forms {

class DatePickerHold : public QObject {
public:
    // `holds`: whether the box's text still spells no date (it lets go once it does);
    // `refuse`: the box tells the clerk.
    DatePickerHold(QWidget& box, std::function<bool()> holds, std::function<void()> refuse);
    ~DatePickerHold() override;
    void setHolding(bool on);
    bool holding() const { return holding_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& box_;
    std::function<bool()> holds_;
    std::function<void()> refuse_;
    bool holding_ = false;
};

}  // namespace talvex::forms

// WidgetFocus: gives a widget the keyboard focus, including while its window is shown but
// inactive (a message box is up). Qt then only remembers the focus, then and when the window
// comes back; the widget that held it is told it lost the focus, and the target that it gained
// it, now, once (uc::FocusMovedWhileInactive).
#pragma once

class QWidget;

namespace talvex::forms {

class WidgetFocus {
public:
    static void moveTo(QWidget* target);
};

}  // namespace talvex::forms

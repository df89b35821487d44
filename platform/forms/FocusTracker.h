// FocusTracker: got and lost focus follow the focus between the controls of one form: the
// control left loses it first, then the next one gets it. Focus leaving for another window or
// a popup raises nothing, and coming back to the same control raises nothing either.
#pragma once

class QWidget;

namespace talvex::forms {

class FocusTracker {
public:
    // Watches the application's focus from now on; once is enough.
    static void install();
    // Gives `target` the keyboard focus. While its window is shown but inactive (a message
    // box is up) Qt only remembers the focus, then and when the window comes back: the widget
    // that held it is told it lost the focus, and `target` that it gained it, now, once.
    static void moveFocus(QWidget* target);
};

}  // namespace talvex::forms

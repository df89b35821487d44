// FocusTracker: got and lost focus follow the focus between the controls of one form: the
// control left loses it first, then the next one gets it. Focus leaving for another window or
// a popup raises nothing, and coming back to the same control raises nothing either.
#pragma once

namespace talvex::forms {

class FocusTracker {
public:
    // Watches the application's focus from now on; once is enough.
    static void install();
};

}  // namespace talvex::forms

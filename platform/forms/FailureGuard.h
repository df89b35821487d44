// The guard every event handler runs in. An exception escaping a handler rolls back an open
// transaction of the program's connection (through a hook the program registers), restores
// the mouse pointer, and shows the error's number and text in a message box and on standard
// error; the program then goes on with its event loop.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>

namespace talvex::forms {

class FailureGuard {
public:
    // The program's rollback: it rolls back its connection's transaction when one is open.
    static void setRollbackHook(std::function<void()> hook);

    // Runs the handler; returns false when it failed (and the failure was reported).
    static bool run(const std::function<void()>& handler);

    // How many guarded handlers are running now (the runtime defers releasing a form's
    // windows until none is).
    static int depth();
    // Run (queued) after the last running handler returns, one call waiting at a time; the
    // runtime releases what unloaded forms left behind then.
    static void setIdleHook(std::function<void()> hook);

    // The text shown for a failure.
    static QString messageText(int32_t number, const QString& description);
};

}  // namespace talvex::forms

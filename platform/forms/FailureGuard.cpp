// Reporting of unexpected failures raised in event handlers.
#include "FailureGuard.h"

#include "Services.h"
#include "com/ErrorTexts.h"
#include "com/RuntimeError.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>

namespace talvex::forms {

namespace {
std::function<void()>& rollbackHook()
{
    static std::function<void()> hook;
    return hook;
}
int g_depth = 0;
std::function<void()> g_idle;
// One idle call waits in the queue at a time: a report that raises an event per record returns
// from thousands of handlers between two turns of the event loop, and each would add its own.
bool g_idleQueued = false;

void queueIdle()
{
    if (g_idleQueued) return;
    g_idleQueued = true;
    QTimer::singleShot(0, qApp, [] {
        // Cleared first: a handler the hook's work starts queues the next call itself.
        g_idleQueued = false;
        if (g_idle) g_idle();
    });
}

void report(int32_t number, const QString& description)
{
    // The rollback comes first: a failed rollback must not hide the original error.
    if (rollbackHook()) {
        try {
            rollbackHook()();
        } catch (...) {
            // The error being reported matters more than a rollback that failed too.
        }
    }
    Screen::setMousePointer(vb::Default);
    const QString text = FailureGuard::messageText(number, description);
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    MsgBox(text, vb::OKOnly | vb::Critical, App::Title());
}
}  // namespace

void FailureGuard::setRollbackHook(std::function<void()> hook) { rollbackHook() = std::move(hook); }
void FailureGuard::setIdleHook(std::function<void()> hook) { g_idle = std::move(hook); }

int FailureGuard::depth() { return g_depth; }

QString FailureGuard::messageText(int32_t number, const QString& description)
{
    QString text = description.isEmpty() ? com::standardErrorText(number) : description;
    return QStringLiteral("Erro %1: %2").arg(number).arg(text);
}

bool FailureGuard::run(const std::function<void()>& handler)
{
    struct Depth {
        Depth() { ++g_depth; }
        ~Depth()
        {
            if (--g_depth == 0 && g_idle) queueIdle();
        }
    } depth;
    try {
        handler();
        return true;
    } catch (const com::RuntimeError& e) {
        report(e.number(), e.description());
    } catch (const std::bad_alloc&) {
        report(com::err::OutOfMemory, {});
    } catch (const std::exception& e) {
        // The runtime's words first; the library's own, in parentheses, are for whoever
        // the clerk reports the failure to.
        report(com::err::Internal, QStringLiteral("%1 (%2)").arg(com::standardErrorText(com::err::Internal),
                                                                 QString::fromLocal8Bit(e.what())));
    } catch (...) {
        report(com::err::Internal, {});
    }
    return false;
}

}  // namespace talvex::forms

// The remains of unloaded forms and their collection.
#include "DeferredDeletion.h"

#include "Control.h"
#include "FailureGuard.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

namespace talvex::forms {

namespace {
struct Remains {
    std::vector<std::unique_ptr<Control>> controls;
    QPointer<QWidget> topWidget;
};
std::vector<Remains>& graveyard()
{
    static auto* g = new std::vector<Remains>;
    return *g;
}
bool g_collectionPending = false;
void scheduleCollection()
{
    if (g_collectionPending) return;
    g_collectionPending = true;
    QTimer::singleShot(0, qApp, [] { DeferredDeletion::collect(); });
}
}  // namespace

void DeferredDeletion::defer(std::vector<std::unique_ptr<Control>> controls, QWidget* topWidget)
{
    Remains r;
    r.controls = std::move(controls);
    r.topWidget = topWidget;
    if (topWidget) topWidget->hide();
    graveyard().push_back(std::move(r));
    scheduleCollection();
}

void DeferredDeletion::collect()
{
    g_collectionPending = false;
    // While a handler runs (a modal form shown from a click, say) its caller may still use
    // what it unloaded; the guard calls back when the last handler returns.
    if (FailureGuard::depth() > 0) return;
    auto remains = std::move(graveyard());
    graveyard().clear();
    // The windows go first, so no widget signal reaches a control that is gone.
    for (auto& r : remains) {
        delete r.topWidget.data();
        r.controls.clear();
    }
}

}  // namespace talvex::forms

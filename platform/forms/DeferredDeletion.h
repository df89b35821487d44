// DeferredDeletion: what an unloaded form leaves behind (its window and controls) goes once no
// handler runs any more, since the handler that unloaded it may still touch it.
#pragma once

#include <QWidget>
#include <memory>
#include <vector>

namespace talvex::forms {

class Control;

class DeferredDeletion {
public:
    // Hides the top widget now and keeps it with the controls until the next collection, which
    // is queued for when the event loop next runs.
    static void defer(std::vector<std::unique_ptr<Control>> controls, QWidget* topWidget);
    // Releases what was deferred, unless a handler is still running (the failure guard calls
    // back when the last one returns).
    static void collect();
};

}  // namespace talvex::forms

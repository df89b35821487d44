// Deferred deletion: what an unloaded form leaves behind (its window and controls) goes once no
// handler runs any more, since the handler that unloaded it may still touch it.
#pragma once

#include <QWidget>
#include <memory>
#include <vector>

namespace talvex::forms {

class Control;

// Hides the top widget now and keeps it with the controls until Forms::collectGarbage.
void deferDeletion(std::vector<std::unique_ptr<Control>> controls, QWidget* topWidget);

}  // namespace talvex::forms

// A request from outside to end the program (a log-out's SIGTERM, a closed terminal's SIGHUP,
// Ctrl+C's SIGINT), turned into a call on the program's own thread: the signal only wakes the
// event loop, and the program ends there as it chooses (closing its data, running the end
// clean-ups) instead of dying where it stood.
#pragma once

#include <functional>

namespace talvex::runtime {

// Installs the handler for the three signals; a later call replaces the handler. Needs the
// application object; the handler runs from the event loop (a nested one too).
void onTerminationSignal(std::function<void()> handler);

}  // namespace talvex::runtime

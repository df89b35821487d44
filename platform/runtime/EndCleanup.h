// What must not outlive the process even when it ends at once (the program's End, which touches
// no window again, or a log-out's SIGTERM): temporary files a library holds. A library registers
// a routine while it holds such files and removes it once it released them itself; the program's
// end runs those still registered. The routines touch nothing but files.
#pragma once

#include <cstdint>
#include <functional>

namespace talvex::runtime {

// A routine to run at the end; its id removes it. Ids are never 0.
uint64_t addEndCleanup(std::function<void()> routine);
void removeEndCleanup(uint64_t id);
// Runs every routine still registered, the latest first, each once; a failing one does not
// stop the others.
void runEndCleanups();

}  // namespace talvex::runtime

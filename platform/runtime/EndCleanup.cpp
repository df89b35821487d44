// The routines run when the program ends at once.
#include "EndCleanup.h"

#include <map>

namespace talvex::runtime {

namespace {

std::map<uint64_t, std::function<void()>>& routines()
{
    static std::map<uint64_t, std::function<void()>> all;
    return all;
}

}  // namespace

uint64_t addEndCleanup(std::function<void()> routine)
{
    static uint64_t next = 0;
    routines().emplace(++next, std::move(routine));
    return next;
}

void removeEndCleanup(uint64_t id) { routines().erase(id); }

void runEndCleanups()
{
    while (!routines().empty()) {
        auto last = std::prev(routines().end());
        const std::function<void()> routine = std::move(last->second);
        routines().erase(last);
        try {
            routine();
        } catch (...) {
            // The others still run: the program is ending either way.
        }
    }
}

}  // namespace talvex::runtime

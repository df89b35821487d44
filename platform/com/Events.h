// Events: a control raises an event on its site, and every connected handler receives the
// arguments. Arguments that the event interface declares by reference are shared, so a
// handler that sets KeyAscii to 0 is seen by the raiser; by-value arguments reach each
// handler as copies.
#pragma once

#include "TypeInfo.h"
#include "Variant.h"

#include <functional>
#include <span>
#include <vector>

namespace talvex::com {

using EventHandler = std::function<void(DispId id, std::span<Variant> args)>;

class EventSource {
public:
    explicit EventSource(const TypeInfo* events = nullptr) : events_(events) {}

    void setEventInterface(const TypeInfo* events) { events_ = events; }
    const TypeInfo* eventInterface() const { return events_; }

    int advise(EventHandler handler);  // returns a cookie for unadvise
    void unadvise(int cookie);
    bool hasHandlers() const { return !sinks_.empty(); }

    // Raises the event to every handler in the order they connected; by-reference arguments
    // come back changed in `args`.
    void raise(DispId id, std::span<Variant> args);
    void raise(DispId id, std::initializer_list<Variant> byValueArgs);

private:
    struct Sink {
        int cookie;
        EventHandler handler;
    };
    const TypeInfo* events_;
    std::vector<Sink> sinks_;
    int nextCookie_ = 1;
};

}  // namespace talvex::com

#include "Events.h"

#include <QVarLengthArray>

namespace talvex::com {

int EventSource::advise(EventHandler handler)
{
    sinks_.push_back(Sink{nextCookie_, std::move(handler)});
    return nextCookie_++;
}

void EventSource::unadvise(int cookie)
{
    std::erase_if(sinks_, [cookie](const Sink& s) { return s.cookie == cookie; });
}

void EventSource::raise(DispId id, std::span<Variant> args)
{
    if (sinks_.empty()) return;
    const MemberInfo* member = events_ ? events_->find(id) : nullptr;
    // A handler may disconnect handlers while it runs: work on a copy of the list. The copies are
    // kept on the stack (a report raises an event for every field of every record, to one sink).
    QVarLengthArray<EventHandler, 2> handlers;
    for (const Sink& sink : sinks_) handlers.push_back(sink.handler);
    QVarLengthArray<Variant, 4> passed;
    for (const EventHandler& handler : handlers) {
        passed.clear();
        passed.append(args.data(), qsizetype(args.size()));
        handler(id, std::span<Variant>(passed.data(), size_t(passed.size())));
        for (size_t i = 0; i < args.size() && i < size_t(passed.size()); ++i) {
            const bool byRef = !member || (i < member->params.size() && member->params[i].byRef);
            // The handler's copy is not read again: moved back, an object costs no count update.
            if (byRef) args[i] = std::move(passed[i]);
        }
    }
}

void EventSource::raise(DispId id, std::initializer_list<Variant> byValueArgs)
{
    std::vector<Variant> args(byValueArgs);
    raise(id, args);
}

}  // namespace talvex::com

#include "Events.h"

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
    // A handler may disconnect handlers while it runs: work on a copy of the list.
    const std::vector<Sink> sinks = sinks_;
    for (const Sink& sink : sinks) {
        std::vector<Variant> passed(args.begin(), args.end());
        sink.handler(id, passed);
        for (size_t i = 0; i < args.size() && i < passed.size(); ++i) {
            const bool byRef = !member || (i < member->params.size() && member->params[i].byRef);
            if (byRef) args[i] = passed[i];
        }
    }
}

void EventSource::raise(DispId id, std::initializer_list<Variant> byValueArgs)
{
    std::vector<Variant> args(byValueArgs);
    raise(id, args);
}

}  // namespace talvex::com

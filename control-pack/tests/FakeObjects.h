// Small late-bound objects for tests: members by name, each a function.
#pragma once

#include "com/Object.h"
#include "com/RuntimeError.h"

#include <functional>
#include <map>

namespace talvex::pack::test {

// Exposes an ordered list of named functions as a late-bound object, so tests can hand scripted
// members to code that calls through com::Object.
class FakeObject : public com::Object {
public:
    using Member = std::function<com::Variant(std::span<com::Variant>)>;

    explicit FakeObject(std::vector<std::pair<QString, Member>> members) : members_(std::move(members))
    {
        std::vector<com::MemberInfo> infos;
        for (size_t i = 0; i < members_.size(); ++i) {
            com::MemberInfo m;
            // Ids start at 1 and follow list order, so no member gets id 0; each is advertised as
            // both a method and a property read.
            m.id = static_cast<com::DispId>(i + 1);
            m.name = members_[i].first;
            m.kinds = com::Method | com::PropertyGet;
            infos.push_back(m);
        }
        info_ = std::make_unique<com::TypeInfo>(QStringLiteral("Fake"), QUuid(), std::move(infos));
    }
    const com::TypeInfo& typeInfo() const override { return *info_; }
    com::Variant invoke(com::DispId id, com::InvokeKind, std::span<com::Variant> args) override
    {
        // Ids outside 1..size raise NotSupported; the invoke kind is ignored, so a property read
        // and a method call run the same function.
        if (id < 1 || size_t(id) > members_.size()) com::raise(com::err::NotSupported);
        return members_[size_t(id) - 1].second(args);
    }

private:
    std::vector<std::pair<QString, Member>> members_;
    std::unique_ptr<com::TypeInfo> info_;
};

}  // namespace talvex::pack::test

// The program's typed view of a library control, as an imported type library would give it:
// each class publishes a table of its members (dispatch id, name, how it is invoked) in its
// proxy header, and each typed member of a proxy is one call through the control's dispatch by
// the id in that table. The program includes these headers, never a library's own.
#pragma once

#include "com/MemberTable.h"
#include "com/Object.h"

#include <QString>
#include <cstdint>
#include <span>

namespace talvex::forms {
class Control;
}

namespace cheques::proxies {

using talvex::com::DispId;

using talvex::com::kGet;
using talvex::com::kGetPut;
using talvex::com::kGetPutRef;
using talvex::com::kMethod;

// One member of a class's dispatch interface: a row of the component model's member table,
// named by the proxy's own enumeration.
using MemberContract = talvex::com::MemberRow;

// A table row; `m` is a value of the proxy's member enumeration.
template <class Member>
constexpr MemberContract row(Member m, DispId id, const char16_t* name, uint16_t kinds)
{
    return {m, name, id, kinds, talvex::com::VarType::Empty};
}

// What a library publishes of one class.
struct ClassContract {
    const char16_t* progId;
    const char16_t* clsid;
    const char16_t* dispatchName;
    const char16_t* dispatchIid;
    std::span<const MemberContract> members;

    // The row of a member; null when the class has no such member.
    constexpr const MemberContract* find(int member) const { return talvex::com::findMember(members, member); }
};

// Holds the object of one library control and calls it by the ids of its class's table.
class LibraryProxy {
public:
    const talvex::com::ObjectRef& object() const { return object_; }
    const ClassContract& contract() const { return *contract_; }

    // Whether a form's control is of this class (by the prog-id its design names).
    static bool isOf(const talvex::forms::Control& control, const ClassContract& contract);
    // The name of a member, for the few routines that address a control late-bound by name.
    static QString nameOf(const ClassContract& contract, int member);

protected:
    // Error 91 when the control has no object (an intrinsic control), 13 when the object is
    // of another class than the contract's.
    LibraryProxy(const talvex::forms::Control& control, const ClassContract& contract);
    LibraryProxy(talvex::com::ObjectRef object, const ClassContract& contract);

    talvex::com::Variant get(int member) const;
    void put(int member, const talvex::com::Variant& value) const;
    void putRef(int member, const talvex::com::Variant& value) const;
    talvex::com::Variant call(int member, std::span<talvex::com::Variant> args = {}) const;

private:
    DispId idOf(int member) const;  // error 438 when the table lacks the member

    const ClassContract* contract_;
    talvex::com::ObjectRef object_;
};

// A proxy bound to one class's table and member enumeration.
template <class Member, const ClassContract& Contract>
class ProxyOf : public LibraryProxy {
public:
    static bool is(const talvex::forms::Control& control) { return isOf(control, Contract); }
    static QString name(Member m) { return nameOf(Contract, static_cast<int>(m)); }

protected:
    explicit ProxyOf(const talvex::forms::Control& control) : LibraryProxy(control, Contract) {}
    explicit ProxyOf(talvex::com::ObjectRef object) : LibraryProxy(std::move(object), Contract) {}

    talvex::com::Variant get(Member m) const { return LibraryProxy::get(static_cast<int>(m)); }
    void put(Member m, const talvex::com::Variant& v) const { LibraryProxy::put(static_cast<int>(m), v); }
    void putRef(Member m, const talvex::com::Variant& v) const { LibraryProxy::putRef(static_cast<int>(m), v); }
    talvex::com::Variant call(Member m, std::span<talvex::com::Variant> args = {}) const
    {
        return LibraryProxy::call(static_cast<int>(m), args);
    }
};

}  // namespace cheques::proxies

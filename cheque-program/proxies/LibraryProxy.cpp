/*
 * The untyped core of every proxy. The constructors refuse a missing object or one whose dispatch
 * interface is not the contract's. Each get, put, putRef and call then turns a member enumerator
 * into its dispatch id through the contract's table (idOf) and forwards to the object. Any failure
 * is reported through com::raise.
 */
#include "LibraryProxy.h"

#include "com/RuntimeError.h"
#include "forms/Control.h"

#include <QUuid>

namespace cheques::proxies {

using namespace talvex;

// A form control is reduced to its object, so both constructors apply the same checks.
LibraryProxy::LibraryProxy(const forms::Control& control, const ClassContract& contract)
    : LibraryProxy(control.object(), contract)
{}

// Only the contract's address is kept, so the contract must outlive the proxy; the proxy headers
// pass namespace-scope constants.
LibraryProxy::LibraryProxy(com::ObjectRef object, const ClassContract& contract)
    : contract_(&contract)
    , object_(std::move(object))
{
    // This must come before typeInfo(), which dereferences the object.
    if (!object_) com::raise(com::err::ObjectNotSet);
    // The class is known by its dispatch interface, as a typed variable would check it.
    if (object_->typeInfo().iid() != QUuid(QString::fromUtf16(contract.dispatchIid)))
        com::raise(com::err::TypeMismatch);
}

bool LibraryProxy::isOf(const forms::Control& control, const ClassContract& contract)
{
    // The prog-id is compared ignoring case, so "kavenumlib.kavenum" matches the published
    // "KavenumLib.Kavenum".
    return control.typeName().compare(QString::fromUtf16(contract.progId), Qt::CaseInsensitive) == 0;
}

QString LibraryProxy::nameOf(const ClassContract& contract, int member)
{
    const MemberContract* m = contract.find(member);
    if (!m) com::raise(com::err::NotSupported);
    return QString::fromUtf16(m->name);
}

// A member that the enumeration has but the table lacks fails here at call time, before any
// dispatch.
DispId LibraryProxy::idOf(int member) const
{
    const MemberContract* m = contract_->find(member);
    if (!m) com::raise(com::err::NotSupported);
    return m->id;
}

com::Variant LibraryProxy::get(int member) const { return object_->get(idOf(member)); }

void LibraryProxy::put(int member, const com::Variant& value) const { object_->put(idOf(member), value); }

void LibraryProxy::putRef(int member, const com::Variant& value) const { object_->putRef(idOf(member), value); }

com::Variant LibraryProxy::call(int member, std::span<com::Variant> args) const
{
    return object_->call(idOf(member), args);
}

}  // namespace cheques::proxies

/*
 * Gives Object its name-based and shorthand entry points, and every one of them ends in the
 * id-based invoke each class implements. A name resolves through typeInfo().idOf, and an unknown
 * name raises 438 before any call is made.
 */
#include "Object.h"

#include "RuntimeError.h"

namespace talvex::com {

Object::~Object() = default;

// These raisers let the DispatchMap template in the header raise 438 and 450.
void raiseNotSupported() { raise(err::NotSupported); }
void raiseWrongArgumentCount() { raise(err::WrongArgumentCount); }

Variant Object::invoke(QStringView name, InvokeKind kind, std::span<Variant> args)
{
    const DispId id = typeInfo().idOf(name);
    if (id == dispid::Unknown) raise(err::NotSupported);
    return invoke(id, kind, args);
}

Variant Object::get(DispId id) { return invoke(id, PropertyGet, {}); }

void Object::put(DispId id, const Variant& value)
{
    // The value is copied because invoke takes a mutable span that a callee may write back into.
    // For a put, the value is the last (here the only) argument.
    Variant arg = value;
    invoke(id, PropertyPut, std::span<Variant>(&arg, 1));
}

void Object::putRef(DispId id, const Variant& value)
{
    Variant arg = value;
    invoke(id, PropertyPutRef, std::span<Variant>(&arg, 1));
}

Variant Object::call(DispId id, std::span<Variant> args) { return invoke(id, Method, args); }

Variant Object::get(QStringView name) { return invoke(name, PropertyGet, {}); }

void Object::put(QStringView name, const Variant& value)
{
    Variant arg = value;
    invoke(name, PropertyPut, std::span<Variant>(&arg, 1));
}

Variant Object::call(QStringView name, std::span<Variant> args) { return invoke(name, Method, args); }

}  // namespace talvex::com

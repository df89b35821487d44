// EventObject: no late-bound members.
#include "EventObject.h"

#include "com/RuntimeError.h"

namespace talvex::forms {

const com::TypeInfo& EventObject::typeInfo() const
{
    // Built once: named "Object", with a null GUID and no members.
    static const com::TypeInfo info(QStringLiteral("Object"), QUuid(), {});
    return info;
}

// Every late-bound call raises not-supported.
com::Variant EventObject::invoke(com::DispId, com::InvokeKind, std::span<com::Variant>) { com::raiseNotSupported(); }

}  // namespace talvex::forms

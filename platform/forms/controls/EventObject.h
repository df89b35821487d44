// Event objects: the small component objects the common controls hand to handlers.
#pragma once

#include "forms/Control.h"

namespace talvex::forms {

// A small component object handed to handlers as an event argument (a list item, a column
// header, a toolbar button); it answers no late-bound calls.
class EventObject : public com::Object {
public:
    const com::TypeInfo& typeInfo() const override;
    com::Variant invoke(com::DispId id, com::InvokeKind kind, std::span<com::Variant> args) override;
};

}  // namespace talvex::forms

// A value a host writes into a text property, read as text: Null (an empty bound field) and Empty
// are the empty text, as the runtime's string conversion of a text property made them.
#pragma once

#include "com/Variant.h"

#include <QString>

namespace talvex::pack {

inline QString textOf(const com::Variant& v) { return v.isNull() || v.isEmpty() ? QString() : v.toString(); }

}  // namespace talvex::pack

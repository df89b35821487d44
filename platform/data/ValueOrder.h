// The order of two held values, as Sort, Filter and Find see it: Null before everything, text
// case-blind (Collation.h), dates and numbers by value; and the test of a value unchanged
// since it was read, which the optimistic check of an update uses.
#pragma once

#include "com/Variant.h"

#include <optional>

namespace talvex::data::detail {

// Nothing when the two cannot be compared (a Null, or kinds without a common order).
std::optional<int> compareValues(const com::Variant& a, const com::Variant& b);
// A total order for sorting: Nulls first, then by value; numbers before text.
int sortOrder(const com::Variant& a, const com::Variant& b);
// Same type and same value, Null equal to Null.
bool identical(const com::Variant& a, const com::Variant& b);

}  // namespace talvex::data::detail

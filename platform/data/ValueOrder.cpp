// The order of held values for Sort, Filter and Find.
#include "ValueOrder.h"

#include "Collation.h"

#include "com/RuntimeError.h"

namespace talvex::data::detail {

using com::Variant;

std::optional<int> compareValues(const Variant& a, const Variant& b)
{
    if (a.isNull() || a.isEmpty() || b.isNull() || b.isEmpty()) return std::nullopt;
    if (a.isString() && b.isString()) return compareNoCase(a.toString(), b.toString());
    try {
        if (a.type() == com::VarType::Date || b.type() == com::VarType::Date) {
            const double x = a.toDate().serial(), y = b.toDate().serial();
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        return com::compare(a, b, com::CompareMode::Text);
    } catch (const com::RuntimeError&) {
        // Kinds without a common order (text that is no number against a number) never match.
        return std::nullopt;
    }
}

int sortOrder(const Variant& a, const Variant& b)
{
    const bool an = a.isNull() || a.isEmpty(), bn = b.isNull() || b.isEmpty();
    if (an || bn) return an == bn ? 0 : (an ? -1 : 1);
    const auto c = compareValues(a, b);
    if (c) return *c;
    // Unlike kinds: numbers before text.
    return a.isString() == b.isString() ? 0 : (a.isString() ? 1 : -1);
}

bool identical(const Variant& a, const Variant& b)
{
    if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
    if (a.type() != b.type()) return false;
    return com::equals(a, b, com::CompareMode::Binary);
}

}  // namespace talvex::data::detail

// The identity table of a pack control with plain properties, and the values it keeps: the
// control's member rows (name, which is also its property-bag key and the name of its
// property-changed notice; dispatch id; type; value at creation) read through the component
// model's member-table engine, with the order the keys are saved and read in. Values are stored
// as the type of their row says: colours as 32-bit values, enumerations as 16-bit integers (a
// value outside the range fails with the overflow error before anything is stored), Booleans,
// texts.
#pragma once

#include "PackUnits.h"

#include "com/MemberTable.h"

#include <QStringList>
#include <vector>

namespace talvex::pack {

using com::invokeProperty;

template <class Prop>
struct PropertyTable : com::MemberTable<Prop> {
    PropertyTable(com::MemberRows rows, std::vector<Prop> order)
        : com::MemberTable<Prop>(rows)
        , bagOrder(std::move(order))
    {}

    std::vector<Prop> bagOrder;  // keys saved and read in this order

    QStringList bagKeys() const { return com::MemberTable<Prop>::bagKeys(bagOrder); }
};

// A control's property values, typed by its table.
template <class Prop>
class PropertyValues {
public:
    explicit PropertyValues(const PropertyTable<Prop>& table) : table_(table) { reset(); }

    // Every property back to its value at creation.
    void reset()
    {
        values_.clear();
        for (const com::MemberRow& r : table_.rows()) {
            if (r.member == com::MemberRow::kUnnamed) continue;
            if (values_.size() <= static_cast<size_t>(r.member)) values_.resize(static_cast<size_t>(r.member) + 1);
            values_[static_cast<size_t>(r.member)] = r.initial.toVariant();
        }
    }

    const com::Variant& get(Prop p) const { return values_[static_cast<size_t>(p)]; }

    // Converts to the row's type first, so a failing conversion stores nothing.
    void set(Prop p, const com::Variant& v) { values_[static_cast<size_t>(p)] = converted(table_.row(p).type, v); }

    uint32_t colour(Prop p) const { return static_cast<uint32_t>(get(p).toLong()); }
    int16_t integer(Prop p) const { return static_cast<int16_t>(get(p).toLong()); }
    bool flag(Prop p) const { return get(p).toBool(); }
    QString text(Prop p) const { return get(p).toString(); }

private:
    static com::Variant converted(com::VarType type, const com::Variant& v)
    {
        switch (type) {
        case com::VarType::Integer: return com::Variant::integer(integer16(v.toLong()));
        case com::VarType::Boolean: return com::Variant(v.toBool());
        case com::VarType::String: return com::Variant(v.toString());
        default: return com::Variant(v.toLong());
        }
    }

    const PropertyTable<Prop>& table_;
    std::vector<com::Variant> values_;
};

}  // namespace talvex::pack

// The identity table of a pack control with plain properties, and the values it keeps: one row
// per property (name, which is also its property-bag key and the name of its property-changed
// notice; dispatch id; type; value at creation), the order the keys are saved and read in, and
// the dispatch interface built from the rows. Values are stored as the type of their row says:
// colours as 32-bit values, enumerations as 16-bit integers (a value outside the range fails
// with the overflow error before anything is stored), Booleans, texts.
#pragma once

#include "PackUnits.h"

#include "com/TypeInfo.h"

#include <QStringList>
#include <optional>
#include <span>
#include <vector>

namespace talvex::pack {

template <class Prop>
struct PropertyRow {
    Prop prop;
    const char* name;
    com::DispId id;
    com::VarType type;  // Long (colour), Integer, Boolean or String
    com::Variant initial;
    uint16_t kinds = com::PropertyGet | com::PropertyPut;
};

template <class Prop>
struct PropertyTable {
    std::vector<PropertyRow<Prop>> rows;  // in the order of the dispatch interface, one per Prop
    std::vector<Prop> bagOrder;           // keys saved and read in this order

    const PropertyRow<Prop>& row(Prop p) const { return rows[static_cast<size_t>(p)]; }
    QString name(Prop p) const { return QString::fromLatin1(row(p).name); }

    std::optional<Prop> propOf(com::DispId id) const
    {
        for (const auto& r : rows)
            if (r.id == id) return r.prop;
        return std::nullopt;
    }

    QStringList bagKeys() const
    {
        QStringList keys;
        for (Prop p : bagOrder) keys << name(p);
        return keys;
    }

    // The members of the dispatch interface: the properties, then `methods`.
    std::vector<com::MemberInfo> members(std::vector<com::MemberInfo> methods = {}) const
    {
        std::vector<com::MemberInfo> m;
        m.reserve(rows.size() + methods.size());
        for (const auto& r : rows) m.push_back({r.id, QString::fromLatin1(r.name), r.kinds, {}, r.type});
        for (auto& extra : methods) m.push_back(std::move(extra));
        return m;
    }
};

// A property of `control` called late-bound by its dispatch id: a get (or a call without
// arguments) answers the value, a put stores its one argument; an id no row has is not
// supported.
template <class Prop, class Control>
com::Variant invokeProperty(const PropertyTable<Prop>& table, Control& control, com::DispId id, com::InvokeKind kind,
                            std::span<com::Variant> args)
{
    const auto p = table.propOf(id);
    if (!p) com::raise(com::err::NotSupported);
    if (kind == com::PropertyGet || kind == com::Method) {
        if (!args.empty()) com::raise(com::err::WrongArgumentCount);
        return control.property(*p);
    }
    if (args.size() != 1) com::raise(com::err::WrongArgumentCount);
    control.setProperty(*p, args.back());
    return {};
}

// A control's property values, typed by its table.
template <class Prop>
class PropertyValues {
public:
    explicit PropertyValues(const PropertyTable<Prop>& table) : table_(table) { reset(); }

    // Every property back to its value at creation.
    void reset()
    {
        values_.clear();
        for (const auto& r : table_.rows) values_.push_back(r.initial);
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

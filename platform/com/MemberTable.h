// The one engine behind every class's identity table. A class writes its members as constant
// rows (name, dispatch id, how it is invoked, type, property-bag key, default, description,
// arguments), in the order of its interface; this engine answers what dispatch, persistence, the
// type information and the program's typed proxies ask of such a table: a row by dispatch id, by
// name or by the class's own member enumeration, the keys in the order a class saves them, and
// the members as type information. Tables stay data; no class writes a lookup of its own.
#pragma once

#include "RuntimeError.h"
#include "TypeInfo.h"
#include "Variant.h"

#include <QStringList>
#include <array>
#include <optional>
#include <span>
#include <type_traits>
#include <vector>

namespace talvex::com {

inline constexpr uint16_t kGet = PropertyGet;
inline constexpr uint16_t kGetPut = PropertyGet | PropertyPut;
inline constexpr uint16_t kGetPutRef = PropertyGet | PropertyPutRef;
inline constexpr uint16_t kGetPutAndRef = PropertyGet | PropertyPut | PropertyPutRef;
inline constexpr uint16_t kMethod = Method;

// A default as a table writes it: a constant, read as a Variant.
class TableValue {
public:
    constexpr TableValue() = default;

    static constexpr TableValue boolean(bool b) { return {VarType::Boolean, b ? 1 : 0}; }
    static constexpr TableValue longValue(int32_t v) { return {VarType::Long, v}; }
    // Colours are 32-bit values; the system colours (0x800000nn) read back negative.
    static constexpr TableValue colour(uint32_t v) { return {VarType::Long, static_cast<int32_t>(v)}; }
    static constexpr TableValue integer(int16_t v) { return {VarType::Integer, v}; }
    static constexpr TableValue byte(uint8_t v) { return {VarType::Byte, v}; }
    static constexpr TableValue currency(int64_t tenThousandths) { return {VarType::Currency, tenThousandths}; }
    static constexpr TableValue single(float v) { return real(VarType::Single, v); }
    static constexpr TableValue dbl(double v) { return real(VarType::Double, v); }
    static constexpr TableValue text(const char16_t* s)
    {
        TableValue t{VarType::String, 0};
        t.text_ = s;
        return t;
    }
    static constexpr TableValue null() { return {VarType::Null, 0}; }

    constexpr bool isEmpty() const { return type_ == VarType::Empty; }
    Variant toVariant() const;
    operator Variant() const { return toVariant(); }  // NOLINT(google-explicit-constructor): rows read as values

private:
    constexpr TableValue(VarType type, int64_t whole) : type_(type), whole_(whole) {}
    static constexpr TableValue real(VarType type, double v)
    {
        TableValue t{type, 0};
        t.real_ = v;
        return t;
    }

    VarType type_ = VarType::Empty;
    int64_t whole_ = 0;
    double real_ = 0;
    const char16_t* text_ = u"";
};

// An argument of a method or an event.
struct ParamRow {
    const char16_t* name = nullptr;  // null: no argument
    VarType type = VarType::Variant;
    bool byRef = true;
};
constexpr ParamRow byRef(const char16_t* name, VarType type) { return {name, type, true}; }
constexpr ParamRow byVal(const char16_t* name, VarType type) { return {name, type, false}; }
using Params = std::array<ParamRow, 4>;

// The type of a row: a plain type, or one of the standard types (a colour is a 32-bit value, a
// font or a picture an object), as `kColour`, `kFont` and `kPicture` write them.
struct RowType {
    constexpr RowType(VarType type, StandardType standard = StandardType::None)  // NOLINT: a plain type reads as one
        : type(type)
        , standard(standard)
    {}
    VarType type;
    StandardType standard;
};
inline constexpr RowType kColour{VarType::Long, StandardType::Colour};
inline constexpr RowType kFont{VarType::Object, StandardType::Font};
inline constexpr RowType kPicture{VarType::Object, StandardType::Picture};

// One member of an interface.
struct MemberRow {
    static constexpr int kUnnamed = -1;  // a member the class's enumeration does not name

    int member = kUnnamed;
    const char16_t* name = u"";  // also the name of its property-changed notice
    DispId id = dispid::Unknown;
    uint16_t kinds = Method;                // InvokeKind flags
    VarType type = VarType::Empty;          // of a property, or of a method's result
    const char16_t* key = nullptr;          // property-bag key; null when not kept
    TableValue initial;                     // a new instance's value and the bag's default; Empty where
                                            // the control decides (the ambient font, a display name)
    const char16_t* description = nullptr;  // what a property browser shows; null: none
    Params params = {};
    StandardType standard = StandardType::None;

    constexpr MemberRow() = default;
    // A member the class names by its enumeration value `m`.
    template <class M>
    requires std::is_enum_v<M>
    constexpr MemberRow(M m, const char16_t* name, DispId id, uint16_t kinds, RowType type,
                        const char16_t* key = nullptr, TableValue initial = {}, const char16_t* description = nullptr,
                        Params params = {})
        : member(static_cast<int>(m))
        , name(name)
        , id(id)
        , kinds(kinds)
        , type(type.type)
        , key(key)
        , initial(initial)
        , description(description)
        , params(params)
        , standard(type.standard)
    {}
    // A method or an event the class calls by its id alone.
    constexpr MemberRow(const char16_t* name, DispId id, uint16_t kinds = Method, VarType type = VarType::Empty,
                        Params params = {})
        : name(name)
        , id(id)
        , kinds(kinds)
        , type(type)
        , params(params)
    {}

    QString nameText() const { return QString::fromUtf16(name); }
    QString keyText() const { return key ? QString::fromUtf16(key) : QString(); }
    constexpr bool isMethod() const { return kinds == Method; }
    constexpr int paramCount() const
    {
        int n = 0;
        while (n < static_cast<int>(params.size()) && params[static_cast<size_t>(n)].name) ++n;
        return n;
    }
};

using MemberRows = std::span<const MemberRow>;

constexpr const MemberRow* findRow(MemberRows rows, DispId id)
{
    for (const MemberRow& r : rows)
        if (r.id == id) return &r;
    return nullptr;
}

constexpr const MemberRow* findMember(MemberRows rows, int member)
{
    for (const MemberRow& r : rows)
        if (r.member == member && member != MemberRow::kUnnamed) return &r;
    return nullptr;
}

const MemberRow* findRow(MemberRows rows, QStringView name);  // case-insensitive

// The rows as type information, in table order.
std::vector<MemberInfo> memberInfos(MemberRows rows);
TypeInfo typeInfoOf(const QString& interfaceName, const char16_t* iid, MemberRows rows);

// Whether every id of a table is its own and every enumeration value names at most one row.
constexpr bool idsAreUnique(MemberRows rows)
{
    for (size_t i = 0; i < rows.size(); ++i)
        for (size_t j = i + 1; j < rows.size(); ++j)
            if (rows[i].id == rows[j].id || (rows[i].member != MemberRow::kUnnamed && rows[i].member == rows[j].member))
                return false;
    return true;
}

// A class's table read through its own member enumeration.
template <class M>
class MemberTable {
public:
    constexpr explicit MemberTable(MemberRows rows) : rows_(rows) {}

    constexpr MemberRows rows() const { return rows_; }
    // The row of a member the table holds (a member it lacks is a fault of the table).
    constexpr const MemberRow& row(M m) const { return *findMember(rows_, static_cast<int>(m)); }
    constexpr bool has(M m) const { return findMember(rows_, static_cast<int>(m)) != nullptr; }
    constexpr DispId idOf(M m) const { return row(m).id; }
    QString name(M m) const { return row(m).nameText(); }
    Variant initial(M m) const { return row(m).initial.toVariant(); }

    constexpr const MemberRow* find(DispId id) const { return findRow(rows_, id); }
    const MemberRow* find(QStringView name) const { return findRow(rows_, name); }
    // The member a dispatch id names; none for an unnamed row or an id the table lacks.
    constexpr std::optional<M> memberOf(DispId id) const
    {
        const MemberRow* r = find(id);
        if (!r || r->member == MemberRow::kUnnamed) return std::nullopt;
        return static_cast<M>(r->member);
    }

    // The keys of `order`, in that order.
    QStringList bagKeys(std::span<const M> order) const
    {
        QStringList keys;
        for (M m : order) keys << row(m).keyText();
        return keys;
    }

    std::vector<MemberInfo> members() const { return memberInfos(rows_); }

private:
    MemberRows rows_;
};

// A property of `control` called late-bound by its dispatch id: a get (or a call without
// arguments) answers `control.property(m)`, a put stores its one argument through
// `control.setProperty(m, v)`. An id the table does not name, a get of a property that has
// only a put and a put of a read-only property are not supported.
template <class M, class Control>
Variant invokeProperty(const MemberTable<M>& table, Control& control, DispId id, InvokeKind kind,
                       std::span<Variant> args)
{
    const MemberRow* row = table.find(id);
    if (!row || row->member == MemberRow::kUnnamed) raise(err::NotSupported);
    const auto m = static_cast<M>(row->member);
    if (kind == PropertyGet || kind == Method) {
        if (!args.empty()) raise(err::WrongArgumentCount);
        if (!(row->kinds & PropertyGet)) raise(err::NotSupported);
        return control.property(m);
    }
    if (!(row->kinds & (PropertyPut | PropertyPutRef))) raise(err::NotSupported);
    if (args.size() != 1) raise(err::WrongArgumentCount);
    control.setProperty(m, args.back());
    return {};
}

}  // namespace talvex::com

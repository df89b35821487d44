// Type information of a component class: its members with their dispatch ids, kinds and
// argument passing, found by id or by case-insensitive name. Dispatch, events and the typed
// proxies of the program all read it.
#pragma once

#include "Variant.h"

#include <QString>
#include <QUuid>
#include <cstdint>
#include <vector>

namespace talvex::com {

using DispId = int32_t;

// Standard member ids of the component model.
namespace dispid {
inline constexpr DispId Unknown = -1;
inline constexpr DispId Value = 0;
inline constexpr DispId BackColor = -501;
inline constexpr DispId Font = -512;
inline constexpr DispId ForeColor = -513;
inline constexpr DispId Enabled = -514;
inline constexpr DispId Hwnd = -515;
inline constexpr DispId Text = -517;
inline constexpr DispId Caption = -518;
inline constexpr DispId Appearance = -520;
inline constexpr DispId AboutBox = -552;
inline constexpr DispId Click = -600;
inline constexpr DispId DblClick = -601;
inline constexpr DispId KeyDown = -602;
inline constexpr DispId KeyPress = -603;
inline constexpr DispId KeyUp = -604;
inline constexpr DispId MouseDown = -605;
inline constexpr DispId MouseMove = -606;
inline constexpr DispId MouseUp = -607;
}  // namespace dispid

// How a member is invoked; a property has a get and a put (or put-by-reference) side.
enum InvokeKind : uint16_t {
    Method = 1,
    PropertyGet = 2,
    PropertyPut = 4,
    PropertyPutRef = 8,
};

struct ParamInfo {
    QString name;
    VarType type = VarType::Variant;
    bool byRef = false;  // changes the callee makes reach the caller
    bool optional = false;
};

// The standard type a property holds, which the platform's standard property page of that
// type edits (None: any other).
enum class StandardType : uint8_t { None, Colour, Font, Picture };

struct MemberInfo {
    DispId id = dispid::Unknown;
    QString name;
    uint16_t kinds = Method;          // InvokeKind flags
    std::vector<ParamInfo> params;    // for a property: its index arguments only
    VarType result = VarType::Empty;  // property type or method result (Empty: none)
    QString description = {};         // what a property browser shows for it ("" when none)
    StandardType standard = StandardType::None;
};

class TypeInfo {
public:
    TypeInfo(QString name, QUuid iid, std::vector<MemberInfo> members);

    const QString& name() const { return name_; }
    const QUuid& iid() const { return iid_; }
    const std::vector<MemberInfo>& members() const { return members_; }

    const MemberInfo* find(DispId id) const;
    const MemberInfo* find(QStringView name) const;  // case-insensitive
    DispId idOf(QStringView name) const;             // dispid::Unknown when absent

private:
    QString name_;
    QUuid iid_;
    std::vector<MemberInfo> members_;
};

// Whether two names are equal ignoring case, as QStringView::compare with Qt::CaseInsensitive
// tells, quicker for ASCII names.
bool sameNameIgnoringCase(QStringView a, QStringView b);

// What a creatable class is: its ids and its dispatch and event interfaces.
struct ClassInfo {
    QUuid clsid;
    QString progId;
    const TypeInfo* dispatch = nullptr;
    const TypeInfo* events = nullptr;  // null when the class raises no events
};

}  // namespace talvex::com

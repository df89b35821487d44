// A host control as the report run reads it: the object with the dispatch ids of the members
// the run reads, each looked up once per type of object and run instead of by name at every
// read. Only the ids are kept: every read still asks the control, since a host handler may
// change any value between two reads (in `FormatarControle`, say). The library's own field
// behind its host's extender is asked through its own getter: a report reads some seventeen
// members of every field it prints, and each late-bound read looks the id up twice (the
// extender's, then the field's table).
#pragma once

#include "com/Object.h"

#include <array>
#include <cstdint>

namespace talvex::uc {
class ExtenderObject;
}

namespace folhara {

class ReportField;

// The members the run reads of band controls and their fonts, of its bands and of its
// recordset (these several times per record as well).
enum class Member : uint8_t {
    Left,
    Top,
    Width,
    Height,
    Visible,
    Font,
    ForeColor,
    Alignment,
    WordWrap,
    AutoSize,
    Mostrar,
    X1,
    Y1,
    X2,
    Y2,
    BorderStyle,
    BorderWidth,
    DrawMode,
    BorderColor,
    Shape,
    FillColor,
    FillStyle,
    Picture,
    Stretch,
    Tag,
    Image,
    Object,
    Campo,
    Formula,
    Caption,
    MostrarSeRepetir,
    UltimoValor,
    Formato,
    Name,
    Size,
    Bold,
    Italic,
    Strikethrough,
    Underline,
    QuebraAntes,
    QuebraDepois,
    Eof,
    RecordCount,
    AbsolutePosition,
    Fields,
    MoveNext,
    Count
};

// The ids of those members for one type of object, looked up at their first read.
class MemberIds {
public:
    // The id of the member for objects of `type` (dispid::Unknown when they lack it).
    talvex::com::DispId id(const talvex::com::TypeInfo& type, Member member);

private:
    static constexpr talvex::com::DispId kNotLookedUp = INT32_MIN;
    const talvex::com::TypeInfo* type_ = nullptr;
    std::array<talvex::com::DispId, size_t(Member::Count)> ids_{};
};

class BoundControl {
public:
    explicit BoundControl(talvex::com::ObjectRef object = nullptr);

    const talvex::com::ObjectRef& object() const { return object_; }
    // A read or write as late binding by name would do it: error 91 without an object, 438
    // for a member the object lacks.
    talvex::com::Variant get(Member member);
    void put(Member member, const talvex::com::Variant& value);
    double number(Member member) { return get(member).toDouble(); }

private:
    talvex::com::DispId idOf(Member member);
    // The field read directly while its host holds it; nullptr for any other control.
    ReportField* ownField() const;
    // The field's own member a read of `member` names (as FieldProp), or kNotTheFields.
    int8_t fieldMember(Member member);

    static constexpr int8_t kNotLookedUp = -2, kNotTheFields = -1;
    talvex::com::ObjectRef object_;
    MemberIds ids_;
    const talvex::uc::ExtenderObject* extender_ = nullptr;  // when the object is one
    ReportField* field_ = nullptr;                          // the library's field the object is or stands for
    std::array<int8_t, size_t(Member::Count)> fieldMembers_{};
};

// Reads a member of any object through ids kept for its type (a font, say).
talvex::com::Variant readMember(talvex::com::Object& object, MemberIds& ids, Member member);
// Invokes a member of any object through ids kept for its type, as a call by name would.
talvex::com::Variant invokeMember(talvex::com::Object& object, MemberIds& ids, Member member,
                                  talvex::com::InvokeKind kind, std::span<talvex::com::Variant> args = {});

}  // namespace folhara

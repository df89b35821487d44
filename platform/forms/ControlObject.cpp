// Object faces of intrinsic controls: the member tables of each kind, and dispatch to the control.
#include "ControlObject.h"

#include "Control.h"
#include "com/RuntimeError.h"

#include <QHash>
#include <memory>

namespace talvex::forms {

namespace {

using com::VarType;

// Members every control shares, with fixed ids.
enum CommonId : com::DispId {
    // Ids run on from 1 in the order of kCommon, so entry i of that table gets id FName + i, which
    // buildTypeInfo relies on; the line ends come last so that "id < FX1" picks out Name through
    // Height.
    FName = 1,
    FIndex,
    FContainer,
    FParent,
    FVisible,
    FEnabled,
    FTag,
    FTabIndex,
    FTabStop,
    FToolTipText,
    FLeft,
    FTop,
    FWidth,
    FHeight,
    FX1,
    FY1,
    FX2,
    FY2,
    // The common ids stop at 18, so kind ids from 100 can never collide with them.
    FirstKindId = 100,  // a kind's own members, in table order, answered by the control by name
};

// One row of a member table; a read-only row is offered for reading only, any other for reading
// and assignment.
struct Member {
    const char16_t* name;
    VarType type;
    bool readOnly = false;
};

// The order here must match CommonId: kCommon[4], "Visible", gets id FName + 4 = 5 = FVisible, so
// reordering either one alone mislabels members.
constexpr Member kCommon[] = {
    {u"Name", VarType::String, true},   {u"Index", VarType::Integer, true}, {u"Container", VarType::Object, true},
    {u"Parent", VarType::Object, true}, {u"Visible", VarType::Boolean},     {u"Enabled", VarType::Boolean},
    {u"Tag", VarType::String},          {u"TabIndex", VarType::Integer},    {u"TabStop", VarType::Boolean},
    {u"ToolTipText", VarType::String},  {u"Left", VarType::Single},         {u"Top", VarType::Single},
    {u"Width", VarType::Single},        {u"Height", VarType::Single},       {u"X1", VarType::Single},
    {u"Y1", VarType::Single},           {u"X2", VarType::Single},           {u"Y2", VarType::Single},
};

// Which common members a kind has: a line is placed by its ends, drawings take no focus.
enum class Shared { Everything, Drawing, LineEnds };

struct Kind {
    const char16_t* typeName;
    Shared shared;
    std::initializer_list<Member> own;
};

// A type name missing from this table gets the common members of Shared::Everything and no own
// members.
const Kind kKinds[] = {
    {u"Label",
     Shared::Drawing,
     {{u"Caption", VarType::String},
      {u"Font", VarType::Object},
      {u"ForeColor", VarType::Long},
      {u"BackColor", VarType::Long},
      {u"BackStyle", VarType::Integer},
      {u"Alignment", VarType::Integer},
      {u"WordWrap", VarType::Boolean},
      {u"AutoSize", VarType::Boolean},
      {u"BorderStyle", VarType::Integer}}},
    {u"Line",
     Shared::LineEnds,
     {{u"BorderStyle", VarType::Integer},
      {u"BorderWidth", VarType::Integer},
      {u"BorderColor", VarType::Long},
      {u"DrawMode", VarType::Integer}}},
    {u"Shape",
     Shared::Drawing,
     {{u"Shape", VarType::Integer},
      {u"FillColor", VarType::Long},
      {u"FillStyle", VarType::Integer},
      {u"BorderStyle", VarType::Integer},
      {u"BorderWidth", VarType::Integer},
      {u"BorderColor", VarType::Long},
      {u"DrawMode", VarType::Integer},
      {u"BackColor", VarType::Long},
      {u"BackStyle", VarType::Integer}}},
    {u"Image", Shared::Drawing, {{u"Picture", VarType::Object}, {u"Stretch", VarType::Boolean}}},
    {u"PictureBox",
     Shared::Everything,
     {{u"Picture", VarType::Object},          {u"Image", VarType::Object, true}, {u"BackColor", VarType::Long},
      {u"BorderStyle", VarType::Integer},     {u"AutoRedraw", VarType::Boolean}, {u"hDC", VarType::Long, true},
      {u"ForeColor", VarType::Long},          {u"FillColor", VarType::Long},     {u"FillStyle", VarType::Integer},
      {u"DrawStyle", VarType::Integer},       {u"DrawWidth", VarType::Integer},  {u"DrawMode", VarType::Integer},
      {u"FontTransparent", VarType::Boolean}, {u"ScaleMode", VarType::Integer},  {u"ScaleLeft", VarType::Single},
      {u"ScaleTop", VarType::Single},         {u"ScaleWidth", VarType::Single},  {u"ScaleHeight", VarType::Single},
      {u"CurrentX", VarType::Single},         {u"CurrentY", VarType::Single}}},
    {u"TextBox",
     Shared::Everything,
     {{u"Text", VarType::String},
      {u"SelStart", VarType::Long},
      {u"SelLength", VarType::Long},
      {u"SelText", VarType::String},
      {u"MaxLength", VarType::Long},
      {u"Locked", VarType::Boolean}}},
    {u"ComboBox",
     Shared::Everything,
     {{u"Text", VarType::String},
      {u"ListIndex", VarType::Integer},
      {u"ListCount", VarType::Integer, true},
      {u"NewIndex", VarType::Integer, true},
      {u"SelStart", VarType::Long},
      {u"SelLength", VarType::Long}}},
    {u"CheckBox", Shared::Everything, {{u"Value", VarType::Integer}, {u"Caption", VarType::String}}},
    {u"MaskedEdit",
     Shared::Everything,
     {{u"Text", VarType::String}, {u"Mask", VarType::String}, {u"MaxLength", VarType::Integer}}},
    {u"DTPicker", Shared::Everything, {{u"Value", VarType::Variant}}},
};

// Everything keeps ids 1 to 14 (Name to Height); Drawing drops TabIndex, TabStop and ToolTipText
// from those; LineEnds keeps Name, Index, Container, Parent, Visible, Tag and X1 to Y2, but not
// Enabled, the tab members or Left/Top/Width/Height.
bool hasCommon(Shared shared, CommonId id)
{
    switch (shared) {
    case Shared::Everything: return id < FX1;
    case Shared::Drawing: return id < FX1 && id != FTabIndex && id != FTabStop && id != FToolTipText;
    case Shared::LineEnds:
        return id == FName || id == FIndex || id == FContainer || id == FParent || id == FVisible || id == FTag
               || id >= FX1;
    }
    return false;
}

com::MemberInfo memberInfo(com::DispId id, const Member& m)
{
    com::MemberInfo info;
    info.id = id;
    info.name = QString::fromUtf16(m.name);
    // invoke tests only the PropertyPut flag, so a read-only member refuses both kinds of
    // assignment.
    info.kinds = m.readOnly ? com::PropertyGet : (com::PropertyGet | com::PropertyPut | com::PropertyPutRef);
    info.result = m.type;
    return info;
}

// The scan does not stop at a match, so if a name were listed twice the last entry would win; the
// comparison is case-sensitive. For "Line": the 10 common members it shares, then BorderStyle 100,
// BorderWidth 101, BorderColor 102, DrawMode 103.
std::unique_ptr<com::TypeInfo> buildTypeInfo(const QString& typeName)
{
    const Kind* kind = nullptr;
    for (const Kind& k : kKinds)
        if (typeName == QStringView(k.typeName)) kind = &k;
    const Shared shared = kind ? kind->shared : Shared::Everything;
    std::vector<com::MemberInfo> members;
    for (int i = 0; i < int(std::size(kCommon)); ++i) {
        const auto id = CommonId(FName + i);
        if (hasCommon(shared, id)) members.push_back(memberInfo(id, kCommon[i]));
    }
    if (kind) {
        com::DispId id = FirstKindId;
        for (const Member& m : kind->own) members.push_back(memberInfo(id++, m));
    }
    return std::make_unique<com::TypeInfo>(typeName, QUuid(), std::move(members));
}

}  // namespace

// Built once per type name on first request and never dropped; each TypeInfo sits on the heap
// behind a shared_ptr, so the reference returned stays valid even when the hash grows and moves
// its entries.
const com::TypeInfo& ControlObject::typeInfoOf(const QString& typeName)
{
    static QHash<QString, std::shared_ptr<com::TypeInfo>> cache;
    auto it = cache.find(typeName);
    if (it == cache.end()) it = cache.insert(typeName, buildTypeInfo(typeName));
    return **it;
}

// The weak pointer expires when the control's lifetime owner releases it, which is how a face
// outlives its control without dangling.
ControlObject::ControlObject(Control& control) : control_(control.lifetime()) {}

const com::TypeInfo& ControlObject::typeInfo() const
{
    // A gone control reports an empty type, so no member lookup succeeds on it.
    static const com::TypeInfo gone(QStringLiteral("Nothing"), QUuid(), {});
    const auto alive = control_.lock();
    return alive ? typeInfoOf((*alive)->typeName()) : gone;
}

Control& ControlObject::control() const
{
    const auto alive = control_.lock();
    if (!alive) com::raise(com::err::ObjectNotSet);
    return **alive;
}

// control() comes first, so a gone control raises "object not set" rather than "not supported"
// from the empty "Nothing" type.
com::Variant ControlObject::invoke(com::DispId id, com::InvokeKind kind, std::span<com::Variant> args)
{
    Control& c = control();
    // The member is looked up in this kind's table, so an id the kind lacks (FLeft on a Line, say)
    // is refused here even though the switch below has a case for it.
    const com::MemberInfo* member = typeInfo().find(id);
    if (!member) com::raiseNotSupported();
    // Put and PutRef are treated alike; the assigned value is the last argument.
    const bool put = kind & (com::PropertyPut | com::PropertyPutRef);
    if (put && !(member->kinds & com::PropertyPut)) com::raise(com::err::ReadOnlyProperty);
    if (put && args.empty()) com::raiseWrongArgumentCount();
    const com::Variant value = put ? args.back() : com::Variant();
    ControlHost& form = c.host();
    // Only Left, Top and the line ends of a control sitting directly on the form are converted as
    // positions; sizes, and positions inside a container, are converted as plain lengths.
    const bool onForm = c.Container() == nullptr;
    auto units = [&](int twips, Axis axis, bool position) {
        return com::Variant::single(float(form.unitsFromTwips(twips, axis, position && onForm)));
    };
    auto twips = [&](Axis axis, bool position) {
        return form.twipsFromUnits(value.toDouble(), axis, position && onForm);
    };

    switch (id) {
    case FName: return c.Name();
    case FIndex:
        // Only a member of a control array has an Index; it is returned as a 16-bit Integer.
        if (!c.isArrayMember()) com::raise(com::err::NotAnArray);
        return com::Variant::integer(int16_t(c.Index()));
    // A control directly on the form has the form itself as its container.
    case FContainer: return c.Container() ? c.Container()->face() : form.formObject();
    case FParent: return form.formObject();
    case FVisible:
        // The comma expression runs the setter and then returns an empty Variant, the result of
        // every assignment.
        if (put) return c.setVisible(value.toBool()), com::Variant();
        return c.Visible();
    case FEnabled:
        if (put) return c.setEnabled(value.toBool()), com::Variant();
        return c.Enabled();
    case FTag:
        if (put) return c.setTag(value.toString()), com::Variant();
        return c.Tag();
    case FTabIndex:
        if (put) return c.setTabIndex(value.toInteger()), com::Variant();
        return com::Variant::integer(int16_t(c.TabIndex()));
    case FTabStop:
        if (put) return c.setTabStop(value.toBool()), com::Variant();
        return c.TabStop();
    case FToolTipText:
        if (put) return c.setToolTipText(value.toString()), com::Variant();
        return c.ToolTipText();
    case FLeft:
        // The assigned value is in the form's units; the control stores twips.
        if (put) return c.setLeft(twips(Axis::X, true)), com::Variant();
        return units(c.Left(), Axis::X, true);
    case FTop:
        if (put) return c.setTop(twips(Axis::Y, true)), com::Variant();
        return units(c.Top(), Axis::Y, true);
    case FWidth:
        if (put) return c.setWidth(twips(Axis::X, false)), com::Variant();
        return units(c.Width(), Axis::X, false);
    case FHeight:
        if (put) return c.setHeight(twips(Axis::Y, false)), com::Variant();
        return units(c.Height(), Axis::Y, false);
    case FX1:
    case FY1:
    case FX2:
    case FY2: {
        // A line's ends, which the line answers by name in twips of its container.
        const Axis axis = (id - FX1) % 2 == 0 ? Axis::X : Axis::Y;
        // The line keeps its ends as long twips under the member's own name ("X1" ...), read back
        // as positions.
        if (!put) return units(int(c.property(member->name).toLong()), axis, true);
        // The value is converted to twips and stored as a 32-bit integer.
        c.setProperty(member->name, com::Variant(int32_t(twips(axis, true))));
        return {};
    }
    default:
        // A kind's own member: the control answers it by name.
        if (put) return c.setProperty(member->name, value), com::Variant();
        return c.property(member->name);
    }
}

}  // namespace talvex::forms

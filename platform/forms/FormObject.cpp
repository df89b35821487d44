// The form as a component object.
#include "FormObject.h"

#include "Control.h"
#include "ControlsCollection.h"
#include "com/RuntimeError.h"
#include "win/Window.h"

namespace talvex::forms {

namespace {

using com::VarType;

// Builds one entry of the type info; without `kinds` the member is a read-only property.
com::MemberInfo member(com::DispId id, const char16_t* name, VarType type, uint16_t kinds = com::PropertyGet,
                       std::vector<com::ParamInfo> params = {})
{
    com::MemberInfo m;
    m.id = id;
    m.name = QString::fromUtf16(name);
    m.kinds = kinds;
    m.result = type;
    m.params = std::move(params);
    return m;
}

constexpr uint16_t kReadWrite = com::PropertyGet | com::PropertyPut;

// Ids run from 1 to 16 in declaration order. typeInfo() describes the members by these ids and
// invoke() switches on them, so a new member needs an entry in both.
enum FormId : com::DispId {
    FmName = 1,
    FmCaption,
    FmControls,
    FmScaleMode,
    FmScaleLeft,
    FmScaleTop,
    FmScaleWidth,
    FmScaleHeight,
    FmLeft,
    FmTop,
    FmWidth,
    FmHeight,
    FmVisible,
    FmActiveControl,
    FmMdiChild,
    FmHwnd,
};

}  // namespace

// Late-bound code can keep this object after its form is gone. Clearing form_ makes every later
// call raise ObjectNotSet, and the Controls collection, if one was handed out, is cut off the same
// way.
void FormObject::formGone()
{
    form_ = nullptr;
    if (controls_) controls_->formGone();
}

FormObject::Subject& FormObject::form() const
{
    if (!form_) com::raise(com::err::ObjectNotSet);
    return *form_;
}

const com::TypeInfo& FormObject::typeInfo() const
{
    // Built once and shared by every FormObject, since the members do not depend on the form.
    static const com::TypeInfo info(
        QStringLiteral("Form"), QUuid(),
        {member(FmName, u"Name", VarType::String), member(FmCaption, u"Caption", VarType::String, kReadWrite),
         member(FmControls, u"Controls", VarType::Object),
         member(FmScaleMode, u"ScaleMode", VarType::Integer, kReadWrite),
         member(FmScaleLeft, u"ScaleLeft", VarType::Single, kReadWrite),
         member(FmScaleTop, u"ScaleTop", VarType::Single, kReadWrite),
         member(FmScaleWidth, u"ScaleWidth", VarType::Single, kReadWrite),
         member(FmScaleHeight, u"ScaleHeight", VarType::Single, kReadWrite),
         member(FmLeft, u"Left", VarType::Single, kReadWrite), member(FmTop, u"Top", VarType::Single, kReadWrite),
         member(FmWidth, u"Width", VarType::Single, kReadWrite),
         member(FmHeight, u"Height", VarType::Single, kReadWrite), member(FmVisible, u"Visible", VarType::Boolean),
         member(FmActiveControl, u"ActiveControl", VarType::Object), member(FmMdiChild, u"MDIChild", VarType::Boolean),
         member(FmHwnd, u"hWnd", VarType::Long)});
    return info;
}

// The checks run in order: the form still exists, the id is known, a put targets a writable
// member, and a put has an argument. A failed check raises before any member is touched.
com::Variant FormObject::invoke(com::DispId id, com::InvokeKind kind, std::span<com::Variant> args)
{
    Subject& f = form();
    const com::MemberInfo* m = typeInfo().find(id);
    if (!m) com::raiseNotSupported();
    const bool put = kind & (com::PropertyPut | com::PropertyPutRef);
    if (put && !(m->kinds & com::PropertyPut)) com::raise(com::err::ReadOnlyProperty);
    if (put && args.empty()) com::raiseWrongArgumentCount();
    // A put takes its new value from the last argument.
    const com::Variant value = put ? args.back() : com::Variant();
    FormScale& scale = f.scale();
    // The client size is read once per call and passed to each scale member, which needs it to
    // switch to a user scale or to derive a named mode's extent.
    const QSize client = f.clientTwips();
    // The form's own position and size are the screen's, in twips, whatever its scale.
    auto twipsValue = [](int twips) { return com::Variant::single(float(twips)); };

    switch (id) {
    case FmName: return f.Name();
    case FmCaption:
        if (put) return f.setCaption(value.toString()), com::Variant();
        return f.Caption();
    case FmControls:
        // Created on the first read and kept, so every read hands out the same collection.
        if (!controls_) controls_ = std::make_shared<ControlsCollection>(f);
        return com::ObjectRef(controls_);
    case FmScaleMode:
        // The comma expression performs the set and then returns an empty Variant; the same
        // pattern is used by every put below.
        if (put) return scale.setMode(value.toInteger(), client), com::Variant();
        return com::Variant::integer(int16_t(scale.mode()));
    case FmScaleLeft:
        if (put) return scale.setLeft(value.toDouble(), client), com::Variant();
        return com::Variant::single(float(scale.left(client)));
    case FmScaleTop:
        if (put) return scale.setTop(value.toDouble(), client), com::Variant();
        return com::Variant::single(float(scale.top(client)));
    case FmScaleWidth:
        if (put) return scale.setWidth(value.toDouble(), client), com::Variant();
        return com::Variant::single(float(scale.width(client)));
    case FmScaleHeight:
        if (put) return scale.setHeight(value.toDouble(), client), com::Variant();
        return com::Variant::single(float(scale.height(client)));
    case FmLeft:
        // A put passes the value as a whole number of twips to the form, whatever the scale mode;
        // a read returns twips as a Single.
        if (put) return f.setLeft(value.toLong()), com::Variant();
        return twipsValue(f.Left());
    case FmTop:
        if (put) return f.setTop(value.toLong()), com::Variant();
        return twipsValue(f.Top());
    case FmWidth:
        if (put) return f.setWidth(value.toLong()), com::Variant();
        return twipsValue(f.Width());
    case FmHeight:
        if (put) return f.setHeight(value.toLong()), com::Variant();
        return twipsValue(f.Height());
    case FmVisible: return f.Visible();
    case FmActiveControl: {
        // Whatever control has the focus, as its face (a library control's extender, an
        // intrinsic control's object), the one the Controls collection gives.
        Control* active = f.ActiveControl();
        // Returns an empty object reference when no control is active.
        return active ? active->face() : com::ObjectRef();
    }
    case FmMdiChild: return f.isMdiChild();
    case FmHwnd: {
        QWidget* w = f.existingWindow();
        // Returns the handle of the top-level window that holds the form, or passes null when the
        // form has no window yet.
        return win::handleOf(w ? w->window() : nullptr);
    }
    default: com::raiseNotSupported();
    }
}

}  // namespace talvex::forms

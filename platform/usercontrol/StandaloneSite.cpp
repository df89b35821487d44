/*
 * Hosts one UserControl without the forms runtime: StandaloneSite answers the ControlSite calls
 * from its public fields, and lazily builds two helper objects that keep a reference back to it.
 * The Extender answers the extender members (name, index, visibility, geometry in twips, tag, tool
 * tip) from the site's fields and the control's widget, and forwards every other dispatch id to
 * the control. The FormObject answers the read-only members the focus watchers ask for, taking the
 * active control and the window handle from the site. host must come first: before it, extender
 * and formActiveControl give null and onEvent raises. controlGone drops the cached extender when
 * the control goes away.
 */
#include "StandaloneSite.h"

#include "UserControl.h"

#include "com/RuntimeError.h"
#include "runtime/Twips.h"
#include "win/Window.h"

#include <QPointer>
#include <QWidget>

namespace talvex::uc {

namespace {
// The extender ids run upward one by one from the first; any id not listed here reaches the
// control through the default branch of Extender::invoke.
enum ExtenderId : com::DispId {
    xName = static_cast<com::DispId>(0x80010000u),
    xIndex,
    xVisible,
    xEnabled,
    xTabStop,
    xToolTipText,
    xLeft,
    xTop,
    xWidth,
    xHeight,
    xContainer,
    xTag,
    xAlign,
    xObject,
    xParent,
};

// Writable members answer both get and put, read-only ones only get; the name is copied out of the
// UTF-16 literal.
com::MemberInfo prop(com::DispId id, const char16_t* name, com::VarType type, bool writable = true)
{
    com::MemberInfo m;
    m.id = id;
    m.name = QString::fromUtf16(name);
    m.kinds = writable ? (com::PropertyGet | com::PropertyPut) : com::PropertyGet;
    m.result = type;
    return m;
}

// A plain multiply, so a Left, Top, Width or Height read is always a whole multiple of
// kTwipsPerPixel.
int32_t twips(int pixels) { return pixels * kTwipsPerPixel; }

// The variant is read as a double, so fractional twips are accepted and rounded by
// runtime::pixelsHalfEven.
int pixels(const com::Variant& twipsValue) { return runtime::pixelsHalfEven(twipsValue.toDouble()); }
}  // namespace

// form is a QPointer, so it reads null once the widget is destroyed; ownForm holds the form only
// when the constructor had to make one; activeOverride counts only while activeFixed is set.
struct StandaloneSite::Private {
    QPointer<QWidget> form;
    std::unique_ptr<QWidget> ownForm;
    com::ObjectRef extender;
    com::ObjectRef formObject;
    com::ObjectRef activeOverride;
    bool activeFixed = false;
};

// The control as its form sees it: the extender's own members, and the control's members by
// name and id through it.
class StandaloneSite::Extender : public com::Object {
public:
    // The merged member list is built once, here, from the control's type info as it is at this
    // moment.
    Extender(StandaloneSite& site, UserControl& control) : site_(site), control_(control), type_(buildType(control)) {}

    const com::TypeInfo& typeInfo() const override { return type_; }

    com::Variant invoke(com::DispId id, com::InvokeKind kind, std::span<com::Variant> args) override
    {
        QWidget* w = control_.widget();
        const bool put = kind == com::PropertyPut || kind == com::PropertyPutRef;
        // For a put the new value is the last argument; a put with no arguments sees an Empty
        // value.
        const com::Variant value = put && !args.empty() ? args.back() : com::Variant();
        switch (id) {
        case xName:
            // Name and Index are read-only at run time: a put raises before any value is returned.
            if (put) com::raise(com::err::SetNotAtRunTime);
            return site_.name;
        case xIndex:
            if (put) com::raise(com::err::SetNotAtRunTime);
            // An empty index marks a control outside any control array, so reading Index raises
            // NotAnArray.
            if (site_.index.isEmpty()) com::raise(com::err::NotAnArray);
            return site_.index;
        case xVisible:
            if (put) {
                if (w) w->setVisible(value.toBool());
                return {};
            }
            // Reads the widget's own hidden flag rather than isVisible, so a control on a form
            // that is not shown yet still reads True unless it was hidden itself.
            return w && !w->isHidden();
        case xEnabled:
            if (put) {
                if (w) w->setEnabled(value.toBool());
                return {};
            }
            return w && w->isEnabled();
        case xTabStop:
            if (put) {
                site_.tabStop = value.toBool();
                if (w) w->setFocusPolicy(site_.tabStop ? Qt::TabFocus : Qt::NoFocus);  // a left press still focuses
                return {};
            }
            return site_.tabStop;
        case xToolTipText:
            if (put) {
                site_.toolTipText = value.toString();
                if (w) w->setToolTip(site_.toolTipText);
                return {};
            }
            return site_.toolTipText;
        case xLeft:
        case xTop:
        case xWidth:
        case xHeight: {
            // Without a widget every coordinate reads 0 and every put is dropped.
            if (!w) return 0;
            QRect g = w->geometry();
            if (put) {
                // Width and height are clamped at zero, so a negative Width gives a zero-wide
                // widget; Left and Top may go negative.
                const int v = pixels(value);
                if (id == xLeft) g.moveLeft(v);
                else if (id == xTop) g.moveTop(v);
                else if (id == xWidth) g.setWidth(std::max(0, v));
                else g.setHeight(std::max(0, v));
                w->setGeometry(g);
                return {};
            }
            const int px = id == xLeft ? g.left() : id == xTop ? g.top() : id == xWidth ? g.width() : g.height();
            return twips(px);
        }
        case xTag:
            if (put) {
                site_.tag = value.toString();
                return {};
            }
            return site_.tag;
        case xAlign:
            // Align takes any put and ignores it, and always reads 0.
            if (put) return {};
            return com::Variant::integer(0);
        // shared_from_this requires the control to be owned by a shared_ptr.
        case xObject: return com::ObjectRef(control_.shared_from_this());
        case xContainer:
        case xParent: return site_.formObject();
        default: return control_.invoke(id, kind, args);
        }
    }

private:
    // The 15 extender properties come first, then the control's members that none of them hide;
    // the control's type name and iid are kept.
    static com::TypeInfo buildType(const UserControl& control)
    {
        using com::VarType;
        std::vector<com::MemberInfo> members = {
            prop(xName, u"Name", VarType::String, false),
            prop(xIndex, u"Index", VarType::Integer, false),
            prop(xVisible, u"Visible", VarType::Boolean),
            prop(xEnabled, u"Enabled", VarType::Boolean),
            prop(xTabStop, u"TabStop", VarType::Boolean),
            prop(xToolTipText, u"ToolTipText", VarType::String),
            prop(xLeft, u"Left", VarType::Single),
            prop(xTop, u"Top", VarType::Single),
            prop(xWidth, u"Width", VarType::Single),
            prop(xHeight, u"Height", VarType::Single),
            prop(xContainer, u"Container", VarType::Object, false),
            prop(xTag, u"Tag", VarType::String),
            prop(xAlign, u"Align", VarType::Integer),
            prop(xObject, u"Object", VarType::Object, false),
            prop(xParent, u"Parent", VarType::Object, false),
        };
        // The extender's members hide the control's members of the same name, as they did.
        std::vector<com::MemberInfo> all = members;
        // For example, a control member "visible" is dropped because it matches "Visible" ignoring
        // case, while a member "Caption" is appended after Parent.
        for (const com::MemberInfo& m : control.typeInfo().members()) {
            bool hidden = false;
            for (const com::MemberInfo& x : members)
                hidden = hidden || x.name.compare(m.name, Qt::CaseInsensitive) == 0;
            if (!hidden) all.push_back(m);
        }
        return com::TypeInfo(control.typeInfo().name(), control.typeInfo().iid(), std::move(all));
    }

    StandaloneSite& site_;
    UserControl& control_;
    com::TypeInfo type_;
};

// The stand-in form: what the focus watchers read from a control's parent by name.
class StandaloneSite::FormObject : public com::Object {
public:
    explicit FormObject(StandaloneSite& site) : site_(site) {}

    const com::TypeInfo& typeInfo() const override
    {
        // A function-level static, so all form objects share one type; ids 1 to 4 match the switch
        // in invoke.
        static const com::TypeInfo type(QStringLiteral("Form"), QUuid(),
                                        {
                                            prop(1, u"ActiveControl", com::VarType::Object, false),
                                            prop(2, u"MDIChild", com::VarType::Boolean, false),
                                            prop(3, u"hwnd", com::VarType::Long, false),
                                            prop(4, u"Name", com::VarType::String, false),
                                        });
        return type;
    }

    com::Variant invoke(com::DispId id, com::InvokeKind kind, std::span<com::Variant>) override
    {
        // Every member of the form is read-only: any put raises NotSupported.
        if (kind == com::PropertyPut || kind == com::PropertyPutRef) com::raise(com::err::NotSupported);
        switch (id) {
        case 1: {
            com::ObjectRef active = site_.formActiveControl();
            // Both branches give a Variant holding an object reference, null when nothing is
            // active.
            return active ? com::Variant(active) : com::Variant(com::ObjectRef());
        }
        case 2: return site_.mdiChild;
        case 3: return site_.formWindow();
        // The name is always "Form1", whatever the site's own name field holds.
        case 4: return QStringLiteral("Form1");
        default: com::raise(com::err::NotSupported);
        }
    }

private:
    StandaloneSite& site_;
};

// With no form given, the site makes and owns a 400 by 300 top-level widget.
StandaloneSite::StandaloneSite(QWidget* form) : d(std::make_unique<Private>())
{
    if (!form) {
        d->ownForm = std::make_unique<QWidget>();
        d->ownForm->resize(400, 300);
        form = d->ownForm.get();
    }
    d->form = form;
}

StandaloneSite::~StandaloneSite()
{
    // Terminates a control that is still live; after controlGone control_ is null and this is
    // skipped.
    if (control_ && !control_->isTerminated()) control_->terminate();
}

void StandaloneSite::controlGone(UserControl& control)
{
    // Notices about any other control are ignored; the extender is dropped because it holds a
    // reference to the gone control.
    if (&control != control_) return;
    control_ = nullptr;
    d->extender.reset();
}

void StandaloneSite::host(UserControl& control)
{
    control_ = &control;
    // Clears the cached extender so the next extender() call builds one for the new control's
    // members.
    d->extender.reset();
    control.attach(this, d->form.data());
}

QWidget* StandaloneSite::form() const { return d->form.data(); }

void StandaloneSite::changeAmbient(const QString& ambientName)
{
    // Only tells the control; the caller sets the ambient field itself before calling this.
    if (control_) control_->ambientChanged(ambientName);
}

int StandaloneSite::onEvent(com::EventHandler handler)
{
    // Before host there is no control to connect to, so this raises ObjectNotSet.
    if (!control_) com::raise(com::err::ObjectNotSet);
    return control_->events().advise(std::move(handler));
}

void StandaloneSite::setActiveControl(com::ObjectRef control, bool fixed)
{
    // With fixed false the override is stored but formActiveControl ignores it and follows the
    // focus.
    d->activeOverride = std::move(control);
    d->activeFixed = fixed;
}

// With no font set, each call makes a new default StdFont, so changes made to a returned font are
// not kept.
std::shared_ptr<com::StdFont> StandaloneSite::ambientFont() const { return font ? font : com::StdFont::create(); }

com::ObjectRef StandaloneSite::extender()
{
    if (!control_) return nullptr;
    if (!d->extender) d->extender = std::make_shared<Extender>(*this, *control_);
    return d->extender;
}

// Names are appended in order, duplicates included.
void StandaloneSite::propertyChanged(UserControl&, const QString& propertyName) { changedProperties << propertyName; }

bool StandaloneSite::canPropertyChange(UserControl&, const QString&) { return !refuseChanges; }

void StandaloneSite::setAccessKeys(UserControl&, const QString& keys) { accessKeys = keys; }

void StandaloneSite::setFocusToControl(UserControl& control)
{
    QWidget* w = control.widget();
    // isVisible needs every ancestor visible too, so a control on a form not shown yet raises
    // InvalidCall.
    if (!w || !w->isEnabled() || !w->isVisible()) com::raise(com::err::InvalidCall);
    w->setFocus(Qt::OtherFocusReason);
}

win::HWND StandaloneSite::formWindow() const { return win::handleOf(d->form.data()); }

com::ObjectRef StandaloneSite::formActiveControl() const
{
    if (d->activeFixed) return d->activeOverride;
    if (!control_ || !d->form) return nullptr;
    QWidget* focus = d->form->focusWidget();
    QWidget* w = control_->widget();
    // The control counts as active while the focus is on its widget or any descendant; const_cast
    // lets the const lookup fill the extender cache.
    if (w && focus && (focus == w || w->isAncestorOf(focus))) return const_cast<StandaloneSite*>(this)->extender();
    return nullptr;
}

com::ObjectRef StandaloneSite::formObject()
{
    if (!d->formObject) d->formObject = std::make_shared<FormObject>(*this);
    return d->formObject;
}

}  // namespace talvex::uc

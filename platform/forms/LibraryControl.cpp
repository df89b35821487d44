// Hosting of library controls on forms.
#include "LibraryControl.h"

#include "Form.h"
#include "Geometry.h"
#include "com/ClassRegistry.h"
#include "com/PropertyBag.h"
#include "com/RuntimeError.h"
#include "usercontrol/UserControl.h"
#include "win/Window.h"

#include <QJsonArray>
#include <QShortcut>

namespace talvex::forms {

namespace {
// Extender members, numbered apart from any control's own ids.
enum ExtenderId : com::DispId {
    XName = 0x7E000001,
    XIndex,
    XVisible,
    XEnabled,
    XTabStop,
    XToolTipText,
    XLeft,
    XTop,
    XWidth,
    XHeight,
    XContainer,
    XTag,
    XAlign,
    XObject,
    XParent,
    XTabIndex,
};

struct ExtenderMember {
    ExtenderId id;
    const char16_t* name;
};
constexpr ExtenderMember kExtender[] = {
    {XName, u"Name"},           {XIndex, u"Index"},
    {XVisible, u"Visible"},     {XEnabled, u"Enabled"},
    {XTabStop, u"TabStop"},     {XToolTipText, u"ToolTipText"},
    {XLeft, u"Left"},           {XTop, u"Top"},
    {XWidth, u"Width"},         {XHeight, u"Height"},
    {XContainer, u"Container"}, {XTag, u"Tag"},
    {XAlign, u"Align"},         {XObject, u"Object"},
    {XParent, u"Parent"},       {XTabIndex, u"TabIndex"},
};
}  // namespace

// The form as a control sees it through Extender.Parent: ActiveControl, MDIChild, hwnd.
class LibraryControl::FormObject : public com::Object {
public:
    explicit FormObject(LibraryControl& owner) : owner_(owner) {}
    const com::TypeInfo& typeInfo() const override
    {
        static const com::TypeInfo info(
            QStringLiteral("Form"), QUuid(),
            {{1, QStringLiteral("ActiveControl"), com::PropertyGet, {}, com::VarType::Object},
             {2, QStringLiteral("MDIChild"), com::PropertyGet, {}, com::VarType::Boolean},
             {3, QStringLiteral("hWnd"), com::PropertyGet, {}, com::VarType::Long},
             {4, QStringLiteral("Name"), com::PropertyGet, {}, com::VarType::String},
             {5, QStringLiteral("ScaleMode"), com::PropertyGet | com::PropertyPut, {}, com::VarType::Integer}});
        return info;
    }
    com::Variant invoke(com::DispId id, com::InvokeKind kind, std::span<com::Variant> args) override
    {
        switch (id) {
        case 1: return owner_.formActiveControl();
        case 2: return owner_.formIsMdiChild();
        case 3: return owner_.formWindow();
        case 4: return owner_.form().Name();
        case 5:
            if (kind & (com::PropertyPut | com::PropertyPutRef)) {
                if (args.empty()) com::raiseWrongArgumentCount();
                owner_.form().setScaleMode(args.back().toInteger());
                return {};
            }
            return com::Variant::integer(int16_t(owner_.form().ScaleMode()));
        default: com::raiseNotSupported();
        }
    }

private:
    LibraryControl& owner_;
};

// The extender: the control as its form sees it. Its own members come first; every other
// member goes to the control.
class LibraryControl::Extender : public com::Object {
public:
    explicit Extender(LibraryControl& owner) : owner_(owner), info_(build(owner)) {}

    const com::TypeInfo& typeInfo() const override { return info_; }

    com::Variant invoke(com::DispId id, com::InvokeKind kind, std::span<com::Variant> args) override
    {
        const bool put = kind & (com::PropertyPut | com::PropertyPutRef);
        if (id < XName || id > XTabIndex) {
            if (!owner_.object_) com::raiseNotSupported();
            return owner_.object_->invoke(id, kind, args);
        }
        if (put && args.empty()) com::raiseWrongArgumentCount();
        const com::Variant value = put ? args.back() : com::Variant();
        LibraryControl& c = owner_;
        switch (id) {
        case XName: return c.Name();
        case XIndex:
            if (!c.isArrayMember()) com::raiseNotSupported();
            return com::Variant::integer(int16_t(c.Index()));
        case XVisible:
            if (put) c.setVisible(value.toBool());
            return put ? com::Variant() : com::Variant(c.Visible());
        case XEnabled:
            if (put) c.setEnabled(value.toBool());
            return put ? com::Variant() : com::Variant(c.Enabled());
        case XTabStop:
            if (put) c.setTabStop(value.toBool());
            return put ? com::Variant() : com::Variant(c.TabStop());
        case XTabIndex:
            if (put) c.setTabIndex(value.toInteger());
            return put ? com::Variant() : com::Variant::integer(int16_t(c.TabIndex()));
        case XToolTipText:
            if (put) c.setToolTipText(value.toString());
            return put ? com::Variant() : com::Variant(c.ToolTipText());
        case XLeft:
            if (put) c.setLeft(value.toLong());
            return put ? com::Variant() : com::Variant::single(float(c.Left()));
        case XTop:
            if (put) c.setTop(value.toLong());
            return put ? com::Variant() : com::Variant::single(float(c.Top()));
        case XWidth:
            if (put) c.setWidth(value.toLong());
            return put ? com::Variant() : com::Variant::single(float(c.Width()));
        case XHeight:
            if (put) c.setHeight(value.toLong());
            return put ? com::Variant() : com::Variant::single(float(c.Height()));
        case XTag:
            if (put) c.setTag(value.toString());
            return put ? com::Variant() : com::Variant(c.Tag());
        case XContainer: {
            auto* lib = dynamic_cast<LibraryControl*>(c.Container());
            if (lib) return lib->extenderObject();
            return parent();
        }
        case XAlign: return com::Variant::integer(0);
        case XObject: return c.object_;
        case XParent: return parent();
        default: com::raiseNotSupported();
        }
    }

    com::ObjectRef parent()
    {
        if (!form_) form_ = std::make_shared<FormObject>(owner_);
        return form_;
    }

private:
    static com::TypeInfo build(LibraryControl& owner)
    {
        std::vector<com::MemberInfo> members;
        const com::TypeInfo* own = owner.object_ ? &owner.object_->typeInfo() : nullptr;
        for (const auto& x : kExtender) {
            // A member the control declares itself (Enabled, say) is the control's.
            if (own && own->find(QStringView(x.name))) continue;
            com::MemberInfo m;
            m.id = x.id;
            m.name = QString::fromUtf16(x.name);
            m.kinds = com::PropertyGet | com::PropertyPut;
            m.result = com::VarType::Variant;
            members.push_back(m);
        }
        if (own)
            for (const auto& m : own->members()) members.push_back(m);
        return com::TypeInfo(QStringLiteral("Extender"), QUuid(), std::move(members));
    }

    LibraryControl& owner_;
    com::TypeInfo info_;
    std::shared_ptr<FormObject> form_;
};

LibraryControl::LibraryControl(Form& form, const QString& progId) : Control(form, progId), progId_(progId) {}

LibraryControl::~LibraryControl() { terminate(); }

void LibraryControl::create(QWidget* parent, const QJsonObject& entry)
{
    object_ = com::ClassRegistry::instance().create(progId_);
    control_ = dynamic_cast<uc::UserControl*>(object_.get());
    if (!control_) com::raise(com::err::CantCreateObject, QStringLiteral("'%1' is not a control").arg(progId_));
    // Name and index first: the control may ask its extender while it reads its bag.
    name_ = entry.value(u"name").toString();
    index_ = entry.contains(u"index") ? entry.value(u"index").toInt() : -1;
    left_ = entry.value(u"left").toInt(), top_ = entry.value(u"top").toInt();
    width_ = entry.value(u"width").toInt(1215), height_ = entry.value(u"height").toInt(375);
    control_->attach(this, parent);
    setWidget(control_->widget());
    if (QWidget* w = widget()) w->setGeometry(pixelRect(left_, top_, width_, height_));
    cookie_ = control_->events().advise([this](com::DispId id, std::span<com::Variant> args) {
        const com::TypeInfo* events = control_ ? control_->events().eventInterface() : nullptr;
        const com::MemberInfo* m = events ? events->find(id) : nullptr;
        if (m) raise(m->name, args);
    });
    loading_ = true;
    try {
        if (entry.contains(u"bag")) control_->load(com::PropertyBag::fromJson(entry.value(u"bag").toArray()));
        else control_->initNew();
    } catch (...) {
        loading_ = false;
        throw;
    }
    loading_ = false;
}

QWidget* LibraryControl::focusWidget() const { return widget(); }

bool LibraryControl::canFocus() const { return control_ && control_->canGetFocus(); }

void LibraryControl::Move(int left, int top, int width, int height) { Control::Move(left, top, width, height); }

void LibraryControl::setEnabled(bool enabled)
{
    // A control with an Enabled of its own keeps it; the window follows either way.
    if (object_ && object_->typeInfo().find(u"Enabled")) {
        object_->put(u"Enabled", enabled);
        enabled_ = enabled;
        return;
    }
    Control::setEnabled(enabled);
}

void LibraryControl::terminate()
{
    if (!control_) return;
    uc::UserControl* c = control_;
    control_ = nullptr;
    if (cookie_) c->events().unadvise(cookie_);
    cookie_ = 0;
    for (QShortcut* s : shortcuts_) delete s;
    shortcuts_.clear();
    if (!c->isTerminated()) c->terminate();
    widget_ = nullptr;
}

com::Variant LibraryControl::property(QStringView name) const
{
    if (object_ && object_->typeInfo().find(name)) return object_->get(name);
    return Control::property(name);
}

void LibraryControl::setProperty(QStringView name, const com::Variant& value)
{
    if (object_ && object_->typeInfo().find(name)) return object_->put(name, value);
    Control::setProperty(name, value);
}

com::ObjectRef LibraryControl::extenderObject()
{
    if (!extender_) extender_ = std::make_shared<Extender>(*this);
    return extender_;
}

std::shared_ptr<com::StdFont> LibraryControl::ambientFont() const
{
    QWidget* client = form().existingClientArea();
    if (!client) return com::StdFont::create();
    const QFont f = client->font();
    return com::StdFont::create(QStringLiteral("MS Sans Serif"), 8.25, f.bold(), f.italic(), f.underline());
}

win::OleColor LibraryControl::ambientBackColor() const
{
    QWidget* client = form().existingClientArea();
    if (!client || !client->autoFillBackground()) return 0x8000000F;
    return oleFromColor(client->palette().color(QPalette::Window));
}

void LibraryControl::propertyChanged(uc::UserControl&, const QString& name) { changed_ << name; }

void LibraryControl::setAccessKeys(uc::UserControl& control, const QString& keys)
{
    for (QShortcut* s : shortcuts_) delete s;
    shortcuts_.clear();
    QWidget* window = form().existingWindow();
    if (!window) return;
    for (QChar k : keys) {
        auto* s = new QShortcut(QKeySequence(Qt::ALT | QKeySequence(QString(k)).operator[](0).key()), window);
        s->setContext(Qt::WindowShortcut);
        const int16_t ascii = int16_t(k.toUpper().unicode());
        QObject::connect(s, &QShortcut::activated, s, [this, ascii] {
            if (control_ && Enabled() && Visible()) control_->accessKeyPress(ascii);
        });
        shortcuts_.push_back(s);
    }
}

void LibraryControl::setFocusToControl(uc::UserControl&) { SetFocus(); }

win::HWND LibraryControl::formWindow() const
{
    QWidget* w = form().existingWindow();
    return win::handleOf(w ? w->window() : nullptr);
}

bool LibraryControl::formIsMdiChild() const { return form().kind() == FormKind::MdiChild; }

com::ObjectRef LibraryControl::formActiveControl() const
{
    Control* active = form().ActiveControl();
    if (auto* lib = dynamic_cast<LibraryControl*>(active)) return lib->extenderObject();
    return nullptr;
}

std::unique_ptr<Control> createLibraryControl(Form& form, const QString& progId, const QJsonObject& entry,
                                              QWidget* parent)
{
    auto c = std::make_unique<LibraryControl>(form, progId);
    c->create(parent, entry);
    return c;
}

}  // namespace talvex::forms

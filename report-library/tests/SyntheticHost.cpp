/*
 * Stands in for a form with controls in the renderer's object model. SyntheticForm keeps an
 * ordered list of items, either plain controls with stored property values or hosted user controls
 * reached through an extender, and exposes them by index through a Controls collection. Positions
 * arrive in twips and become pixels at 15 twips per pixel. Controls whose Align is 1 go into a
 * docked list ordered by their top, and relayout stacks them from y 0 at the window's full width.
 * Destroying the form terminates hosted controls in reverse order before the list is emptied.
 */
#include "SyntheticHost.h"

#include "com/PropertyBag.h"
#include "com/RuntimeError.h"
#include "com/StdFont.h"

#include <QCoreApplication>
#include <cmath>

namespace folhara::test {

namespace com = talvex::com;
using com::DispId;

namespace {

// Twips per pixel. pixels() and the extender's geometry getters both use it, so a value read back
// is always a multiple of 15.
constexpr int kTpp = 15;

// Each member built here is get, put and putref, takes no parameters and has Variant type.
com::MemberInfo memberInfo(DispId id, const QString& name)
{
    return {id, name, com::PropertyGet | com::PropertyPut | com::PropertyPutRef, {}, com::VarType::Variant};
}

// Rounds to the nearest pixel. For example, 100 twips is 6.67, which gives 7 pixels and reads back
// as 105 twips.
int pixels(double twips) { return int(std::lrint(twips / kTpp)); }

}  // namespace

// ---- plain controls ------------------------------------------------------------------------

PlainControl::PlainControl(QString typeName, std::vector<std::pair<QString, Variant>> members)
    : members_(std::move(members))
{
    std::vector<com::MemberInfo> infos;
    // Each DispId is the member's 1-based position, which invoke relies on. Duplicate names get
    // separate ids.
    for (size_t i = 0; i < members_.size(); ++i) infos.push_back(memberInfo(DispId(i + 1), members_[i].first));
    info_ = std::make_unique<com::TypeInfo>(std::move(typeName), QUuid(), std::move(infos));
}

// A put or putref stores the last argument and returns empty, whether or not the name is in
// failing_. Only a get of a failing name raises. An id outside 1..size raises NotSupported.
Variant PlainControl::invoke(DispId id, com::InvokeKind kind, std::span<Variant> args)
{
    if (id < 1 || size_t(id) > members_.size()) com::raise(com::err::NotSupported);
    auto& [name, value] = members_[size_t(id) - 1];
    if (kind & (com::PropertyPut | com::PropertyPutRef)) {
        value = args.back();
        return {};
    }
    if (failing_.contains(name)) com::raise(com::err::NotSupported);
    return value;
}

// Returns a reference to the first member with that name, so a test can change what a later get
// returns. An unknown name raises NotSupported.
Variant& PlainControl::member(const QString& name)
{
    for (auto& [n, v] : members_)
        if (n == name) return v;
    com::raise(com::err::NotSupported);
}

// ---- the form ------------------------------------------------------------------------------

class SyntheticForm::Collection : public com::Object {
public:
    // Holds the form by reference, so it must not outlive it.
    explicit Collection(SyntheticForm& form) : form_(form) {}
    const com::TypeInfo& typeInfo() const override
    {
        static const com::TypeInfo info(QStringLiteral("Object"), QUuid(),
                                        {{1, QStringLiteral("Count"), com::PropertyGet, {}, com::VarType::Long},
                                         {0, QStringLiteral("Item"), com::PropertyGet, {}, com::VarType::Object}});
        return info;
    }
    // Id 1 is Count. Any other id is taken as Item and needs exactly one argument, an index that
    // item() range-checks.
    Variant invoke(DispId id, com::InvokeKind, std::span<Variant> args) override
    {
        if (id == 1) return Variant(form_.count());
        if (args.size() != 1) com::raise(com::err::WrongArgumentCount);
        return Variant(form_.item(args[0].toLong()));
    }

private:
    SyntheticForm& form_;
};

class SyntheticForm::FormObject : public com::Object {
public:
    explicit FormObject(SyntheticForm& form) : form_(form) {}
    const com::TypeInfo& typeInfo() const override
    {
        static const com::TypeInfo info(
            QStringLiteral("Form"), QUuid(),
            {{1, QStringLiteral("Controls"), com::PropertyGet, {}, com::VarType::Object},
             {2, QStringLiteral("ScaleMode"), com::PropertyGet | com::PropertyPut, {}, com::VarType::Integer},
             {3, QStringLiteral("Name"), com::PropertyGet, {}, com::VarType::String}});
        return info;
    }
    Variant invoke(DispId id, com::InvokeKind kind, std::span<Variant> args) override
    {
        const bool put = kind & (com::PropertyPut | com::PropertyPutRef);
        switch (id) {
        // Each read of Controls makes a new Collection over the same form.
        case 1: return Variant(com::ObjectRef(std::make_shared<Collection>(form_)));
        case 2:
            if (!put) return Variant::integer(form_.scaleMode);
            // A refused put raises before assigning, so scaleMode keeps its old value.
            if (form_.refuseScaleMode) com::raise(com::err::InvalidPropertyValue);
            form_.scaleMode = args.back().toInteger();
            return {};
        case 3: return QStringLiteral("frmRelatorio");
        default: com::raise(com::err::NotSupported);
        }
    }

private:
    SyntheticForm& form_;
};

SyntheticForm::SyntheticForm(bool userMode_, int widthPixels, int heightPixels)
    : userMode(userMode_)
    , formObject_(std::make_shared<FormObject>(*this))
{
    window_.resize(widthPixels, heightPixels);
    window_.show();
    // Lets the shown window take its size before any control is hosted on it.
    QCoreApplication::processEvents();
}

SyntheticForm::~SyntheticForm()
{
    // Contained controls first, as a form unloads them.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it)
        if (it->hosted && !it->hosted->control().isTerminated()) it->hosted->control().terminate();
    // The docked list is emptied before items are popped, so each HostedControl destructor's
    // undock finds nothing to remove. Popping from the back destroys later items first.
    docked_.clear();
    while (!items_.empty()) items_.pop_back();
}

// A null container means the form window. A container that matches no hosted control's extender
// also falls back to the window.
QWidget* SyntheticForm::widgetFor(const ObjectRef& container)
{
    if (!container) return &window_;
    for (Item& i : items_)
        if (i.hosted && i.object == container) return i.hosted->control().widget();
    return &window_;
}

void SyntheticForm::host(const std::shared_ptr<talvex::uc::UserControl>& control, const QString& name, int left,
                         int top, int width, int height, const com::PropertyBag* bag, const ObjectRef& container)
{
    auto hosted = std::make_unique<HostedControl>(*this, control, name, container);
    HostedControl* site = hosted.get();
    // The item is pushed before attach, and its object is filled from the extender afterwards.
    // item() and widgetFor then return the same extender the control is registered under.
    items_.push_back(Item{name, nullptr, std::move(hosted)});
    control->attach(site, widgetFor(container));
    items_.back().object = site->extenderObject();
    control->widget()->setGeometry(pixels(left), pixels(top), pixels(width), pixels(height));
    // A property bag, if given, loads the control; otherwise it is initialised as new.
    if (bag) control->load(*bag);
    else control->initNew();
    if (control->widget()) control->widget()->show();
    QCoreApplication::processEvents();
}

std::shared_ptr<PlainControl> SyntheticForm::addPlain(const QString& typeName, const QString& name,
                                                      std::vector<std::pair<QString, Variant>> members,
                                                      const ObjectRef& container)
{
    // Name and Container are appended last, so they take the two highest DispIds. Container
    // defaults to the form object.
    members.emplace_back(QStringLiteral("Name"), Variant(name));
    members.emplace_back(QStringLiteral("Container"), container ? Variant(container) : Variant(formObject_));
    auto control = std::make_shared<PlainControl>(typeName, std::move(members));
    items_.push_back(Item{name, control, nullptr});
    return control;
}

HostedControl& SyntheticForm::hosted(const QString& name)
{
    // Only hosted controls match. A plain control of that name is skipped, and no match raises
    // SubscriptOutOfRange.
    for (Item& i : items_)
        if (i.hosted && i.name == name) return *i.hosted;
    com::raise(com::err::SubscriptOutOfRange);
}

ObjectRef SyntheticForm::item(int index) const
{
    if (index < 0 || index >= count()) com::raise(com::err::SubscriptOutOfRange);
    // Indices follow insertion order across plain and hosted items alike.
    return items_[size_t(index)].object;
}

int SyntheticForm::indexOf(const QString& name) const
{
    // The first match wins among duplicate names. -1 means absent.
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].name == name) return int(i);
    return -1;
}

void SyntheticForm::relayout()
{
    // For example, docked heights of 20 and 30 pixels give tops 0 and 20.
    int y = 0;
    for (HostedControl* c : docked_) {
        QWidget* w = c->control().widget();
        w->setGeometry(0, y, window_.width(), w->height());
        y += w->height();
    }
    QCoreApplication::processEvents();
}

void SyntheticForm::dock(HostedControl* c, bool on)
{
    const auto it = std::find(docked_.begin(), docked_.end(), c);
    // Undocking a control that is not docked, or docking one twice, changes nothing.
    if (!on) {
        if (it != docked_.end()) docked_.erase(it);
        return;
    }
    if (it != docked_.end()) return;
    const int top = c->control().widget()->y();
    // Inserts before the first docked control strictly lower down, so a control at an equal top
    // goes after the earlier ones.
    auto at = std::find_if(docked_.begin(), docked_.end(),
                           [&](HostedControl* d) { return d->control().widget()->y() > top; });
    docked_.insert(at, c);
    relayout();
}

void SyntheticForm::moveDocked(HostedControl* c, double topTwips)
{
    // c must already be docked. It is reinserted before any control at or below the new top (>=),
    // unlike dock.
    docked_.erase(std::find(docked_.begin(), docked_.end(), c));
    const int top = pixels(topTwips);
    auto at = std::find_if(docked_.begin(), docked_.end(),
                           [&](HostedControl* d) { return d->control().widget()->y() >= top; });
    docked_.insert(at, c);
    relayout();
}

// ---- library controls ----------------------------------------------------------------------

class HostedControl::Extender : public com::Object {
public:
    // The extender's own ids are consecutive from xName. invoke forwards every id outside
    // xName..xObject to the control itself.
    enum Id : DispId {
        xName = 0x7E100001,
        xLeft,
        xTop,
        xWidth,
        xHeight,
        xAlign,
        xContainer,
        xParent,
        xTag,
        xVisible,
        xObject,
    };

    explicit Extender(HostedControl& owner) : owner_(owner), info_(build(owner.control())) {}
    const com::TypeInfo& typeInfo() const override { return info_; }

    Variant invoke(DispId id, com::InvokeKind kind, std::span<Variant> args) override
    {
        if (id < xName || id > xObject) return owner_.control().invoke(id, kind, args);
        const bool put = kind & (com::PropertyPut | com::PropertyPutRef);
        const Variant value = put ? args.back() : Variant();
        QWidget* w = owner_.control().widget();
        SyntheticForm& form = owner_.form_;
        switch (id) {
        case xName: return owner_.name_;
        case xLeft:
        case xTop:
        case xWidth:
        case xHeight: {
            if (!put) {
                const QRect g = w->geometry();
                const int px = id == xLeft ? g.x() : id == xTop ? g.y() : id == xWidth ? g.width() : g.height();
                // Geometry is read back in twips as a single-precision value, pixels × 15.
                return Variant::single(float(px * kTpp));
            }
            // Setting Top on a docked control moves it within the docked order rather than placing
            // it directly.
            if (id == xTop && owner_.align == 1) {
                form.moveDocked(&owner_, value.toDouble());
                return {};
            }
            QRect g = w->geometry();
            const int px = pixels(value.toDouble());
            if (id == xLeft) g.moveLeft(px);
            else if (id == xTop) g.moveTop(px);
            else if (id == xWidth) g.setWidth(px);
            else g.setHeight(px);
            w->setGeometry(g);
            // After any other geometry change, a docked control is stacked again, so relayout
            // overrides its Left, Top and Width.
            if (owner_.align == 1) form.relayout();
            return {};
        }
        case xAlign:
            if (!put) return Variant::integer(owner_.align);
            // An Align of 1 docks the control, and any other value undocks it.
            owner_.align = value.toInteger();
            form.dock(&owner_, owner_.align == 1);
            return {};
        case xContainer: return owner_.container_ ? Variant(owner_.container_) : Variant(form.formObject());
        case xParent: return Variant(form.formObject());
        case xTag:
            if (put) owner_.tag = value.toString();
            return put ? Variant() : Variant(owner_.tag);
        case xVisible:
            if (put) w->setVisible(value.toBool());
            // Visible reports the widget's own hidden flag, not whether its ancestors are shown.
            return put ? Variant() : Variant(!w->isHidden());
        case xObject: return Variant(com::ObjectRef(owner_.control().shared_from_this()));
        default: com::raise(com::err::NotSupported);
        }
    }

private:
    // The eleven extender members come first, then the control's own members. The control's name
    // and iid are kept.
    static com::TypeInfo build(const talvex::uc::UserControl& control)
    {
        static const char16_t* names[] = {u"Name",      u"Left",   u"Top", u"Width",   u"Height", u"Align",
                                          u"Container", u"Parent", u"Tag", u"Visible", u"Object"};
        std::vector<com::MemberInfo> members;
        members.reserve(11 + control.typeInfo().members().size());
        // The i-th name gets id xName + i, which matches the enum's order.
        for (int i = 0; i < 11; ++i) members.push_back(memberInfo(xName + i, QString::fromUtf16(names[i])));
        for (const com::MemberInfo& m : control.typeInfo().members()) members.push_back(m);
        return com::TypeInfo(control.typeInfo().name(), control.typeInfo().iid(), std::move(members));
    }

    HostedControl& owner_;
    com::TypeInfo info_;
};

HostedControl::HostedControl(SyntheticForm& form, std::shared_ptr<talvex::uc::UserControl> control, QString name,
                             ObjectRef container)
    : form_(form)
    , control_(std::move(control))
    , name_(std::move(name))
    , container_(std::move(container))
{}

HostedControl::~HostedControl()
{
    // Leaves the docked list, so relayout never reaches a destroyed control.
    form_.dock(this, false);
    if (control_ && !control_->isTerminated()) control_->terminate();
}

ObjectRef HostedControl::extenderObject()
{
    // Made once and reused, so comparisons against the stored object find the same reference.
    if (!extender_) extender_ = std::make_shared<Extender>(*this);
    return extender_;
}

bool HostedControl::ambientUserMode() const { return form_.userMode; }

// Each call returns a newly created default font.
std::shared_ptr<com::StdFont> HostedControl::ambientFont() const { return com::StdFont::create(); }

}  // namespace folhara::test

// The test site: ambients, the one extender over the site's values, and the stand-in form.
#include "StandaloneSite.h"

#include "usercontrol/Extender.h"
#include "usercontrol/UserControl.h"

#include "com/RuntimeError.h"
#include "runtime/Twips.h"
#include "win/Window.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

namespace talvex::uc {

namespace {
// Builds a member entry that is get-only, or get-and-put when `writable` is true; only ScaleMode
// below passes true.
com::MemberInfo prop(com::DispId id, const char16_t* name, com::VarType type, bool writable = false)
{
    com::MemberInfo m;
    m.id = id;
    m.name = QString::fromUtf16(name);
    m.kinds = writable ? (com::PropertyGet | com::PropertyPut) : com::PropertyGet;
    m.result = type;
    return m;
}

// The sites sharing each form widget, in hosting order.
QHash<QWidget*, QList<StandaloneSite*>>& sitesByForm()
{
    // A function-local static, so the map exists on first use. It is keyed by the raw form
    // pointer, and every site made on the same form widget appends to one list, in the order the
    // sites were constructed.
    static QHash<QWidget*, QList<StandaloneSite*>> sites;
    return sites;
}

// The stand-in form's scale mode, shared by its sites.
QHash<QWidget*, int>& scaleByForm()
{
    // A form with no entry reads as scale mode 1. The entry is written only by a ScaleMode put and
    // is removed when the form's last site is destroyed.
    static QHash<QWidget*, int> modes;
    return modes;
}
}  // namespace

// The extender's values: the site's fields, and the control's window for the rest.
class StandaloneSite::Host : public ExtenderHost {
public:
    explicit Host(StandaloneSite& site) : site_(site) {}

    QString name() const override { return site_.name; }
    std::optional<int> index() const override
    {
        // An Empty index means the control is not in an array, so no index is reported; any other
        // value is taken as its integer.
        if (site_.index.isEmpty()) return std::nullopt;
        return site_.index.toInteger();
    }
    // Uses isHidden, the widget's own hidden state, rather than isVisible, so whether the form
    // itself is shown does not matter.
    bool visible() const override { return window() && !window()->isHidden(); }
    void setVisible(bool on) override
    {
        if (window()) window()->setVisible(on);
    }
    bool enabled() const override
    {
        // When the control's type declares its own Enabled, the extender reads and writes it late
        // bound through the control, so the control's code sees the change; otherwise the window's
        // enabled state is used.
        if (ownsEnabled()) return site_.control_->get(u"Enabled").toBool();
        return window() && window()->isEnabled();
    }
    void setEnabled(bool on) override
    {
        if (ownsEnabled()) return site_.control_->put(u"Enabled", on);
        if (window()) window()->setEnabled(on);
    }
    bool tabStop() const override { return site_.tabStop; }
    void setTabStop(bool on) override
    {
        site_.tabStop = on;
        // Without a tab stop only Tab passes the control by; a left press still focuses it.
        if (window()) window()->setFocusPolicy(on ? Qt::TabFocus : Qt::NoFocus);
    }
    int tabIndex() const override { return site_.tabIndex; }
    void setTabIndex(int index) override { site_.tabIndex = index; }
    QString toolTipText() const override { return site_.toolTipText; }
    void setToolTipText(const QString& text) override
    {
        site_.toolTipText = text;
        if (window()) window()->setToolTip(text);
    }
    QString tag() const override { return site_.tag; }
    void setTag(const QString& tag) override { site_.tag = tag; }

    // Converts pixels to twips, then divides by the twips in one unit of the form's scale mode.
    // Top and Height use the vertical factor, Left and Width the horizontal one.
    double geometry(Edge edge) const override
    {
        if (!window()) return 0;
        const QRect g = window()->geometry();
        const bool vertical = edge == Edge::Top || edge == Edge::Height;
        const int px = edge == Edge::Left    ? g.left()
                       : edge == Edge::Top   ? g.top()
                       : edge == Edge::Width ? g.width()
                                             : g.height();
        return runtime::twipsFromPixels(px) / runtime::twipsPerScaleUnit(scaleMode(), vertical);
    }
    void setGeometry(Edge edge, double value) override
    {
        if (!window()) return;
        const bool vertical = edge == Edge::Top || edge == Edge::Height;
        // The reverse path: scale units are turned into twips, then rounded to whole pixels by
        // pixelsHalfEven.
        const int px = runtime::pixelsHalfEven(value * runtime::twipsPerScaleUnit(scaleMode(), vertical));
        QRect g = window()->geometry();
        // moveLeft and moveTop shift the rectangle and keep its size. setWidth and setHeight keep
        // the top-left corner, and a negative value is clamped to an empty size.
        if (edge == Edge::Left) g.moveLeft(px);
        else if (edge == Edge::Top) g.moveTop(px);
        else if (edge == Edge::Width) g.setWidth(std::max(0, px));
        else g.setHeight(std::max(0, px));
        window()->setGeometry(g);
    }
    int align() const override { return site_.align_; }
    // Stored and read back; the stand-in form docks nothing, so a test keeps the control where
    // it put it.
    void setAlign(int align) override { site_.align_ = align; }
    com::ObjectRef container() override { return site_.formObject(); }
    com::ObjectRef parent() override { return site_.formObject(); }

private:
    // Null when no control is hosted or its widget is gone, and every accessor above checks it, so
    // such calls return defaults or do nothing.
    QWidget* window() const { return site_.control_ ? site_.control_->widget() : nullptr; }
    bool ownsEnabled() const { return site_.control_ && site_.control_->typeInfo().find(u"Enabled"); }
    int scaleMode() const { return scaleByForm().value(site_.form(), 1); }
    StandaloneSite& site_;
};

struct StandaloneSite::Private {
    QPointer<QWidget> form;
    // The QPointer becomes null when the form widget is deleted, but the destructor still needs
    // this key to find and remove the form's entry in the shared maps.
    QWidget* formKey = nullptr;  // the form's entry among the shared forms, even once it is gone
    // Set only when the constructor made the form itself; it then deletes that form along with the
    // site.
    std::unique_ptr<QWidget> ownForm;
    std::unique_ptr<Host> host;
    // Made lazily by extender() and dropped whenever the hosted control changes or goes away.
    std::shared_ptr<ExtenderObject> extender;
    com::ObjectRef formObject;
    com::ObjectRef activeOverride;
    // While this is true, formActiveControl returns activeOverride, even when it is null, and
    // ignores the real focus.
    bool activeFixed = false;
};

// The stand-in form: what late-bound code reads from a control's parent by name.
class StandaloneSite::FormObject : public com::Object {
public:
    explicit FormObject(StandaloneSite& site) : site_(site) {}

    // The ids run from 1 to 6 in this order. ScaleMode (6) is the only writable one.
    enum Id : com::DispId { ActiveControl = 1, MdiChild, Hwnd, Name, Controls, ScaleMode };

    const com::TypeInfo& typeInfo() const override
    {
        static const com::TypeInfo type(QStringLiteral("Form"), QUuid(),
                                        {
                                            prop(ActiveControl, u"ActiveControl", com::VarType::Object),
                                            prop(MdiChild, u"MDIChild", com::VarType::Boolean),
                                            prop(Hwnd, u"hwnd", com::VarType::Long),
                                            prop(Name, u"Name", com::VarType::String),
                                            prop(Controls, u"Controls", com::VarType::Object),
                                            prop(ScaleMode, u"ScaleMode", com::VarType::Integer, true),
                                        });
        return type;
    }

    com::Variant invoke(com::DispId id, com::InvokeKind kind, std::span<com::Variant> args) override
    {
        // A put-by-reference is treated like a put. A put to anything but ScaleMode raises
        // ReadOnlyProperty before the switch.
        const bool put = kind == com::PropertyPut || kind == com::PropertyPutRef;
        if (put && id != ScaleMode) com::raise(com::err::ReadOnlyProperty);
        switch (id) {
        case ActiveControl: {
            com::ObjectRef active = site_.formActiveControl();
            // Both branches give an object-typed value, so no active control comes back as a null
            // object rather than Empty.
            return active ? com::Variant(active) : com::Variant(com::ObjectRef());
        }
        case MdiChild: return site_.mdiChild;
        case Hwnd: return site_.formWindow();
        case Name: return QStringLiteral("Form1");
        // Each read makes a new list, and the list rebuilds its items at every call, so it also
        // sees controls hosted after it was fetched.
        case Controls: return com::ObjectRef(std::make_shared<ControlList>(site_.form()));
        case ScaleMode:
            if (!put) return com::Variant::integer(int16_t(scaleByForm().value(site_.form(), 1)));
            // The new value is the last argument. Only 1 through 7 are accepted, so 0 or 8 raises
            // InvalidPropertyValue.
            if (args.empty()) com::raiseWrongArgumentCount();
            if (args.back().toInteger() < 1 || args.back().toInteger() > 7) com::raise(com::err::InvalidPropertyValue);
            // Stored per form widget, so every site sharing this form reads the same mode,
            // including in its extender geometry.
            scaleByForm()[site_.form()] = args.back().toInteger();
            return {};
        default: com::raise(com::err::NotSupported);
        }
    }

private:
    // The extenders of the controls hosted on the form: Count, Item (0-based) and _NewEnum.
    class ControlList : public com::Object {
    public:
        explicit ControlList(QWidget* form) : form_(form) {}
        const com::TypeInfo& typeInfo() const override
        {
            static const com::TypeInfo type(QStringLiteral("Object"), QUuid(),
                                            {prop(0, u"Item", com::VarType::Object),
                                             prop(1, u"Count", com::VarType::Integer),
                                             prop(-4, u"_NewEnum", com::VarType::Variant)});
            return type;
        }
        com::Variant invoke(com::DispId id, com::InvokeKind, std::span<com::Variant> args) override
        {
            // Sites with no hosted control give no extender and are skipped. For example, with
            // three sites on a form and the middle one empty, Count is 2 and Item(1) is the third
            // site's control.
            std::vector<com::ObjectRef> items;
            for (StandaloneSite* site : sitesByForm().value(form_))
                if (com::ObjectRef x = site->extender()) items.push_back(x);
            switch (id) {
            case 0: {
                if (args.size() != 1) com::raiseWrongArgumentCount();
                const int i = args[0].toLong();
                // Indexing is 0-based, so Item(Count) raises SubscriptOutOfRange.
                if (i < 0 || i >= int(items.size())) com::raise(com::err::SubscriptOutOfRange);
                return items[size_t(i)];
            }
            case 1: return com::Variant::integer(int16_t(items.size()));
            case -4: {
                // The bounds are 0 to Count-1; with no controls the upper bound is -1, giving an
                // empty array.
                auto all = com::Array::oneDimension(com::VarType::Variant, 0, int32_t(items.size()) - 1);
                for (int i = 0; i < int(items.size()); ++i) all[i] = com::Variant(items[size_t(i)]);
                return com::Variant(std::move(all));
            }
            default: com::raise(com::err::NotSupported);
            }
        }

    private:
        QWidget* form_;
    };

    StandaloneSite& site_;
};

// With no form given, the site makes and owns a 400 x 300 widget. The site registers on the form
// last, once its host exists.
StandaloneSite::StandaloneSite(QWidget* form) : d(std::make_unique<Private>())
{
    if (!form) {
        d->ownForm = std::make_unique<QWidget>();
        d->ownForm->resize(400, 300);
        form = d->ownForm.get();
    }
    d->form = form;
    d->formKey = form;
    d->host = std::make_unique<Host>(*this);
    sitesByForm()[form].push_back(this);
}

StandaloneSite::~StandaloneSite()
{
    // The control is terminated first. Then any extender still held elsewhere gets hostGone before
    // the Host it was built over is destroyed along with `d`.
    if (control_ && !control_->isTerminated()) control_->terminate();
    if (d->extender) d->extender->hostGone();
    auto& sites = sitesByForm();
    // Looked up by formKey because `d->form` may already be null. When the last site leaves, the
    // form's list and scale mode are removed, so a new widget at the same address starts again at
    // scale 1.
    const auto it = sites.find(d->formKey);
    if (it != sites.end()) {
        it->removeAll(this);
        if (it->isEmpty()) {
            scaleByForm().remove(it.key());
            sites.erase(it);
        }
    }
}

void StandaloneSite::controlGone(UserControl& control)
{
    // Notices about a control other than the hosted one are ignored, for instance one this site
    // hosted before.
    if (&control != control_) return;
    control_ = nullptr;
    if (d->extender) d->extender->hostGone();
    d->extender.reset();
}

void StandaloneSite::host(UserControl& control)
{
    // control_ is set before attach, so any site call made during attach already sees the control.
    control_ = &control;
    // Hosting again drops the old extender, so the next extender() binds to the new control.
    if (d->extender) d->extender->hostGone();
    d->extender.reset();
    control.attach(this, d->form.data());
}

QWidget* StandaloneSite::form() const { return d->form.data(); }

void StandaloneSite::changeAmbient(const QString& ambientName)
{
    if (control_) control_->ambientChanged(ambientName);
}

int StandaloneSite::onEvent(com::EventHandler handler)
{
    // Raises ObjectNotSet until a control is hosted.
    if (!control_) com::raise(com::err::ObjectNotSet);
    return control_->events().advise(std::move(handler));
}

void StandaloneSite::setActiveControl(com::ObjectRef control, bool fixed)
{
    d->activeOverride = std::move(control);
    d->activeFixed = fixed;
}

// With no font set, each call returns a newly created default font.
std::shared_ptr<com::StdFont> StandaloneSite::ambientFont() const { return font ? font : com::StdFont::create(); }

com::ObjectRef StandaloneSite::extender()
{
    if (!control_) return nullptr;
    // Made once per hosted control and reused until the control changes or goes away.
    if (!d->extender) d->extender = std::make_shared<ExtenderObject>(*d->host, *control_);
    return d->extender;
}

void StandaloneSite::propertyChanged(UserControl&, const QString& propertyName) { changedProperties << propertyName; }

bool StandaloneSite::canPropertyChange(UserControl&, const QString&) { return !refuseChanges; }

void StandaloneSite::setAccessKeys(UserControl&, const QString& keys) { accessKeys = keys; }

void StandaloneSite::setFocusToControl(UserControl& control)
{
    QWidget* w = control.widget();
    // Raises InvalidCall when there is no widget, or it is disabled or not visible; a widget on an
    // unshown form is not visible.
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
    // The focus counts when it is on the control's widget or on any child inside it, such as an
    // inner text box. The const_cast is there because extender() may create the extender.
    if (w && focus && (focus == w || w->isAncestorOf(focus))) return const_cast<StandaloneSite*>(this)->extender();
    return nullptr;
}

com::ObjectRef StandaloneSite::formObject()
{
    // One form object per site, made on first use. Sites on the same form each have their own, but
    // they share the scale mode and control list through the maps above.
    if (!d->formObject) d->formObject = std::make_shared<FormObject>(*this);
    return d->formObject;
}

}  // namespace talvex::uc

// Hosting of library controls on forms.
#include "LibraryControl.h"

#include "Geometry.h"
#include "PrivateControls.h"
#include "com/ClassRegistry.h"
#include "com/PropertyBag.h"
#include "com/RuntimeError.h"
#include "usercontrol/Extender.h"
#include "usercontrol/UserControl.h"
#include "win/Window.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QResizeEvent>
#include <QShortcut>

#include <algorithm>

namespace talvex::forms {

// The extender's values: this control as its form holds it, geometry in the form's scale.
class LibraryControl::Host : public uc::ExtenderHost {
public:
    explicit Host(LibraryControl& owner) : c_(owner) {}

    QString name() const override { return c_.Name(); }
    std::optional<int> index() const override
    {
        // Only members of a control array report an index.
        if (!c_.isArrayMember()) return std::nullopt;
        return c_.Index();
    }
    bool visible() const override { return c_.Visible(); }
    void setVisible(bool on) override { c_.setVisible(on); }
    bool enabled() const override { return c_.Enabled(); }
    void setEnabled(bool on) override { c_.setEnabled(on); }
    bool tabStop() const override { return c_.TabStop(); }
    void setTabStop(bool on) override { c_.setTabStop(on); }
    int tabIndex() const override { return c_.TabIndex(); }
    void setTabIndex(int index) override { c_.setTabIndex(index); }
    QString toolTipText() const override { return c_.ToolTipText(); }
    void setToolTipText(const QString& text) override { c_.setToolTipText(text); }
    QString tag() const override { return c_.Tag(); }
    void setTag(const QString& tag) override { c_.setTag(tag); }

    double geometry(Edge edge) const override
    {
        // Left and Top use the form's scale only for a control placed directly on the form; Width
        // and Height always convert as sizes.
        const bool onForm = c_.Container() == nullptr;
        switch (edge) {
        case Edge::Left: return c_.host().unitsFromTwips(c_.Left(), Axis::X, onForm);
        case Edge::Top: return c_.host().unitsFromTwips(c_.Top(), Axis::Y, onForm);
        case Edge::Width: return c_.host().unitsFromTwips(c_.Width(), Axis::X, false);
        case Edge::Height: return c_.host().unitsFromTwips(c_.Height(), Axis::Y, false);
        }
        return 0;
    }
    void setGeometry(Edge edge, double value) override
    {
        const bool onForm = c_.Container() == nullptr;
        switch (edge) {
        case Edge::Left: return c_.setLeft(c_.host().twipsFromUnits(value, Axis::X, onForm));
        case Edge::Top: return c_.setTop(c_.host().twipsFromUnits(value, Axis::Y, onForm));
        case Edge::Width: return c_.setWidth(c_.host().twipsFromUnits(value, Axis::X, false));
        case Edge::Height: return c_.setHeight(c_.host().twipsFromUnits(value, Axis::Y, false));
        }
    }
    int align() const override { return c_.host().alignOf(c_); }
    void setAlign(int align) override { c_.host().setAlign(c_, align); }
    // A control directly on the form reports the form object as its container.
    com::ObjectRef container() override { return c_.Container() ? c_.Container()->face() : c_.host().formObject(); }
    com::ObjectRef parent() override { return c_.host().formObject(); }

private:
    LibraryControl& c_;
};

LibraryControl::LibraryControl(ControlHost& host, const QString& progId)
    : Control(host, progId)
    , progId_(progId)
    , host_(std::make_unique<Host>(*this))
{}

// terminate returns at once when already run, so an earlier explicit terminate makes this a no-op.
LibraryControl::~LibraryControl() { terminate(); }

void LibraryControl::create(QWidget* parent, const QJsonObject& entry)
{
    // A library form's private control first: those are in no registry.
    const PrivateControls* own = host().privateControls();
    // A library form's own private classes are tried first; the global registry is asked only when
    // none matches.
    com::ClassFactory* privateFactory = own ? own->find(progId_) : nullptr;
    object_ = privateFactory ? privateFactory->createInstance() : com::ClassRegistry::instance().create(progId_);
    control_ = dynamic_cast<uc::UserControl*>(object_.get());
    // An object that is not a UserControl raises CantCreateObject.
    if (!control_) com::raise(com::err::CantCreateObject, QStringLiteral("'%1' is not a control").arg(progId_));
    // Name and index first: the control may ask its extender while it reads its bag.
    name_ = entry.value(u"name").toString();
    // An index of -1 marks a control that is no array member.
    index_ = entry.contains(u"index") ? entry.value(u"index").toInt() : -1;
    left_ = entry.value(u"left").toInt(), top_ = entry.value(u"top").toInt();
    // An entry without a size gets 1215 by 375 twips.
    width_ = entry.value(u"width").toInt(1215), height_ = entry.value(u"height").toInt(375);
    control_->attach(this, parent);
    setWidget(control_->widget());
    if (QWidget* w = widget()) w->setGeometry(pixelRect(left_, top_, width_, height_));
    // Events are connected before the bag is read, so events raised while loading are already
    // relayed.
    cookie_ = control_->events().advise([this](com::DispId id, std::span<com::Variant> args) { relay(id, args); });
    // While loading, commitPendingValue is ignored; the flag is reset before an exception from
    // load or initNew goes on.
    loading_ = true;
    try {
        if (entry.contains(u"bag")) control_->load(com::PropertyBag::fromJson(entry.value(u"bag").toArray()));
        else control_->initNew();
    } catch (...) {
        loading_ = false;
        throw;
    }
    loading_ = false;
    // Once the bag is read, the control's own Enabled, if it has one, decides whether the window
    // is enabled.
    followOwnEnabled();
}

void LibraryControl::relay(com::DispId id, std::span<com::Variant> args)
{
    const com::TypeInfo* events = control_ ? control_->events().eventInterface() : nullptr;
    const com::MemberInfo* m = events ? events->find(id) : nullptr;
    if (!m) return;
    // A report raises an event for every field of every record, and a form handles few of
    // them: the form is asked whether it handles one only when its handlers changed.
    const uint64_t version = host().handlersVersion();
    // Each event id is cached with the handlers version it was checked under. Example: the first
    // relay of an id asks the host and stores the answer; later relays with the same version skip
    // the question; after handlers change it is asked once again.
    auto route = std::find_if(routes_.begin(), routes_.end(), [id](const EventRoute& r) { return r.id == id; });
    if (route == routes_.end()) route = routes_.insert(routes_.end(), {id, version, host().handles(*this, m->name)});
    else if (route->version != version) *route = {id, version, host().handles(*this, m->name)};
    if (route->handled) raise(m->name, args);
}

void LibraryControl::followOwnEnabled()
{
    // A control that keeps an Enabled of its own (in its bag, or set through its members) is
    // enabled as it says: a disabled one is no tab stop and cannot take the focus.
    if (!object_ || !object_->typeInfo().find(u"Enabled")) return;
    enabled_ = object_->get(u"Enabled").toBool();
    // The window follows, so a disabled control takes no click, no focus and no key, and the
    // boxes inside it look disabled, whatever its own inner controls do.
    if (QWidget* w = widget()) w->setEnabled(enabled_);
}

QWidget* LibraryControl::focusWidget() const { return widget(); }

bool LibraryControl::canFocus() const { return control_ && control_->canGetFocus(); }

void LibraryControl::Move(int left, int top, int width, int height)
{
    // Only a change of size is told to the control; a pure move is not.
    const bool resized = width != Width() || height != Height();
    Control::Move(left, top, width, height);
    if (resized) tellResized();
}

void LibraryControl::tellResized()
{
    // A control hears of its new size at once, shown or not: a window not shown would hear of
    // it only when shown, and the form of a report, say, is never shown.
    QWidget* w = widget();
    // Qt marks a widget not yet shown as having a resize pending; clearing the mark stops a second
    // resize when it is shown, and the event is sent here with no old size.
    if (!w || !control_ || !w->testAttribute(Qt::WA_PendingResizeEvent)) return;
    w->setAttribute(Qt::WA_PendingResizeEvent, false);
    QResizeEvent resized(w->size(), QSize());
    QCoreApplication::sendEvent(w, &resized);
}

bool LibraryControl::resizeControl(uc::UserControl&, int32_t widthTwips, int32_t heightTwips)
{
    // A control asking for a new size keeps its position, and the request is always accepted.
    Move(Left(), Top(), widthTwips, heightTwips);
    return true;
}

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
    // control_ is cleared first, so a repeated or re-entered terminate returns at once, and relay
    // ignores events raised meanwhile.
    control_ = nullptr;
    // Events are disconnected before the control terminates, so nothing it raises while ending is
    // relayed.
    if (cookie_) c->events().unadvise(cookie_);
    cookie_ = 0;
    for (QShortcut* s : shortcuts_) delete s;
    shortcuts_.clear();
    if (!c->isTerminated()) c->terminate();
    widget_ = nullptr;
    // The extender is handed to callers of extenderObject and may outlive this control; it is told
    // the host is gone before this reference is dropped.
    if (extender_) extender_->hostGone();
    extender_.reset();
}

com::Variant LibraryControl::property(QStringView name) const
{
    // Members of the control itself hide the standard ones of the same name.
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
    // The extender is built on first request, and the same object is returned after that.
    if (!extender_ && object_) extender_ = std::make_shared<uc::ExtenderObject>(*host_, *object_);
    return extender_;
}

bool LibraryControl::ambientUserMode() const { return !host().designMode(); }

std::shared_ptr<com::StdFont> LibraryControl::ambientFont() const
{
    QWidget* client = host().existingClientArea();
    // Without a client area the default font is returned.
    if (!client) return com::StdFont::create();
    const QFont f = client->font();
    // The face name and size are fixed; only bold, italic and underline come from the client
    // area's font.
    return com::StdFont::create(QStringLiteral("MS Sans Serif"), 8.25, f.bold(), f.italic(), f.underline());
}

win::OleColor LibraryControl::ambientBackColor() const
{
    QWidget* client = host().existingClientArea();
    // A missing client area, or one that does not paint its background, reports this fixed colour
    // value.
    if (!client || !client->autoFillBackground()) return 0x8000000F;
    return oleFromColor(client->palette().color(QPalette::Window));
}

void LibraryControl::propertyChanged(uc::UserControl&, const QString& name)
{
    // Every changed property name is recorded, Enabled included.
    changed_ << name;
    if (name.compare(u"Enabled", Qt::CaseInsensitive) == 0) followOwnEnabled();
}

void LibraryControl::setAccessKeys(uc::UserControl& control, const QString& keys)
{
    // Each call replaces the earlier shortcuts, so an empty key list removes them all; with no
    // form window none are made.
    for (QShortcut* s : shortcuts_) delete s;
    shortcuts_.clear();
    QWidget* window = host().existingWindow();
    if (!window) return;
    for (QChar k : keys) {
        // Each character becomes an Alt+key shortcut that is live anywhere in the form's window.
        auto* s = new QShortcut(QKeySequence(Qt::ALT | QKeySequence(QString(k)).operator[](0).key()), window);
        s->setContext(Qt::WindowShortcut);
        // The key is passed upper-cased: 'a' gives 65.
        const int16_t ascii = int16_t(k.toUpper().unicode());
        QObject::connect(s, &QShortcut::activated, s, [this, ascii] {
            // A shortcut does nothing once the control has ended or while it cannot be reached.
            if (control_ && isReachable()) control_->accessKeyPress(ascii);
        });
        shortcuts_.push_back(s);
    }
}

void LibraryControl::setFocusToControl(uc::UserControl&) { SetFocus(); }

void LibraryControl::commitPendingValue()
{
    // Calls during the load of the bag are ignored.
    if (control_ && !loading_) control_->commitPendingValue();
}

win::HWND LibraryControl::formWindow() const
{
    QWidget* w = host().existingWindow();
    // The handle is of the top-level window that holds the form's widget, or of none when the form
    // has no window.
    return win::handleOf(w ? w->window() : nullptr);
}

bool LibraryControl::formIsMdiChild() const { return host().isMdiChild(); }

com::ObjectRef LibraryControl::formActiveControl() const
{
    Control* active = host().ActiveControl();
    // No active control gives a null reference.
    return active ? active->face() : nullptr;
}

std::unique_ptr<Control> createLibraryControl(ControlHost& host, const QString& progId, const QJsonObject& entry,
                                              QWidget* parent)
{
    auto c = std::make_unique<LibraryControl>(host, progId);
    // If create throws, the unique_ptr destroys the control and its destructor runs terminate.
    c->create(parent, entry);
    return c;
}

}  // namespace talvex::forms

// Form: lifecycle (load, show, hide, unload), handlers and event dispatch, controls by name, and
// the members of its window, its scale and its docked controls over the parts that hold them.
#include "Form.h"

#include "ControlObject.h"
#include "DeferredDeletion.h"
#include "FailureGuard.h"
#include "FocusTracker.h"
#include "FormMenus.h"
#include "Geometry.h"
#include "MdiAccessKeys.h"
#include "usercontrol/ScreenFont.h"

#include <QApplication>
#include <QEventLoop>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QVarLengthArray>
#include <QWindow>
#include <algorithm>

namespace talvex::forms {

std::vector<Form*>& Form::loadedList()
{
    static auto* list = new std::vector<Form*>;
    return *list;
}

Form::Form(QString design) : designSource_(std::move(design))
{
    FocusTracker::install();
    uc::useScreenFontsForTheApplication();
    static const bool idleHook = [] {
        FailureGuard::setIdleHook([] { DeferredDeletion::collect(); });
        return true;
    }();
    (void)idleHook;
    name_ = DesignLoader::peekName(designSource_);
}

Form::~Form()
{
    if (object_) object_->formGone();
    if (loaded_) {
        // The end of the object: its windows go now, without handlers.
        handlers_.clear();
        ++handlersVersion_;
        loaded_ = false;
        releaseWindow();
        auto& list = loadedList();
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        DeferredDeletion::collect();
    }
}

namespace {
#ifdef NDEBUG
bool g_checkHandlerNames = false;
#else
bool g_checkHandlerNames = true;
#endif

// A handler that runs for an event of another control than the one holding the focus (a
// button's access key, a menu, a timer ...) reads the focused control as leaving it would
// leave it: a library control's pending value (an amount still being typed) is committed
// first, the focus staying where it is. The focused control's own events (its keys while the
// user types) commit nothing.
void commitFocusedValue(const Control* source)
{
    Control* focused = Control::of(QApplication::focusWidget());
    if (focused && focused != source) focused->commitPendingValue();
}

// The handler table's key of a control's event, lowered. Names are plain ASCII nearly always and
// are lowered here without the Unicode case tables: a report raises an event per record. The key
// is a view of `buffer`, so a look-up allocates nothing (a report's event for every field of
// every record mostly has no handler); a name outside ASCII gets a lowered copy of its own.
using KeyBuffer = QVarLengthArray<char16_t, 64>;
QString handlerKey(QStringView control, QStringView event, KeyBuffer& buffer)
{
    buffer.resize(control.size() + 1 + event.size());
    char16_t* out = buffer.data();
    bool ascii = true;
    auto add = [&](QStringView part) {
        for (const QChar c : part) {
            char16_t u = c.unicode();
            if (u >= 0x80) ascii = false;
            else if (u >= u'A' && u <= u'Z') u = char16_t(u + (u'a' - u'A'));
            *out++ = u;
        }
    };
    add(control);
    *out++ = u'_';
    add(event);
    const QString key = QString::fromRawData(reinterpret_cast<const QChar*>(buffer.constData()), buffer.size());
    return ascii ? key : key.toLower();
}

// The key to keep in the table: a copy of its own.
QString storedHandlerKey(QStringView control, QStringView event)
{
    KeyBuffer buffer;
    const QString key = handlerKey(control, event, buffer);
    return QString(key.constData(), key.size());
}

bool isKeyEvent(const QString& event)
{
    return event.compare(u"KeyPress", Qt::CaseInsensitive) == 0 || event.compare(u"KeyDown", Qt::CaseInsensitive) == 0
           || event.compare(u"KeyUp", Qt::CaseInsensitive) == 0;
}
}  // namespace

void Form::setCheckHandlerNames(bool on) { g_checkHandlerNames = on; }
bool Form::checksHandlerNames() { return g_checkHandlerNames; }

void Form::on(const QString& control, const QString& event, const HandlerFn& fn)
{
    handlers_.insert(storedHandlerKey(control, event), fn);
    ++handlersVersion_;
    if (!handlerControls_.contains(control, Qt::CaseInsensitive)) handlerControls_.push_back(control);
}

QStringList Form::handlersWithoutControl() const
{
    QStringList missing;
    for (const QString& name : handlerControls_) {
        if (sameName(name, u"Form") || sameName(name, u"MDIForm")) continue;
        if (!findControl(name)) missing.push_back(name);
    }
    return missing;
}

bool Form::hasHandler(const QString& controlName, const QString& event) const
{
    KeyBuffer buffer;
    return handlers_.contains(handlerKey(controlName, event, buffer));
}

bool Form::handles(const Control& source, const QString& event) const { return hasHandler(source.Name(), event); }

bool Form::raiseEvent(Control* source, const QString& event, std::span<com::Variant> args)
{
    if (!source) return raiseFormEvent(event, args);
    // Nothing reaches the handlers while the design is being built or the form is going, nor
    // while the form is open for design.
    if (!loaded_ || designMode_) return false;
    KeyBuffer buffer;
    const auto it = handlers_.constFind(handlerKey(source->Name(), event, buffer));
    if (it == handlers_.constEnd()) return false;
    const HandlerFn fn = it.value();
    commitFocusedValue(source);
    if (!source->isArrayMember()) {
        FailureGuard::run([&] { fn(args); });
        return true;
    }
    // Members of a control array get their Index first.
    std::vector<com::Variant> withIndex;
    withIndex.reserve(args.size() + 1);
    withIndex.push_back(com::Variant::integer(int16_t(source->Index())));
    withIndex.insert(withIndex.end(), args.begin(), args.end());
    FailureGuard::run([&] { fn(withIndex); });
    for (size_t i = 0; i < args.size(); ++i) args[i] = withIndex[i + 1];
    return true;
}

bool Form::raiseFormEvent(const QString& event, std::span<com::Variant> args)
{
    if (designMode_) return false;
    const QString lower = event.toLower();
    auto it = handlers_.constFind(QStringLiteral("form_") + lower);
    if (it == handlers_.constEnd()) it = handlers_.constFind(QStringLiteral("mdiform_") + lower);
    if (it == handlers_.constEnd()) return false;
    const HandlerFn fn = it.value();
    // The form's own key events (KeyPreview) come while the user types in the focused control.
    if (!isKeyEvent(event)) commitFocusedValue(nullptr);
    FailureGuard::run([&] { fn(args); });
    return true;
}

Form* Form::mdiFrame()
{
    for (Form* f : loadedList())
        if (f->kind_ == FormKind::MdiFrame) return f;
    return nullptr;
}

void Form::Load()
{
    if (loaded_ || unloading_ || loading_) return;
    DeferredDeletion::collect();
    DesignLoader loader(*this);
    loading_ = true;
    try {
        loader.load(designSource_);
        if (QMenuBar* bar = window_->menuBar()) FormMenus::build(*bar, controls_, window_->mdiArea());
        layoutClient();
        if (g_checkHandlerNames) {
            const QStringList missing = handlersWithoutControl();
            if (!missing.isEmpty())
                com::raise(com::err::InvalidPropertyValue, QStringLiteral("Form '%1' has handlers for controls its "
                                                                          "design lacks: %2")
                                                               .arg(name_, missing.join(QStringLiteral(", "))));
        }
        loading_ = false;
    } catch (...) {
        loading_ = false;
        // A design that cannot be built leaves nothing behind.
        for (auto& c : owned_) c->terminate();
        releaseWindow();
        throw;
    }
    loaded_ = true;
    loadedList().push_back(this);
    raiseFormEvent(QStringLiteral("Initialize"));
    raiseFormEvent(QStringLiteral("Load"));
}

QWidget* Form::buildWindow(const QJsonObject& design)
{
    kind_ = FormWindow::kindOf(design);
    scale_ = FormScale();
    scale_.setMode(design.value(u"scaleMode").toInt(scalemode::Twips), QSize());
    keyPreview_ = design.value(u"keyPreview").toBool();
    window_ = new FormWindow(*this, design);
    layoutClient();
    return window_->client();
}

void Form::adopt(std::unique_ptr<Control> control, int align)
{
    if (align > 0) docked_.add(control.get(), align);
    controls_.push_back(control.get());
    owned_.push_back(std::move(control));
}

void Form::layoutClient()
{
    if (window_) window_->layoutClient(docked_);
}

void Form::releaseWindow()
{
    DeferredDeletion::defer(std::move(owned_), window_ ? window_->outer() : nullptr);
    owned_.clear();
    controls_.clear();
    docked_.clear();
    focus_.clear();
    window_ = nullptr;
}

bool Form::Unload() { return unloadWith(unloadmode::FormCode); }

bool Form::unloadWith(int16_t mode)
{
    if (!loaded_ || unloading_) return true;
    // MDI children go with their frame.
    if (kind_ == FormKind::MdiFrame) {
        auto list = loadedList();
        for (Form* f : list)
            if (f != this && f->kind_ == FormKind::MdiChild && !f->unloadWith(unloadmode::FormMDIForm)) return false;
    }
    std::vector<com::Variant> query{com::Variant::integer(0), com::Variant::integer(mode)};
    raiseFormEvent(QStringLiteral("QueryUnload"), query);
    if (query[0].toInteger() != 0) return false;
    std::vector<com::Variant> cancel{com::Variant::integer(0)};
    raiseFormEvent(QStringLiteral("Unload"), cancel);
    if (cancel[0].toInteger() != 0) return false;

    unloading_ = true;
    for (auto& c : owned_) c->terminate();
    if (modalLoop_) modalLoop_->quit();
    loaded_ = false;
    shownOnce_ = false;
    releaseWindow();
    auto& list = loadedList();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    unloading_ = false;
    return true;
}

void Form::windowClosing(bool& accept)
{
    accept = false;
    if (!loaded_) {
        accept = true;
        return;
    }
    unloadWith(unloadmode::FormControlMenu);
}

void Form::Show(int modal, Form* owner)
{
    Load();
    if (!window_) return;
    if (modal == vb::Modal && window_->isVisible() && !modalLoop_) com::raise(com::err::AlreadyShownModeless);
    QWidget* top = window_;
    if (kind_ == FormKind::MdiChild) {
        Form* frame = mdiFrame();
        if (frame && frame->mdiArea() && !window_->subWindow()) {
            claimMdiChildAccessKeys();
            window_->placeInMdiArea(*frame->mdiArea());
        }
        top = window_->outer();
    } else if (owner && owner != this && owner->window()) {
        // An owned window stays above its owner without becoming part of it, so the owner's
        // unload cannot take this form's window along; it hides when the owner's window goes.
        QWidget* theirs = owner->window();
        window_->winId();
        theirs->winId();
        if (window_->windowHandle() && theirs->windowHandle())
            window_->windowHandle()->setTransientParent(theirs->windowHandle());
        QObject::disconnect(ownerGone_);
        ownerGone_ = QObject::connect(theirs, &QObject::destroyed, window_.data(), [this] {
            if (loaded_) Hide();
        });
    }
    if (modal == vb::Modal) {
        window_->setWindowModality(Qt::ApplicationModal);
        countModalWindow();
    }
    top->show();
    top->raise();
    top->activateWindow();
    if (QMdiSubWindow* sub = window_->subWindow())
        if (Form* frame = mdiFrame()) frame->mdiArea()->setActiveSubWindow(sub);
    if (!focus_.active()) {
        FormFocus::focusFirst(controls_, window_);
    } else if (QWidget* w = focus_.active()->focusWidget()) {
        // Shown again: the focus goes back to where it was, which hears no GotFocus, and enters
        // it as the form's opening does.
        w->setFocus(Qt::ActiveWindowFocusReason);
        focus_.active()->focusSetByCode(false);
    }
    if (modal != vb::Modal) return;

    // The caller waits here until the form hides or unloads; other modal forms nest inside.
    QEventLoop loop;
    QEventLoop* outer = modalLoop_;
    modalLoop_ = &loop;
    if (modalHook()) {
        QPointer<FormWindow> w = window_;
        QTimer::singleShot(0, &loop, [this, w] {
            if (w && loaded_) modalHook()(*this);
        });
    }
    loop.exec(QEventLoop::DialogExec);
    modalLoop_ = outer;
    if (window_) window_->setWindowModality(Qt::NonModal);
}

void Form::Hide()
{
    Load();
    if (window_) window_->outer()->hide();
    if (modalLoop_) modalLoop_->quit();
}

void Form::Refresh()
{
    if (window_) window_->repaint();
}

void Form::ZOrder()
{
    Load();
    QWidget* top = window_->outer();
    top->raise();
    top->activateWindow();
}

bool Form::isActiveWindow() const
{
    if (!loaded_ || !window_) return false;
    if (QMdiSubWindow* sub = window_->subWindow()) {
        Form* frame = mdiFrame();
        return frame && frame->isActiveWindow() && frame->mdiArea()->activeSubWindow() == sub;
    }
    return window_->isActiveWindow();
}

Control* Form::findControl(QStringView name, int index) const
{
    // Names of another length never match (case folding keeps lengths): the windows look their
    // controls up by name on every progress step of a run.
    for (Control* c : controls_)
        if (com::sameNameIgnoringCase(c->Name(), name) && (index < 0 || c->Index() == index)) return c;
    return nullptr;
}

Control& Form::control(QStringView name, int index)
{
    Load();
    Control* c = findControl(name, index);
    if (!c) com::raise(com::err::SubscriptOutOfRange, QStringLiteral("Control '%1' not found").arg(name));
    return *c;
}

const std::vector<Control*>& Form::Controls()
{
    Load();
    return controls_;
}

std::vector<Control*> Form::controlArray(QStringView name)
{
    Load();
    std::vector<Control*> out;
    for (Control* c : controls_)
        if (c->Name().compare(name, Qt::CaseInsensitive) == 0) out.push_back(c);
    std::sort(out.begin(), out.end(), [](Control* a, Control* b) { return a->Index() < b->Index(); });
    return out;
}

void Form::windowResized()
{
    layoutClient();
    if (!loaded_) return;
    if (window_ && window_->isVisible()) raiseFormEvent(QStringLiteral("Resize"));
}

void Form::windowShown()
{
    if (!loaded_ || shownOnce_) return;
    shownOnce_ = true;
    raiseFormEvent(QStringLiteral("Resize"));
}

void Form::windowActivated(bool active)
{
    if (!loaded_ || !shownOnce_) return;
    raiseFormEvent(active ? QStringLiteral("Activate") : QStringLiteral("Deactivate"));
}

void Form::noteFocus(Control* control)
{
    // Once its Unload has run a form raises nothing more, while its controls go.
    if (control == focus_.active() || !loaded_ || unloading_) return;
    Control* previous = focus_.take(control);
    if (previous) previous->raise(QStringLiteral("LostFocus"));
    if (focus_.active() == control && loaded_) control->raise(QStringLiteral("GotFocus"));
}

bool Form::tabToNext(bool forward)
{
    focus_.tabToNext(controls_, *this, forward);
    return true;
}

// ---------------------------------------------------------------- the window's members

QWidget* Form::window()
{
    Load();
    return window_;
}

QWidget* Form::existingWindow() const { return window_.data(); }

QWidget* Form::clientArea()
{
    Load();
    return window_->client();
}

QMenuBar* Form::menuBar()
{
    Load();
    return window_->menuBar();
}

QString Form::Caption()
{
    Load();
    return window_->windowTitle();
}

void Form::setCaption(const QString& caption)
{
    Load();
    window_->setWindowTitle(caption);
}

QRect Form::outerFrame()
{
    Load();
    return window_->outer()->frameGeometry();
}

int Form::Left() { return twipsFromPixels(outerFrame().x()); }
int Form::Top() { return twipsFromPixels(outerFrame().y()); }
int Form::Width() { return twipsFromPixels(outerFrame().width()); }
int Form::Height() { return twipsFromPixels(outerFrame().height()); }

void Form::Move(int left, int top, int width, int height)
{
    Load();
    QWidget* outer = window_->outer();
    const QRect frame = outer->frameGeometry();
    const QRect inner = outer->geometry();
    outer->move(pixelsFromTwips(left), pixelsFromTwips(top));
    if (width >= 0 || height >= 0) {
        const int w = width >= 0 ? pixelsFromTwips(width) - (frame.width() - inner.width()) : inner.width();
        const int h = height >= 0 ? pixelsFromTwips(height) - (frame.height() - inner.height()) : inner.height();
        if (outer->minimumSize() == outer->maximumSize()) outer->setFixedSize(std::max(1, w), std::max(1, h));
        else outer->resize(std::max(1, w), std::max(1, h));
    }
}

void Form::setLeft(int twips) { Move(twips, Top()); }
void Form::setTop(int twips) { Move(Left(), twips); }
void Form::setWidth(int twips) { Move(Left(), Top(), twips, -1); }
void Form::setHeight(int twips) { Move(Left(), Top(), -1, twips); }

int Form::ScaleWidth()
{
    Load();
    return twipsFromPixels(window_->client()->width());
}

int Form::ScaleHeight()
{
    Load();
    return twipsFromPixels(window_->client()->height());
}

bool Form::Visible() { return loaded_ && window_ && window_->outer()->isVisible(); }

bool Form::Enabled()
{
    Load();
    return window_->isEnabled();
}

void Form::setEnabled(bool enabled)
{
    Load();
    window_->setEnabled(enabled);
}

int Form::WindowState()
{
    Load();
    QWidget* outer = window_->outer();
    if (outer->isMinimized()) return 1;
    if (outer->isMaximized()) return 2;
    return 0;
}

void Form::setWindowState(int state)
{
    Load();
    QWidget* outer = window_->outer();
    outer->setWindowState(state == 1 ? Qt::WindowMinimized : state == 2 ? Qt::WindowMaximized : Qt::WindowNoState);
}

void Form::setMousePointer(int pointer)
{
    Load();
    mousePointer_ = pointer;
    if (pointer == vb::Hourglass) window_->setCursor(Qt::WaitCursor);
    else window_->unsetCursor();
}

uint32_t Form::BackColor()
{
    Load();
    return oleFromColor(window_->client()->palette().color(QPalette::Window));
}

void Form::setBackColor(uint32_t ole)
{
    Load();
    QWidget* client = window_->client();
    QPalette pal = client->palette();
    pal.setColor(QPalette::Window, colorFromOle(ole));
    client->setPalette(pal);
    client->setAutoFillBackground(true);
}

// ---------------------------------------------------------------- scale, object, docking

void Form::setScaleMode(int mode) { scale_.setMode(mode, clientTwips()); }

QSize Form::clientTwips() const
{
    const QWidget* client = existingClientArea();
    if (!client) return {};
    return {twipsFromPixels(client->width()), twipsFromPixels(client->height())};
}

double Form::unitsFromTwips(int twips, Axis axis, bool position) const
{
    return scale_.unitsFromTwips(twips, axis, clientTwips(), position);
}

int Form::twipsFromUnits(double units, Axis axis, bool position) const
{
    return scale_.twipsFromUnits(units, axis, clientTwips(), position);
}

com::ObjectRef Form::formObject()
{
    if (!object_) object_ = std::make_shared<FormObject>(*this);
    return object_;
}

com::ObjectRef Form::faceOf(Control& control) { return std::make_shared<ControlObject>(control); }

void Form::setAlign(Control& control, int align)
{
    if (docked_.setAlign(control, align)) layoutClient();
}

void Form::dockedMoved(Control& control)
{
    if (docked_.moved(control, clientTwips())) layoutClient();
}

}  // namespace talvex::forms

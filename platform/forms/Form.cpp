// Form: lifecycle (load, show, hide, unload), handlers and event dispatch, and controls by name.
#include "Form.h"

#include "DeferredDeletion.h"
#include "DesignLoader.h"
#include "FailureGuard.h"
#include "FocusTracker.h"
#include "FormObject.h"
#include "FormWindow.h"
#include "LibraryControl.h"
#include "MdiAccessKeys.h"

#include <QApplication>
#include <QEventLoop>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QWindow>
#include <algorithm>

namespace talvex::forms {

// ---------------------------------------------------------------- Form

Form::Form(QString design) : designSource_(std::move(design))
{
    FocusTracker::install();
    static const bool idleHook = [] {
        FailureGuard::setIdleHook([] { Forms::collectGarbage(); });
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
        loaded_ = false;
        releaseWindow();
        auto& list = Forms::loadedList();
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        Forms::collectGarbage();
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
    if (!focused || focused == source) return;
    if (auto* library = dynamic_cast<LibraryControl*>(focused)) library->commitPendingValue();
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
    handlers_.insert((control + u'_' + event).toLower(), fn);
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
    return handlers_.contains((controlName + u'_' + event).toLower());
}

bool Form::raiseEvent(Control* source, const QString& event, std::span<com::Variant> args)
{
    if (!source) return raiseFormEvent(event, args);
    // Nothing reaches the handlers while the design is being built or the form is going, nor
    // while the form is open for design.
    if (!loaded_ || designMode_) return false;
    const auto it = handlers_.constFind((source->Name() + u'_' + event).toLower());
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
    for (Form* f : Forms::loaded())
        if (f->kind_ == FormKind::MdiFrame) return f;
    return nullptr;
}

void Form::Load()
{
    if (loaded_ || unloading_ || loading_) return;
    Forms::collectGarbage();
    DesignLoader loader(*this);
    loading_ = true;
    try {
        loader.load(designSource_);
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
        aligned_.clear();
        throw;
    }
    loaded_ = true;
    Forms::loadedList().push_back(this);
    raiseFormEvent(QStringLiteral("Initialize"));
    raiseFormEvent(QStringLiteral("Load"));
}

void Form::releaseWindow()
{
    QWidget* top = subWindow_ ? subWindow_.data() : static_cast<QWidget*>(window_.data());
    deferDeletion(std::move(owned_), top);
    owned_.clear();
    controls_.clear();
    aligned_.clear();
    activeControl_ = nullptr;
    window_ = nullptr;
    client_ = nullptr;
    menuBar_ = nullptr;
    mdiArea_ = nullptr;
    subWindow_ = nullptr;
}

bool Form::Unload() { return unloadWith(unloadmode::FormCode); }

bool Form::unloadWith(int16_t mode)
{
    if (!loaded_ || unloading_) return true;
    // MDI children go with their frame.
    if (kind_ == FormKind::MdiFrame) {
        auto list = Forms::loaded();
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
    auto& list = Forms::loadedList();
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
        if (frame && frame->mdiArea_ && !subWindow_) {
            // The child keeps its designed client size and position inside the frame.
            const QSize inner = window_->size();
            const QPoint pos = window_->pos();
            claimMdiChildAccessKeys();
            QMdiSubWindow* sub = frame->mdiArea_->addSubWindow(window_, Qt::WindowFlags(subWindowFlags_));
            sub->setWindowTitle(window_->windowTitle());
            subWindow_ = sub;
            sub->ensurePolished();
            const QMargins frameMargins = sub->contentsMargins();
            sub->resize(inner.width() + frameMargins.left() + frameMargins.right(),
                        inner.height() + frameMargins.top() + frameMargins.bottom());
            window_->resize(inner);
            sub->move(pos);
        }
        if (subWindow_) top = subWindow_;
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
    if (modal == vb::Modal) window_->setWindowModality(Qt::ApplicationModal);
    top->show();
    top->raise();
    top->activateWindow();
    if (subWindow_)
        if (Form* frame = mdiFrame())
            frame->mdiArea_->setActiveSubWindow(static_cast<QMdiSubWindow*>(subWindow_.data()));
    if (!activeControl_) focusFirstControl();
    else if (QWidget* w = activeControl_->focusWidget()) w->setFocus(Qt::ActiveWindowFocusReason);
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
    if (subWindow_) subWindow_->hide();
    else if (window_) window_->hide();
    if (modalLoop_) modalLoop_->quit();
}

void Form::Refresh()
{
    if (window_) window_->repaint();
}

void Form::ZOrder()
{
    Load();
    QWidget* top = subWindow_ ? subWindow_.data() : static_cast<QWidget*>(window_.data());
    top->raise();
    top->activateWindow();
}

bool Form::isActiveWindow() const
{
    if (!loaded_ || !window_) return false;
    if (subWindow_) {
        Form* frame = mdiFrame();
        return frame && frame->isActiveWindow() && frame->mdiArea_->activeSubWindow() == subWindow_;
    }
    return window_->isActiveWindow();
}

Control* Form::findControl(QStringView name, int index) const
{
    for (Control* c : controls_)
        if (c->Name().compare(name, Qt::CaseInsensitive) == 0 && (index < 0 || c->Index() == index)) return c;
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

}  // namespace talvex::forms

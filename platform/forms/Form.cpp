// Forms: lifecycle, window, focus and tab order, event dispatch, the default instances.
#include "Form.h"

#include "CommonControls.h"
#include "DesignLoader.h"
#include "FailureGuard.h"
#include "Geometry.h"
#include "Intrinsic.h"
#include "usercontrol/KeyCodes.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QJsonArray>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QWindow>
#include <algorithm>

namespace talvex::forms {

// ---------------------------------------------------------------- the window

class FormWindow : public QWidget {
public:
    explicit FormWindow(Form& form) : form_(form) {}
    Form& form_;

protected:
    void closeEvent(QCloseEvent* e) override
    {
        bool accept = false;
        form_.windowClosing(accept);
        if (accept) e->accept();
        else e->ignore();
    }
    void resizeEvent(QResizeEvent* e) override
    {
        QWidget::resizeEvent(e);
        form_.layoutClient();
        form_.windowResized();
    }
    void showEvent(QShowEvent* e) override
    {
        QWidget::showEvent(e);
        form_.windowShown();
    }
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::WindowActivate) form_.windowActivated(true);
        else if (e->type() == QEvent::WindowDeactivate) form_.windowActivated(false);
        return QWidget::event(e);
    }
    // Tab and Shift+Tab walk the form's tab order (tab indexes), across containers and pages.
    bool focusNextPrevChild(bool next) override { return form_.tabToNext(next); }
};

// ---------------------------------------------------------------- focus tracking
//
// Got and lost focus follow the focus between the controls of one form: the control left
// loses it first, then the next one gets it. Focus leaving for another window or a popup
// raises nothing, and coming back to the same control raises nothing either.

class FocusTracker {
public:
    static void install()
    {
        static bool installed = false;
        if (installed) return;
        installed = true;
        QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget*, QWidget* now) {
            if (!now) return;
            Control* c = Control::of(now);
            if (!c || !c->form().isLoaded()) return;
            c->form().noteFocus(c);
        });
    }
};

// ---------------------------------------------------------------- the key router
//
// Key events of intrinsic controls become KeyDown, KeyPress and KeyUp with the runtime's key codes;
// a KeyPress handler may swallow the character (KeyAscii = 0) or replace it.

class KeyRouter : public QObject {
public:
    static KeyRouter& instance()
    {
        static KeyRouter* router = new KeyRouter;
        return *router;
    }

    void watch(QWidget* w)
    {
        w->installEventFilter(this);
        for (QWidget* child : w->findChildren<QWidget*>()) child->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
        if (replaying_) return false;
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || w != QApplication::focusWidget()) return false;  // each key once, at the focus
        Control* c = Control::of(w);
        if (!c || c->object()) return false;  // library controls raise their own
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) return false;
        QPointer<QWidget> guard(w);
        const int16_t code = uc::keyCodeOf(*key);
        const int16_t shift = uc::shiftState(key->modifiers());
        Form& form = c->form();
        // With KeyPreview the form sees each key before its control does.
        auto preview = [&](const QString& event, std::vector<com::Variant>& args) {
            if (form.KeyPreview()) form.raiseFormEvent(event, args);
            return guard && (args.empty() || args[0].toInteger() != 0);
        };
        if (event->type() == QEvent::KeyRelease) {
            if (code == 0) return false;
            std::vector<com::Variant> args{com::Variant::integer(code), com::Variant::integer(shift)};
            if (!preview(QStringLiteral("KeyUp"), args)) return true;
            c->raise(QStringLiteral("KeyUp"), args);
            return false;
        }
        if (code != 0) {
            std::vector<com::Variant> args{com::Variant::integer(code), com::Variant::integer(shift)};
            if (!preview(QStringLiteral("KeyDown"), args)) return true;
            c->raise(QStringLiteral("KeyDown"), args);
            if (!guard) return true;
            if (args[0].toInteger() == 0) return true;
            c = Control::of(w);
            if (!c) return true;
        }
        const int ascii = uc::keyAsciiOf(*key);
        if (ascii == 0) return false;
        std::vector<com::Variant> args{com::Variant::integer(int16_t(ascii))};
        if (!preview(QStringLiteral("KeyPress"), args)) return true;
        c->raise(QStringLiteral("KeyPress"), args);
        if (!guard) return true;
        const int changed = args[0].toInteger();
        if (changed == 0) return true;
        if (changed == ascii) return false;
        // Another character replaces the typed one.
        const QChar ch = uc::fromAnsi(uint8_t(changed));
        const int qtKey = changed == 13  ? int(Qt::Key_Return)
                          : changed == 8 ? int(Qt::Key_Backspace)
                                         : int(ch.toUpper().unicode());
        QKeyEvent replacement(QEvent::KeyPress, qtKey, key->modifiers() & Qt::ShiftModifier, QString(ch));
        replaying_ = true;
        QApplication::sendEvent(w, &replacement);
        replaying_ = false;
        return true;
    }

private:
    bool replaying_ = false;
};

void watchKeys(QWidget* widget) { KeyRouter::instance().watch(widget); }

// ---------------------------------------------------------------- garbage of unloaded forms

namespace {
struct Remains {
    std::vector<std::unique_ptr<Control>> controls;
    QPointer<QWidget> topWidget;
};
std::vector<Remains>& graveyard()
{
    static auto* g = new std::vector<Remains>;
    return *g;
}
bool g_collectionPending = false;
void scheduleCollection()
{
    if (g_collectionPending) return;
    g_collectionPending = true;
    QTimer::singleShot(0, qApp, [] { Forms::collectGarbage(); });
}
}  // namespace

void Forms::collectGarbage()
{
    g_collectionPending = false;
    // While a handler runs (a modal form shown from a click, say) its caller may still use
    // what it unloaded; the guard calls back when the last handler returns.
    if (FailureGuard::depth() > 0) return;
    auto remains = std::move(graveyard());
    graveyard().clear();
    // The windows go first, so no widget signal reaches a control that is gone.
    for (auto& r : remains) {
        delete r.topWidget.data();
        r.controls.clear();
    }
}

std::unordered_map<std::type_index, std::unique_ptr<Form>>& Forms::instances()
{
    // Never destroyed: the forms' windows must not outlive the application object.
    static auto* map = new std::unordered_map<std::type_index, std::unique_ptr<Form>>;
    return *map;
}

std::vector<Form*>& Forms::loadedList()
{
    static auto* list = new std::vector<Form*>;
    return *list;
}

const std::vector<Form*>& Forms::loaded() { return loadedList(); }

Form* Forms::find(QStringView name)
{
    for (Form* f : loadedList())
        if (f->Name().compare(name, Qt::CaseInsensitive) == 0) return f;
    return nullptr;
}

void Forms::unloadAll()
{
    // Children of the MDI frame first, the frame last; cancelling handlers are overruled.
    auto list = loadedList();
    std::stable_partition(list.begin(), list.end(), [](Form* f) { return f->kind() != FormKind::MdiFrame; });
    for (auto it = list.rbegin(); it != list.rend(); ++it) (*it)->Unload();
    collectGarbage();
}

Form* Screen::ActiveForm()
{
    for (Form* f : Forms::loaded())
        if (f->isActiveWindow()) return f;
    return nullptr;
}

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

void Form::on(const QString& control, const QString& event, const HandlerFn& fn)
{
    handlers_.insert((control + u'_' + event).toLower(), fn);
}

bool Form::hasHandler(const QString& controlName, const QString& event) const
{
    return handlers_.contains((controlName + u'_' + event).toLower());
}

bool Form::raiseEvent(Control* source, const QString& event, std::span<com::Variant> args)
{
    if (!source) return raiseFormEvent(event, args);
    // Nothing reaches the handlers while the design is being built or the form is going.
    if (!loaded_) return false;
    const auto it = handlers_.constFind((source->Name() + u'_' + event).toLower());
    if (it == handlers_.constEnd()) return false;
    const HandlerFn fn = it.value();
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
    const QString lower = event.toLower();
    auto it = handlers_.constFind(QStringLiteral("form_") + lower);
    if (it == handlers_.constEnd()) it = handlers_.constFind(QStringLiteral("mdiform_") + lower);
    if (it == handlers_.constEnd()) return false;
    const HandlerFn fn = it.value();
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
    Remains r;
    r.controls = std::move(owned_);
    r.topWidget = subWindow_ ? subWindow_.data() : static_cast<QWidget*>(window_.data());
    if (r.topWidget) r.topWidget->hide();
    owned_.clear();
    controls_.clear();
    aligned_.clear();
    activeControl_ = nullptr;
    window_ = nullptr;
    client_ = nullptr;
    menuBar_ = nullptr;
    mdiArea_ = nullptr;
    subWindow_ = nullptr;
    graveyard().push_back(std::move(r));
    scheduleCollection();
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
    if (modal == vb::Modal && window_->isVisible() && !modalLoop_) com::raise(400);  // already shown modeless
    QWidget* top = window_;
    if (kind_ == FormKind::MdiChild) {
        Form* frame = mdiFrame();
        if (frame && frame->mdiArea_ && !subWindow_) {
            // The child keeps its designed client size and position inside the frame.
            const QSize inner = window_->size();
            const QPoint pos = window_->pos();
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

void Form::focusFirstControl()
{
    const auto order = tabOrder();
    for (Control* c : order) {
        if (!c->widget() || !c->widget()->isVisibleTo(window_)) continue;
        try {
            c->SetFocus();
            return;
        } catch (const com::RuntimeError&) {}
    }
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

QWidget* Form::window()
{
    Load();
    return window_;
}

QWidget* Form::existingWindow() const { return window_.data(); }

QWidget* Form::clientArea()
{
    Load();
    return client_;
}

QMenuBar* Form::menuBar()
{
    Load();
    return menuBar_;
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

namespace {
QWidget* outerOf(QWidget* window, QWidget* sub) { return sub ? sub : window; }
}  // namespace

int Form::Left()
{
    Load();
    return twipsFromPixels(outerOf(window_, subWindow_)->frameGeometry().x());
}

int Form::Top()
{
    Load();
    return twipsFromPixels(outerOf(window_, subWindow_)->frameGeometry().y());
}

int Form::Width()
{
    Load();
    return twipsFromPixels(outerOf(window_, subWindow_)->frameGeometry().width());
}

int Form::Height()
{
    Load();
    return twipsFromPixels(outerOf(window_, subWindow_)->frameGeometry().height());
}

void Form::Move(int left, int top, int width, int height)
{
    Load();
    QWidget* outer = outerOf(window_, subWindow_);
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
    return twipsFromPixels(client_->width());
}

int Form::ScaleHeight()
{
    Load();
    return twipsFromPixels(client_->height());
}

bool Form::Visible() { return loaded_ && window_ && (subWindow_ ? subWindow_->isVisible() : window_->isVisible()); }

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
    QWidget* outer = outerOf(window_, subWindow_);
    if (outer->isMinimized()) return 1;
    if (outer->isMaximized()) return 2;
    return 0;
}

void Form::setWindowState(int state)
{
    Load();
    QWidget* outer = outerOf(window_, subWindow_);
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
    return oleFromColor(client_->palette().color(QPalette::Window));
}

void Form::setBackColor(uint32_t ole)
{
    Load();
    QPalette pal = client_->palette();
    pal.setColor(QPalette::Window, colorFromOle(ole));
    client_->setPalette(pal);
    client_->setAutoFillBackground(true);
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

void Form::noteFocus(Control* control)
{
    // Once its Unload has run a form raises nothing more, while its controls go.
    if (control == activeControl_ || !loaded_ || unloading_) return;
    Control* previous = activeControl_;
    activeControl_ = control;
    ++focusMoves_;
    if (previous) previous->raise(QStringLiteral("LostFocus"));
    if (activeControl_ == control && loaded_) control->raise(QStringLiteral("GotFocus"));
}

std::vector<Control*> Form::tabOrder() const
{
    std::vector<Control*> order;
    for (Control* c : controls_)
        if (c->isTabTarget()) order.push_back(c);
    std::stable_sort(order.begin(), order.end(), [](Control* a, Control* b) { return a->TabIndex() < b->TabIndex(); });
    return order;
}

bool Form::tabToNext(bool forward)
{
    const auto order = tabOrder();
    if (order.empty()) return true;
    Control* current = Control::of(QApplication::focusWidget());
    if (!current || &current->form() != this) current = activeControl_;
    auto it = std::find(order.begin(), order.end(), current);
    const int n = int(order.size());
    int pos = it == order.end() ? (forward ? -1 : n) : int(it - order.begin());
    for (int step = 0; step < n; ++step) {
        pos = forward ? (pos + 1) % n : (pos - 1 + n) % n;
        Control* next = order[pos];
        try {
            next->SetFocus();
            return true;
        } catch (const com::RuntimeError&) {}
    }
    return true;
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

namespace talvex::forms {

// ---------------------------------------------------------------- window and client area

void Form::createWindow(const QJsonObject& d)
{
    design_ = d;
    if (d.value(u"mdiForm").toBool()) kind_ = FormKind::MdiFrame;
    else if (d.value(u"mdiChild").toBool()) kind_ = FormKind::MdiChild;
    else kind_ = FormKind::Normal;
    scaleMode_ = d.value(u"scaleMode").toInt(1);
    keyPreview_ = d.value(u"keyPreview").toBool();

    auto* w = new FormWindow(*this);
    window_ = w;
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->setWindowTitle(d.value(u"caption").toString());
    client_ = new QWidget(w);
    client_->setObjectName(QStringLiteral("client"));
    applyLook(client_, d);
    if (d.contains(u"font")) applyLook(w, QJsonObject{{QStringLiteral("font"), d.value(u"font")}});
    if (d.contains(u"backColor")) {
        QPalette pal = client_->palette();
        pal.setColor(QPalette::Window, colorFromOle(oleColorOf(d.value(u"backColor"), 0x8000000F)));
        client_->setPalette(pal);
        client_->setAutoFillBackground(true);
    }
    if (kind_ == FormKind::MdiFrame) {
        mdiArea_ = new QMdiArea(client_);
        mdiArea_->setBackground(colorFromOle(oleColorOf(d.value(u"backColor"), 0x8000000C)));
    }

    // Border style, control box and the minimise / maximise buttons.
    const int borderStyle = d.value(u"borderStyle").toInt(border::Sizable);
    const bool controlBox = d.value(u"controlBox").toBool(true);
    const bool fixed = borderStyle == border::FixedSingle || borderStyle == border::FixedDialog
                       || borderStyle == border::FixedToolWindow;
    Qt::WindowFlags flags = Qt::Window;
    if (borderStyle == border::None) {
        flags |= Qt::FramelessWindowHint;
    } else {
        if (borderStyle == border::FixedDialog) flags = Qt::Dialog;
        if (borderStyle == border::FixedToolWindow || borderStyle == border::SizableToolWindow) flags = Qt::Tool;
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (controlBox) {
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
            const bool dialog = borderStyle == border::FixedDialog;
            if (d.value(u"minButton").toBool(!dialog)) flags |= Qt::WindowMinimizeButtonHint;
            if (d.value(u"maxButton").toBool(!dialog && !fixed)) flags |= Qt::WindowMaximizeButtonHint;
        }
    }
    if (kind_ != FormKind::MdiChild) w->setWindowFlags(flags);
    else subWindowFlags_ = int((flags & ~Qt::WindowType_Mask) | Qt::SubWindow);

    const QSize clientSize(pixelsFromTwips(d.value(u"clientWidth").toInt(4800)),
                           pixelsFromTwips(d.value(u"clientHeight").toInt(3600)));
    const QJsonArray entries = d.value(u"controls").toArray();
    const bool hasMenus = std::any_of(entries.begin(), entries.end(), [](const QJsonValue& v) {
        return v.toObject().value(u"type").toString().compare(u"Menu", Qt::CaseInsensitive) == 0;
    });
    if (hasMenus) menuBar_ = new QMenuBar(w);
    const int menuHeight = menuBar_ ? menuBar_->sizeHint().height() : 0;
    const QSize size(clientSize.width(), clientSize.height() + menuHeight);
    if (fixed) w->setFixedSize(size);
    else w->resize(size);

    // Start position: manual (the stored position), centred on the owner or the screen, or
    // wherever the window system puts it.
    const int start = d.value(u"startUpPosition").toInt(3);
    const QSize screen(pixelsFromTwips(Screen::Width()), pixelsFromTwips(Screen::Height()));
    QPoint pos(pixelsFromTwips(d.value(u"left").toInt()), pixelsFromTwips(d.value(u"top").toInt()));
    if (start == 2 || (start == 1 && !QApplication::activeWindow()))
        pos = QPoint((screen.width() - size.width()) / 2, (screen.height() - size.height()) / 2);
    else if (start == 1)
        pos = QApplication::activeWindow()->frameGeometry().center() - QPoint(size.width() / 2, size.height() / 2);
    else if (start == 3)
        pos = QPoint(std::max(0, pixelsFromTwips(d.value(u"left").toInt(1440))),
                     std::max(0, pixelsFromTwips(d.value(u"top").toInt(1440))));
    w->move(pos);
    layoutClient();
}

void Form::layoutClient()
{
    if (!window_ || !client_) return;
    int top = 0;
    if (menuBar_) {
        const int h = menuBar_->sizeHint().height();
        menuBar_->setGeometry(0, 0, window_->width(), h);
        top = h;
    }
    client_->setGeometry(0, top, window_->width(), window_->height() - top);
    QRect free = client_->rect();
    for (auto [c, align] : aligned_) {
        QWidget* w = c->widget();
        if (!w || !c->Visible()) continue;
        const QSize hint = w->sizeHint();
        switch (align) {
        case 1: {
            const int h = std::max(pixelsFromTwips(c->Height()), hint.height());
            w->setGeometry(free.left(), free.top(), free.width(), h);
            free.setTop(free.top() + h);
            break;
        }
        case 2: {
            const int h = std::max(pixelsFromTwips(c->Height()), 1);
            w->setGeometry(free.left(), free.bottom() - h + 1, free.width(), h);
            free.setBottom(free.bottom() - h);
            break;
        }
        case 3: {
            const int cw = pixelsFromTwips(c->Width());
            w->setGeometry(free.left(), free.top(), cw, free.height());
            free.setLeft(free.left() + cw);
            break;
        }
        case 4: {
            const int cw = pixelsFromTwips(c->Width());
            w->setGeometry(free.right() - cw + 1, free.top(), cw, free.height());
            free.setRight(free.right() - cw);
            break;
        }
        default: break;
        }
    }
    if (mdiArea_) mdiArea_->setGeometry(free);
}

// ---------------------------------------------------------------- menus

void Form::buildMenus()
{
    if (!menuBar_) return;
    for (Control* c : controls_) {
        auto* item = dynamic_cast<MenuItem*>(c);
        if (!item) continue;
        if (item->parentName().isEmpty()) {
            QMenu* menu = menuBar_->addMenu(item->Caption());
            item->menu_ = menu;
            item->action_ = menu->menuAction();
            QObject::connect(menu, &QMenu::aboutToShow, menu, [this, item, menu] {
                item->trigger();
                if (item->isWindowList()) updateWindowMenu(menu);
            });
        } else {
            auto* parent = dynamic_cast<MenuItem*>(findControl(item->parentName()));
            if (!parent)
                com::raise(com::err::InvalidPropertyValue, QStringLiteral("Menu '%1' has no parent").arg(item->Name()));
            if (!parent->menu_) {
                parent->menu_ = new QMenu(parent->Caption(), menuBar_);
                parent->action_->setMenu(parent->menu_);
            }
            if (item->isSeparator()) {
                item->action_ = parent->menu_->addSeparator();
            } else {
                item->action_ = parent->menu_->addAction(item->Caption());
                QObject::connect(item->action_, &QAction::triggered, item->action_, [item] { item->trigger(); });
            }
            if (item->isWindowList()) {
                QMenu* menu = parent->menu_;
                QObject::connect(menu, &QMenu::aboutToShow, menu, [this, menu] { updateWindowMenu(menu); });
            }
        }
        item->action_->setEnabled(item->Enabled());
        item->action_->setVisible(item->Visible());
    }
}

// The window list: the open MDI children below the menu's own entries, the active one ticked.
void Form::updateWindowMenu(QMenu* menu)
{
    for (QAction* a : menu->actions())
        if (a->property("talvexWindowList").toBool()) {
            menu->removeAction(a);
            a->deleteLater();
        }
    if (!mdiArea_) return;
    const auto subs = mdiArea_->subWindowList();
    if (subs.isEmpty()) return;
    QAction* sep = menu->addSeparator();
    sep->setProperty("talvexWindowList", true);
    int n = 1;
    for (QMdiSubWindow* sub : subs) {
        if (!sub->isVisible()) continue;
        QAction* a = menu->addAction(QStringLiteral("&%1 %2").arg(n++).arg(sub->windowTitle()));
        a->setProperty("talvexWindowList", true);
        a->setCheckable(true);
        a->setChecked(sub == mdiArea_->activeSubWindow());
        QPointer<QMdiSubWindow> target = sub;
        QObject::connect(a, &QAction::triggered, a, [this, target] {
            if (target && mdiArea_) mdiArea_->setActiveSubWindow(target);
        });
    }
}

}  // namespace talvex::forms

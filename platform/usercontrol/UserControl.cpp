#include "UserControl.h"
#include "FocusMoves.h"

#include "Menu.h"
#include "ScreenFont.h"

#include "com/RuntimeError.h"
#include "runtime/Twips.h"
#include "win/Caret.h"
#include "win/Window.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <cstdio>

namespace talvex::uc {

namespace {
UserControl::FailureReporter g_reporter;
}

// The control's window: it only copies the surface to the screen and forwards what happens to
// the control's handlers.
class UserControl::Widget : public QWidget {
public:
    Widget(UserControl& owner, QWidget* parent) : QWidget(parent), owner_(owner)
    {
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
        // Tab only: a press moves the focus here by the rule of mousePressEvent, not Qt's.
        setFocusPolicy(owner.canGetFocus() ? Qt::TabFocus : Qt::NoFocus);
        focusWatch_ =
            connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { focusMoved(now); });
    }
    // Destroying a focused window moves the focus while QWidget's part is torn down: this part
    // is gone by then and must hear nothing of it.
    ~Widget() override { disconnect(focusWatch_); }

    bool exposePending = true;
    bool entered = false;
    // A left press whose focus another control's handler took away: its release does nothing.
    bool pressSpent = false;
    // Set when the control terminated: the window, deleted later, calls nothing more.
    bool detached = false;

protected:
    // Every handler runs under a guard: a failure is reported, never thrown into Qt.
    template <class F>
    void guarded(F&& f)
    {
        if (detached) return;
        try {
            f();
        } catch (const std::exception& e) {
            UserControl::reportFailure(e);
        }
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The backing store keeps what was drawn, so an expose may repaint nothing; the
        // control still hears of it, as it did when uncovered.
        if (event->type() == QEvent::Expose && watched == watchedWindow_ && !detached && isVisible()) {
            exposePending = true;
            update();
        }
        return false;
    }

    void paintEvent(QPaintEvent* event) override
    {
        if (detached) return;
        if (exposePending) {
            exposePending = false;
            guarded([&] { owner_.runPaint(); });
        }
        QPainter p(this);
        p.drawImage(event->rect(), owner_.image(), event->rect());
        const QRegion rest = QRegion(event->rect()).subtracted(QRegion(owner_.image().rect()));
        for (const QRect& r : rest) p.fillRect(r, win::toQColor(owner_.BackColor()));
        win::paintCaret(this, p);
    }

    void resizeEvent(QResizeEvent*) override
    {
        if (detached) return;
        owner_.resizeSurface(size());
        exposePending = true;
        guarded([&] { owner_.UserControl_Resize(); });
    }

    void showEvent(QShowEvent*) override
    {
        watchWindow();
        exposePending = true;
        guarded([&] { owner_.UserControl_Show(); });
    }

    void hideEvent(QHideEvent*) override
    {
        guarded([&] { owner_.UserControl_Hide(); });
    }

    void mousePressEvent(QMouseEvent* e) override
    {
        // Only the left button moves the keyboard focus to a control; a right or middle press
        // leaves it where the user was typing.
        if (e->button() == Qt::LeftButton && owner_.canGetFocus() && isEnabled() && !hasFocus()) {
            QPointer<Widget> self(this);
            setFocus(Qt::MouseFocusReason);
            if (!self || detached) return;
            // The control left sent the focus elsewhere as it lost it (a LostFocus handler that
            // moves on to Save): the press is spent on that move, and this control neither sees
            // it nor clicks on its release.
            if (!hasFocus() && !isAncestorOf(QApplication::focusWidget())) {
                pressSpent = true;
                return;
            }
        }
        pressSpent = false;
        const int16_t button = buttonOf(e->button()), shift = shiftState(e->modifiers());
        const QPointF at = e->position();
        guarded(
            [&] { owner_.UserControl_MouseDown(button, shift, owner_.fromPixelX(at.x()), owner_.fromPixelY(at.y())); });
    }

    void mouseMoveEvent(QMouseEvent* e) override
    {
        const int16_t buttons = buttonState(e->buttons()), shift = shiftState(e->modifiers());
        const QPointF at = e->position();
        guarded([&] {
            owner_.UserControl_MouseMove(buttons, shift, owner_.fromPixelX(at.x()), owner_.fromPixelY(at.y()));
        });
    }

    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (pressSpent && e->button() == Qt::LeftButton) {
            pressSpent = false;
            return;
        }
        QPointer<Widget> self(this);
        const int16_t button = buttonOf(e->button()), shift = shiftState(e->modifiers());
        const QPointF at = e->position();
        guarded(
            [&] { owner_.UserControl_MouseUp(button, shift, owner_.fromPixelX(at.x()), owner_.fromPixelY(at.y())); });
        if (self && !detached && e->button() == Qt::LeftButton && rect().contains(at.toPoint()))
            guarded([&] { owner_.UserControl_Click(); });
    }

    // The runtime's order for a double click: down, up, Click, DblClick, up (no second down).
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton) guarded([&] { owner_.UserControl_DblClick(); });
    }

    void keyPressEvent(QKeyEvent* e) override
    {
        int16_t keyCode = keyCodeOf(*e);
        const int16_t shift = shiftState(e->modifiers());
        QPointer<Widget> self(this);
        if (keyCode != 0) guarded([&] { owner_.UserControl_KeyDown(keyCode, shift); });
        if (!self || detached) return;
        int16_t ascii = keyAsciiOf(*e);
        if (ascii != 0) guarded([&] { owner_.UserControl_KeyPress(ascii); });
    }

    void keyReleaseEvent(QKeyEvent* e) override
    {
        if (e->isAutoRepeat()) return;
        int16_t keyCode = keyCodeOf(*e);
        const int16_t shift = shiftState(e->modifiers());
        if (keyCode != 0) guarded([&] { owner_.UserControl_KeyUp(keyCode, shift); });
    }

    void focusInEvent(QFocusEvent* e) override
    {
        if (!focusMoves_.acceptIn(e)) return;
        if (!entered) {
            entered = true;
            guarded([&] { owner_.UserControl_EnterFocus(); });
        }
        guarded([&] { owner_.UserControl_GotFocus(); });
    }

    void focusOutEvent(QFocusEvent* e) override
    {
        if (!focusMoves_.acceptOut(e)) return;
        guarded([&] { owner_.UserControl_LostFocus(); });
    }

    bool event(QEvent* e) override
    {
        if (e->type() != FocusMovedWhileInactive::eventType()) return QWidget::event(e);
        const auto* move = static_cast<const FocusMovedWhileInactive*>(e);
        if (!focusMoves_.acceptWhileInactive(move)) return true;
        if (move->gained()) {
            if (!entered) {
                entered = true;
                guarded([&] { owner_.UserControl_EnterFocus(); });
            }
            guarded([&] { owner_.UserControl_GotFocus(); });
        } else {
            guarded([&] { owner_.UserControl_LostFocus(); });
            if (entered) {
                entered = false;
                guarded([&] { owner_.UserControl_ExitFocus(); });
            }
        }
        return true;
    }

    void enterEvent(QEnterEvent*) override
    {
        guarded([&] { owner_.UserControl_PointerEnter(); });
    }

    void leaveEvent(QEvent*) override
    {
        guarded([&] { owner_.UserControl_PointerLeave(); });
    }

    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }

private:
    void focusMoved(QWidget* now)
    {
        if (detached) return;
        // A deactivated application leaves the focus widget unset; that is no focus move.
        if (!now) return;
        const bool inside = now == this || isAncestorOf(now);
        if (inside && !entered) {
            entered = true;
            guarded([&] { owner_.UserControl_EnterFocus(); });
        } else if (!inside && entered) {
            entered = false;
            guarded([&] { owner_.UserControl_ExitFocus(); });
        }
    }

    void watchWindow()
    {
        QWindow* w = window()->windowHandle();
        if (w == watchedWindow_) return;
        if (watchedWindow_) watchedWindow_->removeEventFilter(this);
        watchedWindow_ = w;
        if (w) w->installEventFilter(this);
    }

    UserControl& owner_;
    QPointer<QWindow> watchedWindow_;
    QMetaObject::Connection focusWatch_;
    FocusMoves focusMoves_;
};

// ---------------- ambient properties ----------------

bool AmbientProperties::UserMode() const { return site_ ? site_->ambientUserMode() : true; }

QString AmbientProperties::DisplayName() const { return site_ ? site_->ambientDisplayName() : QString(); }

std::shared_ptr<com::StdFont> AmbientProperties::Font() const
{
    std::shared_ptr<com::StdFont> font = site_ ? site_->ambientFont() : nullptr;
    return font ? font : com::StdFont::create();
}

OleColor AmbientProperties::BackColor() const { return site_ ? site_->ambientBackColor() : win::syscolor::ButtonFace; }

OleColor AmbientProperties::ForeColor() const { return site_ ? site_->ambientForeColor() : win::syscolor::ButtonText; }

bool AmbientProperties::DisplayAsDefault() const { return site_ ? site_->ambientDisplayAsDefault() : false; }

// ---------------- the control ----------------

UserControl::UserControl(const com::TypeInfo* events) : events_(events) {}

UserControl::~UserControl()
{
    if (site_) site_->controlGone(*this);
    delete widget_.data();
}

void UserControl::setFailureReporter(FailureReporter reporter) { g_reporter = std::move(reporter); }

void UserControl::reportFailure(const std::exception& error)
{
    if (g_reporter) {
        g_reporter(error);
        return;
    }
    std::fprintf(stderr, "control handler failed: %s\n", error.what());
}

void UserControl::attach(ControlSite* site, QWidget* parent)
{
    win::installInputFilter();
    useScreenFontsForTheApplication();
    site_ = site;
    if (!widget_) {
        auto* w = new Widget(*this, parent);
        widget_ = w;
        resizeSurface(w->size());
        setChangeListener([this](const QRect& r) {
            if (widget_) widget_->update(r);
        });
    } else if (widget_->parentWidget() != parent) {
        widget_->setParent(parent);
    }
    widget_->setEnabled(enabled_);
}

void UserControl::initNew()
{
    if (!initialized_) {
        initialized_ = true;
        UserControl_Initialize();
    }
    UserControl_InitProperties();
}

void UserControl::load(const com::PropertyBag& bag)
{
    if (!initialized_) {
        initialized_ = true;
        UserControl_Initialize();
    }
    UserControl_ReadProperties(bag);
}

void UserControl::save(com::PropertyBag& bag) { UserControl_WriteProperties(bag); }

void UserControl::terminate()
{
    if (terminated_) return;
    terminated_ = true;
    UserControl_Terminate();
    if (widget_) {
        setChangeListener({});
        static_cast<Widget*>(widget_.data())->detached = true;
        widget_->hide();
        // The widget may be the one whose event is running now.
        widget_->deleteLater();
        widget_ = nullptr;
    }
    if (site_) site_->controlGone(*this);
    site_ = nullptr;
}

QWidget* UserControl::widget() const { return widget_.data(); }

void UserControl::raiseEvent(com::DispId id, std::span<com::Variant> args)
{
    if (terminated_ || (site_ && site_->eventsFrozen())) return;
    events_.raise(id, args);
}

void UserControl::accessKeyPress(int16_t keyAscii) { UserControl_AccessKeyPress(keyAscii); }

void UserControl::ambientChanged(const QString& name) { UserControl_AmbientChanged(name); }

void UserControl::PropertyChanged(const QString& name)
{
    if (site_) site_->propertyChanged(*this, name);
}

bool UserControl::CanPropertyChange(const QString& name)
{
    return site_ ? site_->canPropertyChange(*this, name) : true;
}

com::ObjectRef UserControl::Extender() const { return site_ ? site_->extender() : nullptr; }

void UserControl::setAccessKeys(const QString& keys)
{
    accessKeys_ = keys;
    if (site_) site_->setAccessKeys(*this, keys);
}

win::HWND UserControl::hWnd() const { return win::handleOf(widget_.data()); }

bool UserControl::Enabled() const { return enabled_; }

void UserControl::setEnabled(bool enabled)
{
    enabled_ = enabled;
    if (widget_) widget_->setEnabled(enabled);
}

int32_t UserControl::Width() const
{
    if (site_)
        if (const std::optional<QSize> held = site_->controlSize(*this)) return held->width();
    return widget_ ? widget_->width() * kTwipsPerPixel : pixelSize().width() * kTwipsPerPixel;
}

int32_t UserControl::Height() const
{
    if (site_)
        if (const std::optional<QSize> held = site_->controlSize(*this)) return held->height();
    return widget_ ? widget_->height() * kTwipsPerPixel : pixelSize().height() * kTwipsPerPixel;
}

void UserControl::setWidth(int32_t twips) { Size(twips, Height()); }

void UserControl::setHeight(int32_t twips) { Size(Width(), twips); }

void UserControl::Size(int32_t widthTwips, int32_t heightTwips)
{
    if (widthTwips < 0 || heightTwips < 0) com::raise(com::err::InvalidCall);
    // A host that records the control's size keeps the one size its form and extender read.
    if (site_ && site_->resizeControl(*this, widthTwips, heightTwips)) {
        if (widget_) resizeSurface(widget_->size());
        return;
    }
    const QSize pixels(runtime::pixelsHalfEven(widthTwips), runtime::pixelsHalfEven(heightTwips));
    if (!widget_) {
        resizeSurface(pixels);
        return;
    }
    widget_->resize(pixels);
    // A window that is not shown hears of its new size only when it is shown; the surface takes
    // it now, so what the control draws meanwhile (in its first Resize, say) fits the window.
    resizeSurface(widget_->size());
}

void UserControl::SetFocus()
{
    if (site_) {
        site_->setFocusToControl(*this);
        return;
    }
    if (!widget_ || !widget_->isEnabled() || !widget_->isVisible()) com::raise(com::err::InvalidCall);
    widget_->setFocus(Qt::OtherFocusReason);
}

bool UserControl::hasFocus() const { return widget_ && widget_->hasFocus(); }

void UserControl::runPaint()
{
    if (!AutoRedraw()) UserControl_Paint();
}

void UserControl::Refresh()
{
    runPaint();
    if (widget_) widget_->update();
}

void UserControl::PopupMenu(Menu& menu, std::optional<double> x, std::optional<double> y)
{
    QPoint global;
    if (x && y && widget_) {
        global = widget_->mapToGlobal(QPoint(toPixelX(*x), toPixelY(*y)));
    } else {
        win::POINT p;
        win::GetCursorPos(p);
        global = QPoint(p.x, p.y);
    }
    menu.exec(global);
}

void UserControl::drawContent(QPainter& painter, const QRectF& target)
{
    if (!widget_ || widget_->size().isEmpty()) {
        painter.drawImage(target, image());
        return;
    }
    // Rendering a window that was never shown sends it the size it is waiting to hear of, so
    // the control draws at its size, not at the size its surface had when it was made.
    const QSize size = widget_->size();
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(target.width() / size.width(), target.height() / size.height());
    widget_->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    painter.restore();
}

void UserControl::DoEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

}  // namespace talvex::uc

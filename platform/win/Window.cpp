#include "Window.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QHash>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

namespace talvex::win {

namespace {

class HandleRegistry {
public:
    static HandleRegistry& instance()
    {
        static HandleRegistry registry;
        return registry;
    }

    HWND handleOf(QWidget* widget)
    {
        if (!widget) return 0;
        const auto it = handles_.constFind(widget);
        if (it != handles_.cend()) return it.value();
        const HWND handle = next_;
        next_ += 4;
        handles_.insert(widget, handle);
        widgets_.insert(handle, widget);
        QObject::connect(widget, &QObject::destroyed, [this, handle](QObject* object) {
            handles_.remove(object);
            widgets_.remove(handle);
        });
        return handle;
    }

    QWidget* widgetOf(HWND handle) const
    {
        const auto it = widgets_.constFind(handle);
        return it == widgets_.cend() ? nullptr : it.value().data();
    }

private:
    QHash<QObject*, HWND> handles_;
    QHash<HWND, QPointer<QWidget>> widgets_;
    HWND next_ = 0x00010010;  // window handles are small multiples of 4
};

// The application filter behind the emulated capture; it also remembers the pointer.
class InputFilter : public QObject {
public:
    static InputFilter& instance()
    {
        static InputFilter* filter = [] {
            auto* f = new InputFilter;
            if (qApp) {
                qApp->installEventFilter(f);
                f->setParent(qApp);
            }
            return f;
        }();
        return *filter;
    }

    QPointer<QWidget> capture;
    QPointer<QWidget> disowned;  // press grab abandoned by a capture release mid-drag
    Qt::MouseButtons buttons;
    QPoint lastGlobal;
    bool seenPointer = false;
    bool pointerLeft = false;  // the pointer left the window of the last event for another's

    void release()
    {
        if (capture && buttons != Qt::NoButton) disowned = capture;
        capture = nullptr;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            if (watched->isWidgetType())
                return mouseEvent(static_cast<QWidget*>(watched), static_cast<QMouseEvent*>(event));
            break;
        case QEvent::Leave:
            // Outside its windows the application hears no more moves, so the last one no
            // longer tells where the pointer is: a hover held by a capture is then checked
            // against the window system's own pointer (the focus watchers' test).
            if (watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) pointerLeft = true;
            break;
        case QEvent::WindowBlocked:
            // A modal window opened over the capturing one takes the mouse.
            if (capture && watched == capture->window()) capture = nullptr;
            break;
        case QEvent::Hide:
        case QEvent::EnabledChange:
            if (capture && watched == capture && (!capture->isVisible() || !capture->isEnabled())) capture = nullptr;
            break;
        default: break;
        }
        return false;
    }

private:
    bool redirecting_ = false;

    bool mouseEvent(QWidget* target, QMouseEvent* me)
    {
        const QPoint global = me->globalPosition().toPoint();
        lastGlobal = global;
        seenPointer = true;
        pointerLeft = false;
        buttons = me->buttons();
        if (redirecting_) return false;

        if (disowned) {
            if (buttons == Qt::NoButton && me->type() != QEvent::MouseButtonRelease) disowned = nullptr;
        }
        if (disowned && target == disowned && me->type() != QEvent::MouseButtonPress) {
            // The rest of an abandoned drag goes to whatever lies under the pointer.
            QWidget* under = QApplication::widgetAt(global);
            const bool last = me->type() == QEvent::MouseButtonRelease && buttons == Qt::NoButton;
            if (last) disowned = nullptr;
            if (under == target) return false;
            if (under) deliver(under, me);
            return true;
        }
        if (capture && target != capture && capture->window() == target->window()) {
            if (me->type() == QEvent::MouseButtonPress && (buttons & ~me->button()) == Qt::NoButton
                && !capture->rect().contains(capture->mapFromGlobal(global))) {
                // A pointer always moves before it presses somewhere else, but the window system
                // may report that move only as an enter (a pointer coming back into the window).
                // The capturing control sees the move first, so a capture held only to follow
                // the hover is given up and the press goes where the pointer is.
                QMouseEvent move(QEvent::MouseMove, capture->mapFromGlobal(me->globalPosition()), me->globalPosition(),
                                 Qt::NoButton, Qt::NoButton, me->modifiers(), me->pointingDevice());
                deliver(capture, &move);
                if (!capture) return false;
            }
            deliver(capture, me);
            return true;
        }
        return false;
    }

    void deliver(QWidget* to, QMouseEvent* me)
    {
        QPointer<QWidget> guard(to);
        const QPointF global = me->globalPosition();
        QMouseEvent copy(me->type(), to->mapFromGlobal(global), global, me->button(), me->buttons(), me->modifiers(),
                         me->pointingDevice());
        redirecting_ = true;
        QApplication::sendEvent(to, &copy);
        redirecting_ = false;
    }
};

std::optional<HWND> g_activeOverride;
std::optional<QPoint> g_cursorOverride;

}  // namespace

HWND handleOf(QWidget* widget) { return HandleRegistry::instance().handleOf(widget); }

QWidget* widgetOf(HWND hwnd) { return hwnd ? HandleRegistry::instance().widgetOf(hwnd) : nullptr; }

void installInputFilter() { InputFilter::instance(); }

HWND GetActiveWindow()
{
    if (g_activeOverride) return *g_activeOverride;
    return handleOf(QApplication::activeWindow());
}

HWND GetFocus() { return handleOf(QApplication::focusWidget()); }

HWND SetFocus(HWND hwnd)
{
    QWidget* widget = widgetOf(hwnd);
    if (!widget || !widget->isEnabled()) return 0;
    const HWND previous = GetFocus();
    widget->setFocus(Qt::OtherFocusReason);
    return previous ? previous : hwnd;
}

BOOL EnableWindow(HWND hwnd, bool enable)
{
    QWidget* widget = widgetOf(hwnd);
    if (!widget) return 0;
    const bool wasDisabled = !widget->isEnabled();
    widget->setEnabled(enable);
    return wasDisabled ? 1 : 0;
}

BOOL IsWindowEnabled(HWND hwnd)
{
    QWidget* widget = widgetOf(hwnd);
    return widget && widget->isEnabled() ? 1 : 0;
}

BOOL GetWindowRect(HWND hwnd, RECT& rect)
{
    QWidget* widget = widgetOf(hwnd);
    if (!widget) return 0;
    const QPoint topLeft = widget->mapToGlobal(QPoint(0, 0));
    rect = RECT{topLeft.x(), topLeft.y(), topLeft.x() + widget->width(), topLeft.y() + widget->height()};
    return 1;
}

BOOL GetCursorPos(POINT& point)
{
    QPoint pos;
    // Without a real pointer (the offscreen platform) the last position an event carried
    // stands for it, while the pointer is over the application's windows.
    static const bool virtualPointer = QGuiApplication::platformName() == QStringLiteral("offscreen");
    const InputFilter& filter = InputFilter::instance();
    if (g_cursorOverride) pos = *g_cursorOverride;
    else if (virtualPointer && filter.seenPointer && !filter.pointerLeft) pos = filter.lastGlobal;
    else pos = QCursor::pos();
    point = POINT{pos.x(), pos.y()};
    return 1;
}

HWND SetCapture(HWND hwnd)
{
    InputFilter& filter = InputFilter::instance();
    const HWND previous = handleOf(filter.capture);
    QWidget* widget = widgetOf(hwnd);
    filter.capture = widget;
    if (widget && filter.disowned == widget) filter.disowned = nullptr;
    return previous;
}

BOOL ReleaseCapture()
{
    InputFilter::instance().release();
    return 1;
}

HWND GetCapture() { return handleOf(InputFilter::instance().capture); }

namespace seam {
void setActiveWindow(std::optional<HWND> hwnd) { g_activeOverride = hwnd; }
void setOtherApplicationActive(bool active) { g_activeOverride = active ? std::optional<HWND>(0) : std::nullopt; }
void setCursorPos(std::optional<QPoint> globalPos) { g_cursorOverride = globalPos; }
}  // namespace seam

}  // namespace talvex::win

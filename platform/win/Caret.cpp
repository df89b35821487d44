/*
 * Keeps the application's one caret in a single static record. CreateCaret binds it to the widget
 * behind a handle and drops any earlier caret. ShowCaret and HideCaret count a hide level that
 * must come back to 0 before the caret shows. Each change asks the owner to repaint, and the
 * owner's paint calls paintCaret, which inverts the rectangle only in the on phase of the blink
 * timer. The owner is held by a QPointer, so a destroyed widget reads as no caret.
 */
#include "Caret.h"

#include "Window.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace talvex::win {

namespace {

struct Caret {
    QPointer<QWidget> owner;
    HWND ownerHandle = 0;
    QSize size;
    QPoint pos;
    int hideLevel = 0;
    bool blinkOn = true;
    QTimer* blink = nullptr;

    QRect rect() const { return QRect(pos, size); }

    void repaint()
    {
        if (owner) owner->update(rect().adjusted(-1, -1, 1, 1));
    }

    void restartBlink()
    {
        // Every move, show or hide starts the phase on, so the caret appears at once. The timer is
        // made on first use and kept for later carets.
        blinkOn = true;
        if (!blink) {
            blink = new QTimer(qApp);
            QObject::connect(blink, &QTimer::timeout, [this] {
                blinkOn = !blinkOn;
                repaint();
            });
        }
        const int flash = QApplication::cursorFlashTime();
        // A flash time of 1000 ms toggles every 500 ms. A flash time of 0 stops the timer with
        // blinkOn true, so a shown caret stays steady.
        if (owner && hideLevel == 0 && flash > 0) blink->start(flash / 2);
        else blink->stop();
    }
};

Caret& caret()
{
    static Caret c;
    return c;
}

bool isOwner(HWND hwnd)
{
    Caret& c = caret();
    // Handle 0 stands for whichever window owns the caret.
    return c.owner && (hwnd == 0 || hwnd == c.ownerHandle);
}

}  // namespace

BOOL CreateCaret(HWND hwnd, int32_t bitmap, int32_t width, int32_t height)
{
    QWidget* widget = widgetOf(hwnd);
    if (!widget) return 0;
    DestroyCaret();
    Caret& c = caret();
    c.owner = widget;
    c.ownerHandle = hwnd;
    // Width or height 0 took the system's border width (1 pixel here).
    c.size = QSize(width > 0 ? width : 1, height > 0 ? height : 1);
    (void)bitmap;
    c.pos = QPoint();
    c.hideLevel = 1;  // a new caret starts hidden
    c.restartBlink();
    return 1;
}

BOOL SetCaretPos(int32_t x, int32_t y)
{
    Caret& c = caret();
    if (!c.owner) return 0;
    // Repainting before and after the move clears the inversion at the old place and draws it at
    // the new one.
    c.repaint();
    c.pos = QPoint(x, y);
    c.restartBlink();
    c.repaint();
    return 1;
}

BOOL GetCaretPos(POINT& point)
{
    Caret& c = caret();
    if (!c.owner) return 0;
    point = POINT{c.pos.x(), c.pos.y()};
    return 1;
}

BOOL ShowCaret(HWND hwnd)
{
    if (!isOwner(hwnd)) return 0;
    Caret& c = caret();
    // Extra shows never take the level below 0. After create (1) and one hide (2), two shows are
    // needed to reach 0.
    if (c.hideLevel > 0) --c.hideLevel;
    c.restartBlink();
    c.repaint();
    return 1;
}

BOOL HideCaret(HWND hwnd)
{
    if (!isOwner(hwnd)) return 0;
    Caret& c = caret();
    ++c.hideLevel;
    c.restartBlink();
    c.repaint();
    return 1;
}

BOOL DestroyCaret()
{
    Caret& c = caret();
    if (!c.owner) {
        c.ownerHandle = 0;
        return 0;
    }
    c.repaint();
    c.owner = nullptr;
    c.ownerHandle = 0;
    c.hideLevel = 0;
    if (c.blink) c.blink->stop();
    return 1;
}

CaretState caretState()
{
    const Caret& c = caret();
    if (!c.owner) return {};
    return CaretState{c.ownerHandle, c.rect(), c.hideLevel};
}

void paintCaret(QWidget* widget, QPainter& painter)
{
    const Caret& c = caret();
    if (!widget || c.owner != widget || c.hideLevel != 0 || !c.blinkOn) return;
    painter.save();
    // NotDestination ignores the fill colour and inverts what lies under the caret, so it shows on
    // any background.
    painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    painter.fillRect(c.rect(), Qt::black);
    painter.restore();
}

}  // namespace talvex::win

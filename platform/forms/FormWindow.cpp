// The window of a form: building it from the design (border, size, start position), laying out
// the client area and docked controls, and the window members (caption, position and size in
// twips, state, colour, pointer).
#include "FormWindow.h"

#include "Geometry.h"
#include "Look.h"
#include "MenuItem.h"

#include <QApplication>
#include <QJsonArray>
#include <QMdiArea>
#include <QMenuBar>
#include <algorithm>

namespace talvex::forms {

void Form::createWindow(const QJsonObject& d)
{
    design_ = d;
    if (d.value(u"mdiForm").toBool()) kind_ = FormKind::MdiFrame;
    else if (d.value(u"mdiChild").toBool()) kind_ = FormKind::MdiChild;
    else kind_ = FormKind::Normal;
    scale_ = FormScale();
    scale_.setMode(d.value(u"scaleMode").toInt(scalemode::Twips), QSize());
    keyPreview_ = d.value(u"keyPreview").toBool();

    auto* w = new FormWindow(*this);
    window_ = w;
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->setWindowTitle(d.value(u"caption").toString());
    client_ = new QWidget(w);
    client_->setObjectName(QStringLiteral("client"));
    // The back colour is the client area's own (Window only): the controls on it keep their
    // own colours for what is typed in them and for their buttons.
    QJsonObject look = d;
    look.remove(QStringLiteral("backColor"));
    applyLook(client_, look);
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
    // A window kept off the task bar is a tool window to the window system: it goes with its
    // owner and has no task-bar entry of its own.
    if (!d.value(u"showInTaskbar").toBool(true)) flags = (flags & ~Qt::WindowType_Mask) | Qt::Tool;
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
        // The control reads back where it was laid out.
        const auto keep = [c = c, w] {
            const QRect g = w->geometry();
            c->left_ = twipsFromPixels(g.left()), c->top_ = twipsFromPixels(g.top());
            c->width_ = twipsFromPixels(g.width()), c->height_ = twipsFromPixels(g.height());
        };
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
        default: continue;
        }
        keep();
    }
    if (mdiArea_) mdiArea_->setGeometry(free);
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

}  // namespace talvex::forms

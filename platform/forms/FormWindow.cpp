// The window of a form: building it from the design (border, size, start position), laying out
// the client area and docked controls, placing an MDI child in its frame, and the window events
// handed to the form.
#include "FormWindow.h"

#include "DockedControls.h"
#include "Geometry.h"
#include "Look.h"
#include "Services.h"

#include <QApplication>
#include <QJsonArray>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <algorithm>

namespace talvex::forms {

FormKind FormWindow::kindOf(const QJsonObject& design)
{
    if (design.value(u"mdiForm").toBool()) return FormKind::MdiFrame;
    if (design.value(u"mdiChild").toBool()) return FormKind::MdiChild;
    return FormKind::Normal;
}

FormWindow::FormWindow(Owner& owner, const QJsonObject& d) : owner_(owner)
{
    const FormKind kind = kindOf(d);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(d.value(u"caption").toString());
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("client"));
    // The back colour is the client area's own (Window only): the controls on it keep their
    // own colours for what is typed in them and for their buttons.
    QJsonObject look = d;
    look.remove(QStringLiteral("backColor"));
    applyLook(client_, look);
    if (d.contains(u"font")) applyLook(this, QJsonObject{{QStringLiteral("font"), d.value(u"font")}});
    if (d.contains(u"backColor")) {
        QPalette pal = client_->palette();
        pal.setColor(QPalette::Window, colorFromOle(oleColorOf(d.value(u"backColor"), 0x8000000F)));
        client_->setPalette(pal);
        client_->setAutoFillBackground(true);
    }
    if (kind == FormKind::MdiFrame) {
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
    // owner (with the program, when it has none) and has no task-bar entry of its own.
    if (!d.value(u"showInTaskbar").toBool(true)) flags = (flags & ~Qt::WindowType_Mask) | Qt::Tool;
    if (kind != FormKind::MdiChild) setWindowFlags(flags);
    else subWindowFlags_ = int((flags & ~Qt::WindowType_Mask) | Qt::SubWindow);

    const QSize clientSize(pixelsFromTwips(d.value(u"clientWidth").toInt(4800)),
                           pixelsFromTwips(d.value(u"clientHeight").toInt(3600)));
    const QJsonArray entries = d.value(u"controls").toArray();
    const bool hasMenus = std::any_of(entries.begin(), entries.end(), [](const QJsonValue& v) {
        return v.toObject().value(u"type").toString().compare(u"Menu", Qt::CaseInsensitive) == 0;
    });
    if (hasMenus) menuBar_ = new QMenuBar(this);
    const int menuHeight = menuBar_ ? menuBar_->sizeHint().height() : 0;
    const QSize size(clientSize.width(), clientSize.height() + menuHeight);
    if (fixed) setFixedSize(size);
    else resize(size);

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
    move(pos);
}

QMdiSubWindow* FormWindow::subWindow() const { return static_cast<QMdiSubWindow*>(subWindow_.data()); }

QWidget* FormWindow::outer() { return subWindow_ ? subWindow_.data() : this; }

void FormWindow::placeInMdiArea(QMdiArea& area)
{
    const QSize inner = size();
    const QPoint pos = this->pos();
    QMdiSubWindow* sub = area.addSubWindow(this, Qt::WindowFlags(subWindowFlags_));
    sub->setWindowTitle(windowTitle());
    subWindow_ = sub;
    sub->ensurePolished();
    const QMargins frameMargins = sub->contentsMargins();
    sub->resize(inner.width() + frameMargins.left() + frameMargins.right(),
                inner.height() + frameMargins.top() + frameMargins.bottom());
    resize(inner);
    sub->move(pos);
}

void FormWindow::layoutClient(const DockedControls& docked)
{
    int top = 0;
    if (menuBar_) {
        const int h = menuBar_->sizeHint().height();
        menuBar_->setGeometry(0, 0, width(), h);
        top = h;
    }
    client_->setGeometry(0, top, width(), height() - top);
    const QRect free = docked.place(client_->rect());
    if (mdiArea_) mdiArea_->setGeometry(free);
}

void FormWindow::closeEvent(QCloseEvent* e)
{
    bool accept = false;
    owner_.windowClosing(accept);
    if (accept) e->accept();
    else e->ignore();
}

void FormWindow::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    owner_.windowResized();
}

void FormWindow::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    owner_.windowShown();
}

bool FormWindow::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate) owner_.windowActivated(true);
    else if (e->type() == QEvent::WindowDeactivate) owner_.windowActivated(false);
    return QWidget::event(e);
}

}  // namespace talvex::forms

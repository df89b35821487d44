// The command button: a push button that draws its graphical style itself (picture centred
// above the caption) and answers Enter and Esc for its form when it is the default or the
// cancel button.
#include "CommandButton.h"

#include "com/RuntimeError.h"
#include "com/StdFont.h"
#include "forms/Form.h"
#include "forms/Geometry.h"
#include "forms/Look.h"
#include "win/DeviceContext.h"

#include <QApplication>
#include <QJsonObject>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace talvex::forms {

class CommandButton::View : public QPushButton {
public:
    explicit View(CommandButton& owner) : owner_(owner)
    {
        // Tab only: a left press moves the focus here by the rule below, never another button.
        setFocusPolicy(Qt::TabFocus);
        setAutoDefault(false);
    }

    // The picture the button shows in its present state (graphical style). Disabled without
    // a picture of its own, it shows its picture greyed, as the style greys a disabled icon.
    QImage currentPicture() const
    {
        if (!isEnabled()) {
            if (!owner_.disabledPicture_.isNull()) return owner_.shownPicture(owner_.disabledPicture_);
            const QImage normal = owner_.shownPicture(owner_.picture_);
            if (normal.isNull()) return {};
            QStyleOption option;
            option.initFrom(this);
            return style()->generatedIconPixmap(QIcon::Disabled, QPixmap::fromImage(normal), &option).toImage();
        }
        if (isDown() && !owner_.downPicture_.isNull()) return owner_.shownPicture(owner_.downPicture_);
        return owner_.shownPicture(owner_.picture_);
    }

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton && isEnabled() && !hasFocus()) {
            QPointer<View> self(this);
            setFocus(Qt::MouseFocusReason);
            if (!self) return;
        }
        QPushButton::mousePressEvent(e);
    }

    bool event(QEvent* e) override
    {
        // The access key presses at once, as a click does (Qt's own press is a delayed one).
        if (e->type() == QEvent::Shortcut) {
            if (isEnabled()) {
                QPointer<View> self(this);
                setFocus(Qt::ShortcutFocusReason);
                if (self) click();
            }
            return true;
        }
        return QPushButton::event(e);
    }

    void paintEvent(QPaintEvent*) override
    {
        QStylePainter p(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        if (owner_.style_ != Graphical) {
            // The style's focus look shows however the focus came, not only once a key moved it.
            if (hasFocus()) option.state |= QStyle::State_KeyboardFocusChange;
            p.drawControl(QStyle::CE_PushButton, option);
            return;
        }
        option.text.clear();
        option.icon = QIcon();
        // The bevel shows no focus of its own: the focus is the dotted rectangle drawn below.
        option.state &= ~QStyle::State_HasFocus;
        p.drawControl(QStyle::CE_PushButtonBevel, option);
        // The face is the button's BackColor, flat, as the graphical style shows it.
        p.fillRect(option.rect.adjusted(2, 2, -2, -2), colorFromOle(owner_.backColor_));
        const QRect inner = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
        const int shift = isDown() ? 1 : 0;  // the face moves with the press
        const QFontMetrics metrics(font());
        const int textHeight = text().isEmpty() ? 0 : metrics.height();
        const QImage picture = currentPicture();
        if (!picture.isNull()) {
            const int room = inner.height() - textHeight;
            const QPoint at(inner.left() + (inner.width() - picture.width()) / 2 + shift,
                            inner.top() + std::max(0, (room - picture.height()) / 2) + shift);
            p.drawImage(at, picture);
        }
        if (textHeight > 0) {
            const QRect textRect(inner.left() + shift, inner.bottom() - textHeight + 1 + shift, inner.width(),
                                 textHeight);
            p.drawItemText(textRect, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextShowMnemonic, palette(), isEnabled(),
                           text(), QPalette::ButtonText);
        }
        // A picture button shows the focus however it came, as the pack's picture buttons do:
        // a dotted rectangle 4 pixels inside its edges, over the face and the picture alike.
        if (hasFocus() && isEnabled()) win::invertFocusDots(p, rect().adjusted(4, 4, -4, -4));
    }

private:
    CommandButton& owner_;
};

namespace {

// Enter and Esc pressed while a drop-down list (or another pop-up) is open are the pop-up's: it
// picks the item or closes, and no default or cancel button of the form is pressed. Qt asks
// the pop-up whether it wants the key, and it closes before saying no; so the key is claimed for
// it here, on its way in, and the form's shortcuts never see it.
class PopupKeys : public QObject {
public:
    static void install()
    {
        static PopupKeys* filter = [] {
            auto* f = new PopupKeys;
            f->setParent(qApp);
            qApp->installEventFilter(f);
            return f;
        }();
        (void)filter;
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::ShortcutOverride || !QApplication::activePopupWidget()) return false;
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) e->accept();
        return false;
    }
};

}  // namespace

CommandButton::CommandButton(ControlHost& host) : Control(host, QStringLiteral("CommandButton")), view_(new View(*this))
{
    setWidget(view_);
    QObject::connect(view_, &QPushButton::clicked, view_, [this] { raise(QStringLiteral("Click")); });
    QObject::connect(view_, &QPushButton::pressed, view_, [this] { view_->update(); });
    QObject::connect(view_, &QPushButton::released, view_, [this] { view_->update(); });
}

CommandButton::~CommandButton() = default;

void CommandButton::setCaption(const QString& caption)
{
    caption_ = caption;
    view_->setText(caption);
}

void CommandButton::clearRoleOnOthers(bool CommandButton::*role)
{
    for (Control* c : form().Controls()) {
        auto* other = dynamic_cast<CommandButton*>(c);
        if (!other || other == this || !(other->*role)) continue;
        other->*role = false;
        other->updateShortcuts();
    }
}

void CommandButton::setDefault(bool on)
{
    if (on) clearRoleOnOthers(&CommandButton::default_);
    default_ = on;
    view_->setDefault(on);
    updateShortcuts();
}

void CommandButton::setCancel(bool on)
{
    if (on) clearRoleOnOthers(&CommandButton::cancel_);
    cancel_ = on;
    updateShortcuts();
}

// Enter and Esc reach the button through shortcuts of its window: they are taken before the
// focused control sees the key, and only while the button is visible and enabled.
void CommandButton::updateShortcuts()
{
    PopupKeys::install();
    auto make = [this](QShortcut*& shortcut, Qt::Key key, bool wanted, auto onPress) {
        if (!wanted) {
            delete shortcut;
            shortcut = nullptr;
            return;
        }
        if (shortcut) return;
        shortcut = new QShortcut(QKeySequence(key), view_);
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, view_, onPress);
    };
    // Enter on another command button presses that one, as its own click.
    auto enter = [this] {
        auto* focused = dynamic_cast<View*>(QApplication::focusWidget());
        View* target = focused && focused->window() == view_->window() ? focused : view_;
        target->click();
    };
    make(enterKey_, Qt::Key_Return, default_, enter);
    make(keypadEnterKey_, Qt::Key_Enter, default_, enter);
    make(escapeKey_, Qt::Key_Escape, cancel_, [this] { view_->click(); });
}

void CommandButton::setStyle(int style)
{
    if (style != Standard && style != Graphical) com::raise(com::err::InvalidPropertyValue);
    style_ = style;
    view_->update();
}

void CommandButton::setPicture(const QImage& picture)
{
    picture_ = picture;
    view_->update();
}

void CommandButton::setDownPicture(const QImage& picture)
{
    downPicture_ = picture;
    view_->update();
}

void CommandButton::setDisabledPicture(const QImage& picture)
{
    disabledPicture_ = picture;
    view_->update();
}

void CommandButton::setMaskColor(uint32_t ole)
{
    maskColor_ = ole;
    view_->update();
}

void CommandButton::setUseMaskColor(bool on)
{
    useMaskColor_ = on;
    view_->update();
}

void CommandButton::setBackColor(uint32_t ole)
{
    backColor_ = ole;
    QPalette pal = view_->palette();
    pal.setColor(QPalette::Button, colorFromOle(ole));
    view_->setPalette(pal);
}

QImage CommandButton::shownPicture(const QImage& picture) const
{
    if (!useMaskColor_ || picture.isNull()) return picture;
    QImage out = picture.convertToFormat(QImage::Format_ARGB32);
    const QRgb mask = colorFromOle(maskColor_).rgb() & 0x00FFFFFFu;
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if ((line[x] & 0x00FFFFFFu) == mask) line[x] = 0;
    }
    return out;
}

void CommandButton::press() { raise(QStringLiteral("Click")); }

namespace {
QImage imageAt(const QJsonObject& d, QStringView key)
{
    const QString path = d.value(key).toString();
    return path.isEmpty() ? QImage() : QImage(path);
}
}  // namespace

void CommandButton::applyDesign(const QJsonObject& d)
{
    applyLook(view_, d);
    setCaption(d.value(u"caption").toString());
    style_ = d.value(u"style").toInt(Standard) == Graphical ? Graphical : Standard;
    picture_ = imageAt(d, u"picture");
    downPicture_ = imageAt(d, u"downPicture");
    disabledPicture_ = imageAt(d, u"disabledPicture");
    maskColor_ = oleColorOf(d.value(u"maskColor"), maskColor_);
    useMaskColor_ = d.value(u"useMaskColor").toBool();
    if (d.contains(u"backColor")) setBackColor(oleColorOf(d.value(u"backColor"), backColor_));
    if (d.value(u"default").toBool()) setDefault(true);
    if (d.value(u"cancel").toBool()) setCancel(true);
}

namespace {
QImage imageOf(const com::Variant& v)
{
    const auto picture = com::pictureOf(v);
    return picture ? picture->image() : QImage();
}
}  // namespace

com::Variant CommandButton::property(QStringView name) const
{
    if (sameName(name, u"Caption")) return caption_;
    if (sameName(name, u"Default")) return default_;
    if (sameName(name, u"Cancel")) return cancel_;
    if (sameName(name, u"Style")) return com::Variant::integer(int16_t(style_));
    if (sameName(name, u"Value")) return false;
    if (sameName(name, u"Picture")) return com::pictureVariant(picture_);
    if (sameName(name, u"DownPicture")) return com::pictureVariant(downPicture_);
    if (sameName(name, u"DisabledPicture")) return com::pictureVariant(disabledPicture_);
    if (sameName(name, u"MaskColor")) return int32_t(maskColor_);
    if (sameName(name, u"UseMaskColor")) return useMaskColor_;
    if (sameName(name, u"BackColor")) return int32_t(backColor_);
    return Control::property(name);
}

void CommandButton::setProperty(QStringView name, const com::Variant& v)
{
    if (sameName(name, u"Caption")) return setCaption(v.toString());
    if (sameName(name, u"Default")) return setDefault(v.toBool());
    if (sameName(name, u"Cancel")) return setCancel(v.toBool());
    if (sameName(name, u"Value")) {
        if (v.toBool()) press();
        return;
    }
    if (sameName(name, u"Picture")) return setPicture(imageOf(v));
    if (sameName(name, u"DownPicture")) return setDownPicture(imageOf(v));
    if (sameName(name, u"DisabledPicture")) return setDisabledPicture(imageOf(v));
    if (sameName(name, u"MaskColor")) return setMaskColor(uint32_t(v.toLong()));
    if (sameName(name, u"UseMaskColor")) return setUseMaskColor(v.toBool());
    if (sameName(name, u"BackColor")) return setBackColor(uint32_t(v.toLong()));
    Control::setProperty(name, v);
}

}  // namespace talvex::forms

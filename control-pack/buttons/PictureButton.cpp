/*
 * Implements the shared front end of the toolbar and command buttons on the button engine.
 * User-control events update a ButtonState, properties live in members, and visible changes go
 * through arrangeContents, which fills layout_, and drawButton, which auto-sizes and then paints
 * look(), state_ and layout_ on a fresh SurfaceCanvas. Loading walks the identity's bag order,
 * storing most values through store, then applies font, layout, enabled state and the watcher in
 * that order. Host assignments arrive through invoke and setProperty, which stores, notifies, then
 * lays out or repaints as needed. The FocusWatcher calls back through the WatchingControl methods.
 */
#include "PictureButton.h"

#include "common/PackUnits.h"

#include "AccessKey.h"
#include "SurfaceCanvas.h"

#include "com/ErrorTolerant.h"
#include "com/RuntimeError.h"
#include "usercontrol/StandardPages.h"
#include "win/Window.h"

#include <exception>

namespace talvex::pack {

using com::Variant;
// Painting, showing, resizing, arranging and the focus steps ignore every failure, whatever it
// is: a step that fails is skipped and the next one runs (Tolerate::EveryException).
using com::ignoringErrors;
using com::Tolerate;

namespace {

// Wraps a picture pointer as an object reference, for property reads and for the bag.
Variant pictureValue(const std::shared_ptr<com::StdPicture>& p) { return Variant(com::ObjectRef(p)); }

std::shared_ptr<com::StdPicture> pictureFrom(const Variant& v)
{
    // An Empty or Null value clears the picture instead of failing.
    if (v.isEmpty() || v.isNull()) return {};
    // Any other non-object value raises TypeMismatch, so the member keeps its old picture.
    if (!v.isObject()) com::raise(com::err::TypeMismatch);
    return com::pictureOf(v);
}

}  // namespace

// watcher_ is bound to this object as its WatchingControl. identity_ is held by reference, so the
// identity must outlive the button.
PictureButton::PictureButton(Kind kind, const ButtonIdentity& identity)
    : uc::UserControl(identity.classInfo.events)
    , kind_(kind)
    , identity_(identity)
    , watcher_(*this)
{
    // Overrides the header's default: the toolbar starts flat and the command button starts 3D.
    style_ = kind == Kind::Toolbar ? CMD_Flat : CMD_3D;
}

PictureButton::~PictureButton() = default;

// ---------------------------------------------------------------- lifecycle

void PictureButton::UserControl_Initialize()
{
    // tpp_ must be set before any layout or auto-size, because both turn pixels into twips with
    // it.
    tpp_ = screenTwipsPerPixel();
    state_ = ButtonState{};
    font_ = Font();
    caption_.clear();
    layout_ = LayoutResult{};
    // Runs the layout on the reset state and ignores any failure.
    arrangeIgnoringErrors();
    // The timer stays off until Show or ReadProperties starts it.
    watcher_.setRunning(false);
}

void PictureButton::UserControl_InitProperties()
{
    // A new command button is named after the control the host placed; stored only.
    if (kind_ == Kind::Command) caption_ = Ambient().DisplayName();
}

void PictureButton::UserControl_ReadProperties(const com::PropertyBag& bag)
{
    // Each key is read with the current value as its default, so a missing key leaves the member
    // unchanged.
    for (ButtonProp p : identity_.bagOrder()) {
        const Variant v = bag.read(identity_.members.row(p).keyText(), property(p));
        switch (p) {
        // Enabled is only kept here; the base control gets it after the layout.
        case ButtonProp::Enabled: enabled_ = v.toBool(); break;
        case ButtonProp::Font:
            // Only a value that holds a font replaces font_; anything else keeps the current font.
            if (auto f = com::fontOf(v)) font_ = f;
            break;
        case ButtonProp::Hwnd: break;
        default: store(p, v); break;
        }
    }
    // Order matters: the font is set first so the layout measures text in the loaded font, then
    // the layout, the enabled state, the paint, and a watcher that runs only when enabled.
    setFont(font_);
    arrangeContents();
    uc::UserControl::setEnabled(enabled_);
    drawButton();
    watcher_.setRunning(enabled_);
}

void PictureButton::UserControl_WriteProperties(com::PropertyBag& bag)
{
    // Writes the current value of each property under the same keys and in the same order that the
    // read uses.
    for (ButtonProp p : identity_.bagOrder()) bag.write(identity_.members.row(p).keyText(), property(p));
}

void PictureButton::UserControl_Show()
{
    arrangeIgnoringErrors();
    ignoringErrors<Tolerate::EveryException>([&] { drawButton(); });
    // Saves the active window and runs the timer only in user mode, so a form at design time has
    // no watcher.
    watcher_.shown(Ambient().UserMode());
}

void PictureButton::UserControl_Resize()
{
    // The layout is redone for the new Width and Height before the paint that uses it.
    arrangeIgnoringErrors();
    ignoringErrors<Tolerate::EveryException>([&] { drawButton(); });
}

void PictureButton::UserControl_Paint()
{
    arrangeIgnoringErrors();
    ignoringErrors<Tolerate::EveryException>([&] { drawButton(); });
}

void PictureButton::UserControl_AmbientChanged(const QString&)
{
    // Repaints without a new layout; look() reads UserMode and DisplayAsDefault from the ambient
    // at each paint.
    ignoringErrors<Tolerate::EveryException>([&] { drawButton(); });
}

void PictureButton::UserControl_AccessKeyPress(int16_t)
{
    // A disabled button ignores its access key. An enabled one clicks without showing a press.
    if (enabled_) raiseEvent(buttonevent::Click);
}

// ---------------------------------------------------------------- focus and keys

void PictureButton::UserControl_GotFocus()
{
    // The toolbar button never tracks the focus.
    if (kind_ != Kind::Command) return;
    state_.hasFocus = true;
    drawButton();
}

void PictureButton::UserControl_LostFocus()
{
    if (kind_ != Kind::Command) return;
    state_.hasFocus = false;
    drawButton();
}

void PictureButton::XFocus()
{
    // The flag is set and painted before SetFocus, so the focus look does not wait for a GotFocus
    // event.
    state_.hasFocus = true;
    drawButton();
    SetFocus();
}

void PictureButton::keyDown(int16_t keyCode)
{
    // Ignores every key but Space, and ignores auto-repeats while the button is already down.
    if (keyCode != uc::key::vbKeySpace || state_.isDown) return;
    state_.press();
    drawButton();
    // Lets queued messages run, so the pressed face reaches the screen before the handler returns.
    DoEvents();
}

void PictureButton::UserControl_KeyDown(int16_t& keyCode, int16_t)
{
    // keyDown is also used by mouse dragging; the toolbar button ignores keys.
    if (kind_ == Kind::Command) keyDown(keyCode);
    checkInvariants();
}

void PictureButton::UserControl_KeyUp(int16_t& keyCode, int16_t shift)
{
    if (kind_ != Kind::Command || keyCode != uc::key::vbKeySpace) return;
    state_.release();
    drawButton();
    DoEvents();
    // Only an unshifted Space clicks, and only while the button holds the focus; Shift+Space
    // releases the button without a click.
    if (shift == 0 && state_.hasFocus) raiseEvent(buttonevent::Click);
    checkInvariants();
}

// ---------------------------------------------------------------- mouse

void PictureButton::UserControl_MouseDown(int16_t button, int16_t, double, double)
{
    // Only the left button (1) presses.
    if (button != 1) return;
    if (kind_ == Kind::Toolbar) {
        state_.isHovered = false;
        // press() reports whether anything changed, and only a change repaints.
        if (state_.press()) drawButton();
    } else {
        // A left press gives the button the focus. When the button kept the focus while another
        // window was active (a message it opened, say), its window coming back reports no new
        // focus, and the watcher gives the focus look back only at its next tick: the press
        // takes it here, so the release clicks whatever the watcher has seen so far.
        if (enabled_) ignoringErrors<Tolerate::EveryException>([&] { SetFocus(); });
        // The flag is set only when the base control confirms that the focus arrived.
        if (enabled_ && hasFocus()) state_.hasFocus = true;
        // The capture stays: the next movement takes the hover again.
        state_.isHovered = false;
        if (state_.press()) {
            drawButton();
            DoEvents();
        }
    }
    checkInvariants();
}

void PictureButton::UserControl_MouseUp(int16_t button, int16_t shift, double, double)
{
    if (button != 1) return;
    state_.isHovered = false;
    if (kind_ == Kind::Toolbar) {
        // The toolbar button clicks while it still shows pressed, whatever the shift keys.
        state_.isDown = false;
        raiseEvent(buttonevent::Click);
        // pressState is cleared only after the Click handler has run.
        state_.pressState = 0;
        drawButton();
    } else {
        state_.release();
        drawButton();
        DoEvents();
        // Same rule as the Space key: no shift keys and the focus held.
        if (shift == 0 && state_.hasFocus) raiseEvent(buttonevent::Click);
    }
    checkInvariants();
}

void PictureButton::UserControl_MouseMove(int16_t button, int16_t, double x, double y)
{
    // x and y are compared with Width and Height, both edges counting as inside.
    const bool inside = x >= 0 && x <= Width() && y >= 0 && y <= Height();
    if (button == 1) {
        if (inside) {
            // Dragging back inside presses again; keyDown skips this when the button is already
            // down.
            if (kind_ == Kind::Command) keyDown(uc::key::vbKeySpace);
            else if (state_.press()) drawButton();
        } else {
            // Dragging out with the left button held shows the button released.
            state_.release();
            drawButton();
        }
    }
    // Hover works by mouse capture. The first move captures, so later moves outside still arrive
    // here. A move outside releases the capture and raises MouseExit.
    if (activeBorder_) {
        if (!state_.isHovered) {
            win::SetCapture(hWnd());
            state_.isHovered = true;
            drawButton();
            raiseEvent(buttonevent::MouseEnter);
        } else if (!inside) {
            win::ReleaseCapture();
            state_.isHovered = false;
            drawButton();
            raiseEvent(buttonevent::MouseExit);
        }
    }
    checkInvariants();
}

// ---------------------------------------------------------------- the watcher

com::ObjectRef PictureButton::watchedForm()
{
    // No extender means no form, and the watcher then skips its tick.
    const com::ObjectRef ext = Extender();
    if (!ext) return {};
    return ext->get(uc::extender::Parent).toObject();
}

void PictureButton::lostActivation()
{
    // The toolbar button keeps its focus flag when the form loses activation.
    if (kind_ == Kind::Command) state_.hasFocus = false;
    ignoringErrors<Tolerate::EveryException>([&] { drawButton(); });
    // Cleared after the repaint, so the repaint still sees the old isDown.
    state_.isDown = false;
}

bool PictureButton::mouseOver() const
{
    win::POINT pt;
    win::RECT r;
    // Both the cursor and the window rectangle are in screen coordinates, edges inclusive. If
    // either call fails, the pointer counts as outside, so the watcher clears the hover.
    if (!win::GetCursorPos(pt) || !win::GetWindowRect(hWnd(), r)) return false;
    return pt.x >= r.left && pt.x <= r.right && pt.y >= r.top && pt.y <= r.bottom;
}

void PictureButton::clearLostHover()
{
    // Unlike a mouse move outside, this raises no MouseExit.
    state_.isHovered = false;
    win::ReleaseCapture();
    ignoringErrors<Tolerate::EveryException>([&] { drawButton(); });
}

// ---------------------------------------------------------------- properties

Variant PictureButton::property(ButtonProp p) const
{
    switch (p) {
    case ButtonProp::Caption: return caption_;
    case ButtonProp::Enabled: return enabled_;
    case ButtonProp::Font: return Variant(com::ObjectRef(font_));
    case ButtonProp::ForeColor: return colourValue(foreColor_);
    case ButtonProp::BackColor: return colourValue(backColor_);
    case ButtonProp::FocusedFRColor: return colourValue(focusedFRColor_);
    case ButtonProp::FocusedBKColor: return colourValue(focusedBKColor_);
    case ButtonProp::LightColorIn: return colourValue(lightColorIn_);
    case ButtonProp::ShadowColorIn: return colourValue(shadowColorIn_);
    case ButtonProp::LightColorOut: return colourValue(lightColorOut_);
    case ButtonProp::ShadowColorOut: return colourValue(shadowColorOut_);
    case ButtonProp::Picture: return pictureValue(picture_);
    case ButtonProp::DisabledPicture: return pictureValue(disabledPicture_);
    case ButtonProp::DownPicture: return pictureValue(downPicture_);
    case ButtonProp::FocusedPicture: return pictureValue(focusedPicture_);
    case ButtonProp::PictSize: return Variant::integer(pictSize_);
    case ButtonProp::PictPosition: return Variant::integer(pictPosition_);
    case ButtonProp::Margin: return Variant::integer(margin_);
    case ButtonProp::Distance: return Variant::integer(distance_);
    // The window handle is returned as a 32-bit integer.
    case ButtonProp::Hwnd: return Variant(static_cast<int32_t>(hWnd()));
    case ButtonProp::FocusedBold: return focusedBold_;
    case ButtonProp::FocusedUnderline: return focusedUnderline_;
    case ButtonProp::ActiveBorder: return activeBorder_;
    case ButtonProp::Style: return Variant::integer(style_);
    case ButtonProp::AutoSize: return autoSize_;
    }
    // Reached only for a value outside the enumeration.
    return {};
}

// Stores a value as it is kept, for a load and an assignment alike.
void PictureButton::store(ButtonProp p, const Variant& v)
{
    switch (p) {
    case ButtonProp::Caption: caption_ = v.toString(); break;
    case ButtonProp::ForeColor: foreColor_ = colourOf(v); break;
    case ButtonProp::BackColor: backColor_ = colourOf(v); break;
    case ButtonProp::FocusedFRColor: focusedFRColor_ = colourOf(v); break;
    case ButtonProp::FocusedBKColor: focusedBKColor_ = colourOf(v); break;
    case ButtonProp::LightColorIn: lightColorIn_ = colourOf(v); break;
    case ButtonProp::ShadowColorIn: shadowColorIn_ = colourOf(v); break;
    case ButtonProp::LightColorOut: lightColorOut_ = colourOf(v); break;
    case ButtonProp::ShadowColorOut: shadowColorOut_ = colourOf(v); break;
    case ButtonProp::Picture: picture_ = pictureFrom(v); break;
    case ButtonProp::DisabledPicture: disabledPicture_ = pictureFrom(v); break;
    case ButtonProp::DownPicture: downPicture_ = pictureFrom(v); break;
    case ButtonProp::FocusedPicture: focusedPicture_ = pictureFrom(v); break;
    case ButtonProp::PictSize: pictSize_ = integer16(v.toLong()); break;
    case ButtonProp::PictPosition: pictPosition_ = integer16(v.toLong()); break;
    case ButtonProp::Margin: margin_ = integer16(v.toLong()); break;
    case ButtonProp::Distance: distance_ = integer16(v.toLong()); break;
    case ButtonProp::FocusedBold: focusedBold_ = v.toBool(); break;
    case ButtonProp::FocusedUnderline: focusedUnderline_ = v.toBool(); break;
    case ButtonProp::ActiveBorder: activeBorder_ = v.toBool(); break;
    case ButtonProp::Style: style_ = integer16(v.toLong()); break;
    case ButtonProp::AutoSize: autoSize_ = v.toBool(); break;
    case ButtonProp::Enabled:
    case ButtonProp::Font:
    case ButtonProp::Hwnd: break;  // each has rules of its own
    }
}

void PictureButton::setProperty(ButtonProp p, const Variant& v)
{
    // By default a change re-lays out and repaints.
    enum After { Nothing, Repaint, LayoutAndRepaint } after = LayoutAndRepaint;
    switch (p) {
    // assignEnabled sends its own notification, so this returns before the common PropertyChanged
    // below.
    case ButtonProp::Enabled: assignEnabled(v.toBool()); return;
    case ButtonProp::Font: {
        auto f = com::fontOf(v);
        // A value that is not a font raises ObjectRequired before anything changes.
        if (!f) com::raise(com::err::ObjectRequired);
        font_ = f;
        setFont(font_);
        break;
    }
    // Hwnd cannot be assigned.
    case ButtonProp::Hwnd: com::raise(com::err::NotSupported);
    // These only store and notify: the look changes when the state that uses them comes.
    case ButtonProp::FocusedFRColor:
    case ButtonProp::FocusedBKColor:
    case ButtonProp::ActiveBorder:
        store(p, v);
        after = Nothing;
        break;
    case ButtonProp::Style:
    case ButtonProp::AutoSize:
        store(p, v);
        // Size and style change no layout inputs; applyAutoSize runs inside drawButton.
        after = Repaint;
        break;
    default: store(p, v); break;
    }
    // The host hears of the change before the layout and the paint run.
    PropertyChanged(identity_.members.name(p));
    if (after == LayoutAndRepaint) arrangeContents();
    if (after != Nothing) drawButton();
}

void PictureButton::assignEnabled(bool on)
{
    enabled_ = on;
    PropertyChanged(QStringLiteral("Enabled"));
    uc::UserControl::setEnabled(on);
    if (kind_ == Kind::Toolbar) {
        win::ReleaseCapture();
        state_.isHovered = false;
        drawButton();
    } else {
        // The command button paints first, so a hovered button goes grey with its hover frames.
        drawButton();
        win::ReleaseCapture();
        state_.isHovered = false;
    }
    // Disabling stops the timer and enabling starts it.
    watcher_.setRunning(on);
    checkInvariants();
}

QStringList PictureButton::PropertyPages() const
{
    QStringList pages{QString::fromUtf16(uc::stdpage::kColorProgId), QString::fromUtf16(uc::stdpage::kPictureProgId)};
    // A command button lists the font, colour and picture pages; a toolbar button lists only the
    // colour and picture pages.
    if (kind_ == Kind::Command) pages.prepend(QString::fromUtf16(uc::stdpage::kFontProgId));
    return pages;
}

com::Variant PictureButton::invoke(com::DispId id, com::InvokeKind kind, std::span<Variant> args)
{
    // XFocus is handled before general dispatch, and only for identities that declare it.
    if (identity_.hasXFocus && id == xfocusId) {
        XFocus();
        return {};
    }
    return com::invokeProperty(identity_.members, *this, id, kind, args);
}

// ---------------------------------------------------------------- engine

void PictureButton::arrangeContents()
{
    // parseCaption splits the "&" access key from the text that is shown.
    const CaptionKey key = parseCaption(caption_);
    // A caption without "&" keeps the earlier access key. The host hears of a key only when it
    // changes: layouts run while the form shows its controls, when hosts must not be disturbed.
    if (key.accessKey && *key.accessKey != AccessKeys()) setAccessKeys(*key.accessKey);
    LayoutInput in;
    in.widthTwips = Width();
    in.heightTwips = Height();
    in.displayText = key.displayText;
    // Any one of the four pictures counts as having a picture.
    in.hasPicture = picture_ || disabledPicture_ || downPicture_ || focusedPicture_;
    in.pictSize = pictSize_;
    in.pictPosition = pictPosition_;
    in.margin = margin_;
    in.distance = distance_;
    in.tpp = tpp_;
    // The previous layout is passed in along with the new inputs.
    layout_ = pack::arrangeContents(in, SurfaceMetrics(*this), layout_);
}

void PictureButton::arrangeIgnoringErrors()
{
    ignoringErrors<Tolerate::EveryException>([&] { arrangeContents(); });
}

void PictureButton::applyAutoSize()
{
    // Size can raise Resize, whose paint calls back here; inAutoSize_ stops that nested call.
    if (kind_ != Kind::Toolbar || !autoSize_ || inAutoSize_) return;
    int w = 0, h = 0;
    // Sizes are in pixels: 16x16 gives 23x22, which is 345x330 twips at 15 twips per pixel, and
    // 32x32 gives 37x37. Any other PictSize keeps the user's size.
    if (pictSize_ == CMD_16x16) {
        w = 23;
        h = 22;
    } else if (pictSize_ == CMD_32x32) {
        w = h = 37;
    } else {
        return;
    }
    const int32_t wt = w * tpp_.x, ht = h * tpp_.y;
    // Already at that size: nothing to resize.
    if (Width() == wt && Height() == ht) return;
    inAutoSize_ = true;
    ignoringErrors<Tolerate::EveryException>([&] { Size(wt, ht); });
    inAutoSize_ = false;
    // The paint that applied the size carries on with the new layout.
    arrangeIgnoringErrors();
}

ButtonLook PictureButton::look() const
{
    ButtonLook l;
    l.scheme = kind_ == Kind::Command ? FrameScheme::Command : FrameScheme::Toolbar;
    l.widthTwips = Width();
    l.heightTwips = Height();
    l.tpp = tpp_;
    l.caption = caption_;
    l.font = font_;
    l.foreColor = foreColor_;
    l.backColor = backColor_;
    l.focusedFRColor = focusedFRColor_;
    l.lightColorIn = lightColorIn_;
    l.shadowColorIn = shadowColorIn_;
    l.lightColorOut = lightColorOut_;
    l.shadowColorOut = shadowColorOut_;
    l.picture = picture_;
    l.disabledPicture = disabledPicture_;
    l.downPicture = downPicture_;
    l.focusedPicture = focusedPicture_;
    l.style = style_;
    l.focusedBold = focusedBold_;
    l.focusedUnderline = focusedUnderline_;
    l.enabled = enabled_;
    l.userMode = Ambient().UserMode();
    // Only the command button can look like the default button.
    l.displayAsDefault = kind_ == Kind::Command && Ambient().DisplayAsDefault();
    return l;
}

void PictureButton::drawButton()
{
    // Auto-size runs first, so look() reads the final Width and Height.
    applyAutoSize();
    SurfaceCanvas canvas(*this);
    pack::drawButton(canvas, look(), state_, layout_);
}

// Q_ASSERT checks only in debug builds.
void PictureButton::checkInvariants() const { Q_ASSERT(state_.invariantsHold(enabled_, kind_ == Kind::Command)); }

}  // namespace talvex::pack

/*
 * Implements the sample user control the tests host: its interface and event descriptions, a
 * static dispatch map that routes late-bound Caption, Value, FaceColor and XFocus to its members,
 * and overrides of the UserControl events that record what happened in public lists such as log,
 * keyAsciis, mouse and watcher. Setters raise PropertyChanged and redraw. setValue and KeyPress
 * pass their argument through raiseEvent, so the host can change it by reference. draw paints the
 * face, a frame, the caption and, when focused, a focus rectangle. Timer1 drives watchTick, which
 * follows whether the form's window is active.
 */
#include "SampleControl.h"

#include "com/RuntimeError.h"
#include "win/Window.h"

namespace sample {

const com::TypeInfo& sampleInterface()
{
    using namespace com;
    static const TypeInfo info(
        QStringLiteral("_Sample"), QUuid(QStringLiteral("{5A3C0D4E-0000-4000-8000-00000000A001}")),
        {{kCaption, QStringLiteral("Caption"), PropertyGet | PropertyPut, {}, VarType::String},
         {kValue, QStringLiteral("Value"), PropertyGet | PropertyPut, {}, VarType::Long},
         {kXFocus, QStringLiteral("XFocus"), Method, {}, VarType::Empty},
         {kFaceColor, QStringLiteral("FaceColor"), PropertyGet | PropertyPut, {}, VarType::Long}});
    return info;
}

const com::TypeInfo& sampleEvents()
{
    using namespace com;
    static const TypeInfo info(
        QStringLiteral("__Sample"), QUuid(QStringLiteral("{5A3C0D4E-0000-4000-8000-00000000A002}")),
        {{kClick, QStringLiteral("Click"), Method, {}},
         {kChange, QStringLiteral("Change"), Method, {{QStringLiteral("Value"), VarType::Long, true}}},
         {kKeyPress, QStringLiteral("KeyPress"), Method, {{QStringLiteral("KeyAscii"), VarType::Integer, true}}}});
    return info;
}

SampleControl::SampleControl() : uc::UserControl(&sampleEvents())
{
    // Timer1 starts disabled; UserControl_Show enables it only in user mode.
    Timer1.setInterval(175);
    Timer1.setEnabled(false);
    Timer1.Timer_ = [this] { watchTick(); };
}

com::Variant SampleControl::invoke(com::DispId id, com::InvokeKind kind, std::span<com::Variant> args)
{
    // Built once on first use and shared by all instances; each entry binds a DispId to a getter
    // and setter, or to a method.
    static const com::DispatchMap<SampleControl> map = [] {
        com::DispatchMap<SampleControl> m;
        m.property(
            kCaption, [](SampleControl& c) { return com::Variant(c.caption); },
            [](SampleControl& c, const com::Variant& v) { c.setCaption(v.toString()); });
        m.property(
            kValue, [](SampleControl& c) { return com::Variant(c.value); },
            [](SampleControl& c, const com::Variant& v) { c.setValue(v.toLong()); });
        m.property(
            kFaceColor, [](SampleControl& c) { return com::Variant(static_cast<int32_t>(c.faceColor)); },
            [](SampleControl& c, const com::Variant& v) {
                // The colour is kept unsigned but travels as a signed 32-bit Long, so it is cast
                // in both directions.
                c.faceColor = static_cast<uint32_t>(v.toLong());
                c.PropertyChanged(QStringLiteral("FaceColor"));
                c.draw();
            });
        m.method(kXFocus, [](SampleControl& c, std::span<com::Variant>) {
            c.XFocus();
            return com::Variant();
        });
        return m;
    }();
    return map.invoke(*this, id, kind, args);
}

void SampleControl::setCaption(const QString& text)
{
    caption = text;
    PropertyChanged(QStringLiteral("Caption"));
    const int amp = text.indexOf(u'&');
    // The access key is the character after the first '&': "&Salvar" gives S, while a trailing '&'
    // or no '&' leaves the access keys as they were.
    if (amp >= 0 && amp + 1 < text.size()) setAccessKeys(text.mid(amp + 1, 1));
    draw();
}

void SampleControl::setValue(int32_t v)
{
    std::vector<com::Variant> args{com::Variant(v)};
    raiseEvent(kChange, args);  // the host may change the value on its way in
    // Read back after raising, so a host that multiplies by 10 turns 5 into 50.
    value = args[0].toLong();
    PropertyChanged(QStringLiteral("Value"));
}

void SampleControl::XFocus()
{
    ++xfocusCalls;
    // XFocus is the method the watcher calls late-bound on the form's active control.
    SetFocus();
}

void SampleControl::draw()
{
    setBackColor(faceColor);
    Cls();
    const double w = ScaleWidth(), h = ScaleHeight();
    const double px = TwipsPerPixelX(), py = TwipsPerPixelY();
    // A zero or negative size leaves only the cleared face.
    if (w <= 0 || h <= 0) return;
    // The frame ends one pixel short of each edge so its last row and column fall inside the
    // surface: 1500 by 450 twips ends at pixel 99,29.
    Line(0, 0, w - px, h - py, 0x000000, uc::LineKind::Box);
    setCurrentX(4 * px);
    setCurrentY(4 * py);
    Print(caption);
    if (hasFocus()) {
        // Pixel rectangle inset by 3 on every side: for 100 by 30 pixels it runs from 3,3 to
        // 97,27.
        win::RECT r{3, 3, static_cast<int32_t>(w / px) - 3, static_cast<int32_t>(h / py) - 3};
        win::DrawFocusRect(hDC(), r);
    }
}

void SampleControl::watchTick()
{
    try {
        // Any lookup or call here that raises com::RuntimeError ends the tick in the catch below.
        com::ObjectRef form = Extender()->get(QStringView(u"Parent")).toObject();
        com::ObjectRef active = form->get(QStringView(u"ActiveControl")).toObject();
        if (!active || !Enabled()) return;
        const win::HWND watched = form->get(QStringView(u"hwnd")).toLong();
        const bool activeNow = win::GetActiveWindow() == watched;
        // An empty list counts as active; otherwise the last entry decides, so only a change of
        // state appends.
        const bool wasActive = watcher.isEmpty() || watcher.back() == QStringLiteral("back");
        if (!activeNow && wasActive) {
            watcher << QStringLiteral("lost");
        } else if (activeNow && !wasActive) {
            watcher << QStringLiteral("back");
            // Called after "back" is recorded, so a failing call still leaves that entry.
            active->call(QStringView(u"XFocus"));
        }
    } catch (const com::RuntimeError&) {
        // A failing tick ends silently.
    }
}

void SampleControl::UserControl_Initialize() { log << QStringLiteral("Initialize"); }

void SampleControl::UserControl_InitProperties()
{
    log << QStringLiteral("InitProperties");
    // A new control starts with the host's display name as its caption.
    caption = Ambient().DisplayName();
}

void SampleControl::UserControl_ReadProperties(const com::PropertyBag& bag)
{
    log << QStringLiteral("ReadProperties");
    // Each read falls back to the current value when the key is absent.
    caption = bag.read(u"Caption", caption).toString();
    value = bag.read(u"Value", value).toLong();
    faceColor = static_cast<uint32_t>(bag.read(u"FaceColor", static_cast<int32_t>(faceColor)).toLong());
}

void SampleControl::UserControl_WriteProperties(com::PropertyBag& bag)
{
    log << QStringLiteral("WriteProperties");
    bag.write(QStringLiteral("Caption"), caption);
    // The third argument is the default, so a Value of 0 is not written.
    bag.write(QStringLiteral("Value"), value, com::Variant(0));
    bag.write(QStringLiteral("FaceColor"), static_cast<int32_t>(faceColor));
}

void SampleControl::UserControl_Show()
{
    log << QStringLiteral("Show");
    // The watcher runs in user mode only, never at design time.
    Timer1.setEnabled(Ambient().UserMode());
}

void SampleControl::UserControl_Paint()
{
    ++paints;
    draw();
}

void SampleControl::UserControl_Resize() { log << QStringLiteral("Resize"); }

void SampleControl::UserControl_KeyDown(int16_t& keyCode, int16_t) { keyCodes << keyCode; }

void SampleControl::UserControl_KeyPress(int16_t& keyAscii)
{
    keyAsciis << keyAscii;
    std::vector<com::Variant> args{com::Variant::integer(keyAscii)};
    raiseEvent(kKeyPress, args);
    keyAscii = args[0].toInteger();
    // Codes below 32 are control characters and are not added; the others are converted from the
    // ANSI code, so 233 becomes é.
    if (keyAscii >= 32) typed += uc::fromAnsi(static_cast<uint8_t>(keyAscii));
}

void SampleControl::UserControl_MouseDown(int16_t button, int16_t, double x, double y)
{
    mouse << QStringLiteral("down %1 %2,%3").arg(button).arg(x).arg(y);
    // A left press on an enabled control takes the focus.
    if (button == uc::vbLeftButton && Enabled()) SetFocus();
}

void SampleControl::UserControl_MouseMove(int16_t button, int16_t, double x, double y)
{
    mouse << QStringLiteral("move %1 %2,%3").arg(button).arg(x).arg(y);
    // With hoverByCapture set, the control captures the mouse when the pointer enters and releases
    // it when the pointer leaves.
    if (!hoverByCapture) return;
    const bool inside = x >= 0 && y >= 0 && x <= Width() && y <= Height();
    if (!hovered && inside) {
        win::SetCapture(hWnd());
        hovered = true;
    } else if (hovered && !inside) {
        win::ReleaseCapture();
        hovered = false;
    }
}

void SampleControl::UserControl_MouseUp(int16_t button, int16_t, double x, double y)
{
    mouse << QStringLiteral("up %1 %2,%3").arg(button).arg(x).arg(y);
    if (onMouseUp) onMouseUp();
}

void SampleControl::UserControl_Click() { raiseEvent(kClick); }

// An access key acts as a click.
void SampleControl::UserControl_AccessKeyPress(int16_t) { raiseEvent(kClick); }

}  // namespace sample

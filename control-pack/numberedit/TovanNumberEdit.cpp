/*
 * The windowed half of the number box. It wraps the platform clipboard, beep and caret as ports
 * that NumberEditCore calls, and it forwards focus, key and mouse handlers to the core. Properties
 * are split: those NumberEditCore::owns goes through the core, and the rest are look fields kept
 * here through store. A load reads every property first, then applies Enabled and the font, lets
 * the core finish, completes the text in user mode and repaints. The ports are members declared
 * before core_, so they exist when the core is built with references to them.
 */
#include "TovanNumberEdit.h"

#include "common/PackUnits.h"

#include "com/ErrorTolerant.h"
#include "com/RuntimeError.h"
#include "usercontrol/StandardPages.h"
#include "win/Caret.h"
#include "win/System.h"

#include <QClipboard>
#include <QGuiApplication>
#include <exception>

namespace talvex::pack {

using com::Variant;
// Painting, showing and ending the box ignore every failure, whatever it is: a step that fails
// is skipped and the next one runs (Tolerate::EveryException).
using com::ignoringErrors;
using com::Tolerate;

// ---- the ports of the core -------------------------------------------------------------------

class TovanNumberEdit::Clipboard : public NumberClipboard {
public:
    QString text() const override { return QGuiApplication::clipboard()->text(); }
    void setText(const QString& text) override { QGuiApplication::clipboard()->setText(text); }
};

class TovanNumberEdit::Beep : public NumberBeep {
public:
    void beep() override { win::MessageBeep(0); }
};

class TovanNumberEdit::Caret : public NumberCaret {
public:
    explicit Caret(TovanNumberEdit& box) : box_(box) {}
    // One pixel wide, as high as the letter "M" of the box's font.
    void create() override
    {
        // TextHeight gives twips, and dividing by the vertical twips per pixel gives pixels,
        // rounded half to even: 195 twips at 15 gives 13 pixels, and a quotient of 12.5 gives 12.
        const int height = static_cast<int>(roundHalfEven(box_.TextHeight(QStringLiteral("M")) / box_.tpp_.y));
        win::CreateCaret(box_.hWnd(), 0, 1, height);
    }
    void hide() override { win::HideCaret(box_.hWnd()); }

private:
    // The box owns this caret through caret_, so the reference lives exactly as long as the caret
    // does.
    TovanNumberEdit& box_;
};

// ---- construction and lifecycle --------------------------------------------------------------

TovanNumberEdit::TovanNumberEdit()
    : uc::UserControl(&numberEditEvents())
    , clipboard_(std::make_unique<Clipboard>())
    , beep_(std::make_unique<Beep>())
    , caret_(std::make_unique<Caret>(*this))
    , core_(*this, *this, *clipboard_, *beep_, *caret_)
    , watcher_(*this)
{
    // The menu's Click index reaches menuCommand unchanged, so the captions' order is the order of
    // indexes the core and showContextMenu's Menu constants expect.
    for (const char16_t* caption : numberMenuCaptions()) menu_.add(QString::fromUtf16(caption));
    menu_.Click = [this](int16_t index) { core_.menuCommand(index); };
}

TovanNumberEdit::~TovanNumberEdit() = default;

void TovanNumberEdit::UserControl_Initialize()
{
    // tpp_ is read once here; look() and Caret::create divide by it.
    tpp_ = screenTwipsPerPixel();
    font_ = Font();
    // The watcher starts stopped; Show later tells it whether the box runs in user mode.
    watcher_.setRunning(false);
}

void TovanNumberEdit::UserControl_InitProperties()
{
    core_.initProperties();
    // Rows with no initial value are skipped, and core-owned rows were already set by
    // initProperties, so only the look properties take their table defaults here.
    for (const com::MemberRow& info : numberTable().rows()) {
        if (info.initial.isEmpty()) continue;
        const auto p = static_cast<NumberProp>(info.member);
        if (!NumberEditCore::owns(p)) store(p, info.initial);
    }
    // The container's font, shown at once: what the box draws is what it will save.
    font_ = Ambient().Font();
    setFont(font_);
}

void TovanNumberEdit::UserControl_ReadProperties(const com::PropertyBag& bag)
{
    // A key missing from the bag leaves the value the box holds: that of a new box.
    for (NumberProp p : numberLoadOrder()) {
        // The box's current value is passed as the default for the key.
        const Variant v = bag.read(numberProperty(p).name, property(p));
        // Core properties go through restore; look properties go through store, which neither
        // repaints nor notifies the host.
        if (NumberEditCore::owns(p)) core_.restore(p, v);
        else store(p, v);
    }
    // Enabled and the font are applied only once every key is read, so their order in
    // numberLoadOrder does not matter.
    uc::UserControl::setEnabled(enabled_);
    setFont(font_);
    core_.finishLoad();
    // In design mode the stored text is shown as it is; only at run time is it completed to its
    // decimals.
    if (userMode()) core_.complete();
    repaintIgnoringErrors();
}

void TovanNumberEdit::UserControl_WriteProperties(com::PropertyBag& bag)
{
    for (NumberProp p : numberSaveOrder()) {
        const QString key = QString::fromUtf16(numberProperty(p).name);
        // dcDataValue keeps the raw text, as Text does.
        bag.write(key, p == NumberProp::dcDataValue ? property(NumberProp::Text) : property(p));
    }
}

// Showing and the window system's paints draw the number as typed: only leaving the box, a
// write or a load completes it, so a repaint while the user types never adds decimals.
void TovanNumberEdit::UserControl_Show()
{
    repaintIgnoringErrors();
    watcher_.shown(userMode());
}

void TovanNumberEdit::UserControl_Resize() { repaintIgnoringErrors(); }

void TovanNumberEdit::UserControl_Paint() { repaintIgnoringErrors(); }

void TovanNumberEdit::UserControl_Terminate()
{
    watcher_.setRunning(false);
    // The caret is hidden and destroyed only when this window owns it, so another window's caret
    // is left alone.
    ignoringErrors<Tolerate::EveryException>([&] {
        if (win::caretState().owner == hWnd()) {
            win::HideCaret(hWnd());
            win::DestroyCaret();
        }
    });
}

// ---- focus, keys and mouse -------------------------------------------------------------------

void TovanNumberEdit::UserControl_GotFocus()
{
    // Enabled is re-applied to the window before the core's focus handling runs.
    uc::UserControl::setEnabled(enabled_);
    core_.gotFocus();
}

void TovanNumberEdit::UserControl_LostFocus() { core_.lostFocus(); }

void TovanNumberEdit::XFocus()
{
    // The got-focus handling runs before SetFocus, so the core is ready as the window takes the
    // focus.
    UserControl_GotFocus();
    SetFocus();
}

void TovanNumberEdit::UserControl_KeyDown(int16_t& keyCode, int16_t shift) { core_.keyDown(keyCode, shift); }

void TovanNumberEdit::UserControl_KeyPress(int16_t& keyAscii) { core_.keyPress(keyAscii); }

void TovanNumberEdit::UserControl_Click() { raiseEvent(numberevent::Click); }

void TovanNumberEdit::UserControl_DblClick()
{
    // The core handles the double click before the host's DblClick event sees it.
    core_.doubleClick();
    raiseEvent(numberevent::DblClick);
}

void TovanNumberEdit::UserControl_MouseMove(int16_t button, int16_t shift, double x, double y)
{
    // The double coordinates are narrowed to singles for the event's arguments.
    Variant args[] = {Variant::integer(button), Variant::integer(shift), Variant::single(static_cast<float>(x)),
                      Variant::single(static_cast<float>(y))};
    raiseEvent(numberevent::MouseMove, args);
}

void TovanNumberEdit::UserControl_MouseUp(int16_t button, int16_t, double, double)
{
    // Only the right button acts on MouseUp: it opens the menu, and no MouseUp event is raised for
    // any button.
    if (button == uc::vbRightButton) showContextMenu();
}

void TovanNumberEdit::showContextMenu()
{
    // Taking the focus first runs the got-focus handling, which may select the number.
    if (!hasFocus()) SetFocus();
    // The menu's state is read after the focus is taken, so it reflects any selection that taking
    // the focus made.
    const NumberMenuState s = core_.menuState();
    menu_.item(MenuCut).enabled = s.cut;
    menu_.item(MenuCopy).enabled = s.copy;
    menu_.item(MenuPaste).enabled = s.paste;
    menu_.item(MenuDelete).enabled = s.del;
    menu_.item(MenuSelectAll).enabled = s.selectAll;
    PopupMenu(menu_);
}

// ---- the host --------------------------------------------------------------------------------

void TovanNumberEdit::keyPress(int16_t keyAscii)
{
    Variant args[] = {Variant::integer(keyAscii)};
    // A failing host handler is reported, and the key is still handled.
    try {
        raiseEvent(numberevent::KeyPress, args);
    } catch (const std::exception& e) {
        reportFailure(e);
    }
}

void TovanNumberEdit::changed()
{
    // As with KeyPress, a failing Changed handler is reported and does not stop the change.
    try {
        raiseEvent(numberevent::Changed);
    } catch (const std::exception& e) {
        reportFailure(e);
    }
}

// ---- the picture -----------------------------------------------------------------------------

bool TovanNumberEdit::userMode() const { return Ambient().UserMode(); }

NumberLook TovanNumberEdit::look() const
{
    NumberLook l;
    l.widthTwips = Width();
    l.heightTwips = Height();
    l.tpp = tpp_;
    l.border3D = border3D_;
    l.shadow = shadow_;
    l.shadowColor = shadowColor_;
    l.backColor = backColor_;
    l.foreColor = foreColor_;
    l.negativeColor = negativeColor_;
    l.enabled = enabled_;
    l.selection3D = selection3D_;
    l.text = core_.shownText();
    l.negative = core_.shownNegative();
    // A selection is drawn only at run time, never in the designer.
    l.selected = core_.selected() && userMode();
    return l;
}

void TovanNumberEdit::repaint()
{
    const NumberLook l = look();
    paintNumberBox(*this, l);
    // The caret is placed only while the box has the focus, and shown only when the box is
    // enabled.
    if (hasFocus()) {
        const QPoint at = numberCaretPixel(l);
        win::SetCaretPos(at.x(), at.y());
        if (enabled_) win::ShowCaret(hWnd());
    }
}

void TovanNumberEdit::repaintIgnoringErrors()
{
    ignoringErrors<Tolerate::EveryException>([&] { repaint(); });
}

// ---- properties ------------------------------------------------------------------------------

Variant TovanNumberEdit::property(NumberProp p) const
{
    // Core-owned properties are answered by the core; a property neither side knows gives an empty
    // Variant.
    if (NumberEditCore::owns(p)) return core_.property(p);
    switch (p) {
    case NumberProp::Border3D: return border3D_;
    case NumberProp::Shadow: return shadow_;
    case NumberProp::ShadowColor: return colourValue(shadowColor_);
    case NumberProp::BackColor: return colourValue(backColor_);
    case NumberProp::ForeColor: return colourValue(foreColor_);
    case NumberProp::NegativeColor: return colourValue(negativeColor_);
    case NumberProp::Font: return Variant(com::ObjectRef(font_));
    case NumberProp::Enabled: return enabled_;
    case NumberProp::Selection3D: return selection3D_;
    case NumberProp::hwnd: return Variant(static_cast<int32_t>(hWnd()));
    default: return {};
    }
}

// Stores a look property as it is kept, for a load and an assignment alike.
void TovanNumberEdit::store(NumberProp p, const Variant& v)
{
    switch (p) {
    case NumberProp::Border3D: border3D_ = v.toBool(); break;
    case NumberProp::Shadow: shadow_ = v.toBool(); break;
    case NumberProp::ShadowColor: shadowColor_ = colourOf(v); break;
    case NumberProp::BackColor: backColor_ = colourOf(v); break;
    case NumberProp::ForeColor: foreColor_ = colourOf(v); break;
    case NumberProp::NegativeColor: negativeColor_ = colourOf(v); break;
    case NumberProp::Enabled: enabled_ = v.toBool(); break;
    case NumberProp::Selection3D: selection3D_ = v.toBool(); break;
    case NumberProp::Font:
        // A value that yields no font leaves the current font, so a load with a bad font keeps the
        // one the box had.
        if (auto f = com::fontOf(v)) font_ = f;
        break;
    default: break;
    }
}

void TovanNumberEdit::setProperty(NumberProp p, const Variant& v)
{
    if (NumberEditCore::owns(p)) {
        core_.setProperty(p, v);
        return;
    }
    const QString name = QString::fromUtf16(numberProperty(p).name);
    switch (p) {
    case NumberProp::hDC:
    // hDC and hwnd cannot be assigned; either raises NotSupported.
    case NumberProp::hwnd: com::raise(com::err::NotSupported);
    // Selection3D is stored and announced without completing the text or repainting.
    case NumberProp::Selection3D:
        store(p, v);
        PropertyChanged(name);
        return;
    case NumberProp::Font: {
        auto f = com::fontOf(v);
        // Unlike a load, an assignment that is not a font raises ObjectRequired.
        if (!f) com::raise(com::err::ObjectRequired);
        font_ = f;
        setFont(font_);
        break;
    }
    case NumberProp::Enabled:
        enabled_ = v.toBool();
        uc::UserControl::setEnabled(enabled_);
        // Lost-focus handling runs whichever value Enabled takes.
        UserControl_LostFocus();
        break;
    default: store(p, v); break;
    }
    // Every other look assignment ends here: the text is completed in user mode, the box repaints,
    // then the host is told.
    if (userMode()) core_.complete();
    repaint();
    PropertyChanged(name);
}

com::Variant TovanNumberEdit::invoke(com::DispId id, com::InvokeKind kind, std::span<Variant> args)
{
    // SelectAll and XFocus take no arguments; any argument raises WrongArgumentCount.
    if (id == numberid::SelectAll || id == numberid::XFocus) {
        if (!args.empty()) com::raise(com::err::WrongArgumentCount);
        if (id == numberid::SelectAll) SelectAll();
        else XFocus();
        return {};
    }
    // The surface's device context is handed out on request.
    if (id == numberProperty(NumberProp::hDC).id && (kind == com::PropertyGet || kind == com::Method)) {
        if (!args.empty()) com::raise(com::err::WrongArgumentCount);
        return Variant(static_cast<int32_t>(hDC()));
    }
    // Every other id is dispatched through the property table to property or setProperty.
    return com::invokeProperty(numberTable(), *this, id, kind, args);
}

// ---- the watcher -----------------------------------------------------------------------------

com::ObjectRef TovanNumberEdit::watchedForm()
{
    // With no extender the watcher gets a null object; otherwise it gets the extender's Parent.
    const com::ObjectRef ext = Extender();
    if (!ext) return {};
    return ext->get(uc::extender::Parent).toObject();
}

QStringList TovanNumberEdit::PropertyPages() const
{
    // The designer is offered the standard font page and colour page.
    return {QString::fromUtf16(uc::stdpage::kFontProgId), QString::fromUtf16(uc::stdpage::kColorProgId)};
}

}  // namespace talvex::pack

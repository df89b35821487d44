/*
 * Implements the masked text box as a user control that lends itself to its core as the core's
 * ports (drawing, caret, events, clipboard, beep). Initialising and loading gather every bag key
 * into one MaskSettings and one text, then hand them to the core in a single restore call; saving
 * writes the keys back in save order. look() copies the fields into a TextEditLook for the
 * painter. property and setProperty serve the dispatch table, and invoke handles the five methods
 * before passing the rest to the table.
 */
#include "TovanTextEdit.h"

#include "common/PackUnits.h"
#include "common/VariantText.h"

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
// Painting, showing, resizing and ending the box ignore every failure, whatever it is: a step
// that fails is skipped and the next one runs (Tolerate::EveryException).
using com::ignoringErrors;
using com::Tolerate;

TovanTextEdit::TovanTextEdit()
    : uc::UserControl(textEditClassInfo().events)
    , core_(*this, *this, *this, *this)
    , watcher_(*this)
{
    // The captions are added in MenuItem index order, with the separator at index 4, so the menu's
    // click index maps directly onto menuChosen's cases.
    for (const char* caption : {"&Recortar", "&Copiar", "Co&lar", "&Excluir", "-", "&Selecionar Tudo"})
        subMenu_.add(QString::fromUtf8(caption));
    subMenu_.Click = [this](int16_t index) { menuChosen(index); };
}

TovanTextEdit::~TovanTextEdit() = default;

// ---------------------------------------------------------------- lifecycle

void TovanTextEdit::UserControl_Initialize()
{
    // Kept unrounded (the caret and the selection are placed from them), by the runtime's one
    // rule for the screen, the surface's own.
    tppX_ = runtime::TwipsPerPixel;
    // Both axes use the same runtime value.
    tppY_ = runtime::TwipsPerPixel;
    hasFocus_ = false;
    mouseFlag_ = false;
    // The watcher stays stopped until showRefresh tells it the box is shown.
    watcher_.setRunning(false);
}

void TovanTextEdit::UserControl_InitProperties()
{
    // Settings and text are gathered first and given to the core together, so no change notice,
    // text style step or merge runs per key.
    MaskSettings settings;
    QString text;
    for (const TextEditBagKey& key : textEditSaveOrder()) {
        // dcDataValue is skipped; the Text key supplies the new box's text.
        if (key.setting == TextEditSetting::Property && key.prop == TextEditProp::DcDataValue) continue;
        Variant value = key.newValue;
        // The setting check keeps the AllowSpaceChar entry, whose prop field is not used, from
        // being taken for Font.
        if (key.prop == TextEditProp::Font && key.setting == TextEditSetting::Property)
            value = Variant(com::ObjectRef(Ambient().Font()));
        else if (key.prop == TextEditProp::Text) value = Ambient().DisplayName();
        storeLoaded(key, value, settings, text);
    }
    // A new box has not placed its caret yet.
    core_.restore(settings, text, -1);
    // The font is pushed to the surface only after restore.
    setFont(font_);
}

void TovanTextEdit::UserControl_ReadProperties(const com::PropertyBag& bag)
{
    // The loop starts from the core's current state; a missing Font key falls back to the
    // surface's present font, so the font survives.
    MaskSettings settings = core_.settings();
    QString text = core_.storedText();
    for (const TextEditBagKey& key : textEditLoadOrder()) {
        Variant fallback = key.loadedDefault;
        if (key.setting == TextEditSetting::Property && key.prop == TextEditProp::Font)
            fallback = Variant(com::ObjectRef(Font()));
        storeLoaded(key, bag.read(QStringView(key.key), fallback), settings, text);
    }
    // A loaded box restores with caret 0, while a new one uses -1.
    core_.restore(settings, text, 0);
    uc::UserControl::setEnabled(enabled_);
    setFont(font_);
}

// Stores a saved value as it is kept: no notices, no text style step, no merge.
void TovanTextEdit::storeLoaded(const TextEditBagKey& key, const Variant& v, MaskSettings& settings, QString& text)
{
    // The space permission lives only in the settings, not in a property.
    if (key.setting == TextEditSetting::AllowSpaceChar) {
        settings.allowSpace = v.toBool();
        return;
    }
    switch (key.prop) {
    case TextEditProp::Border3D: border3D_ = v.toBool(); break;
    case TextEditProp::Shadow: shadow_ = v.toBool(); break;
    case TextEditProp::ShadowColor: shadowColor_ = colourOf(v); break;
    case TextEditProp::BackColor: backColor_ = colourOf(v); break;
    case TextEditProp::ForeColor: foreColor_ = colourOf(v); break;
    case TextEditProp::SelectColor: selectColor_ = colourOf(v); break;
    case TextEditProp::Text: text = textOf(v); break;
    case TextEditProp::Mask: settings.mask = v.toString(); break;
    case TextEditProp::MaxLength: settings.maxLength = integer16(v.toLong()); break;
    case TextEditProp::IncludeLiterals: settings.includeLiterals = v.toBool(); break;
    case TextEditProp::TextStyle: settings.textStyle = integer16(v.toLong()); break;
    // Only the first character is kept; an empty string stays empty.
    case TextEditProp::FillChar: settings.fillChar = v.toString().left(1); break;
    case TextEditProp::Enabled: enabled_ = v.toBool(); break;
    case TextEditProp::Font:
        // A value that is not a font leaves font_ unchanged.
        if (auto f = com::fontOf(v)) font_ = f;
        break;
    case TextEditProp::Selection3D: selection3D_ = v.toBool(); break;
    case TextEditProp::AutoSelect: autoSelect_ = v.toBool(); break;
    case TextEditProp::DefaultValue: settings.defaultValue = v.toString(); break;
    default: break;
    }
}

Variant TovanTextEdit::savedValue(const TextEditBagKey& key)
{
    // AllowSpaceChar is read from the settings, since no property holds it.
    if (key.setting == TextEditSetting::AllowSpaceChar) return core_.settings().allowSpace;
    switch (key.prop) {
    // Both text keys hold the stored text as it stands: literals and empty places included.
    case TextEditProp::DcDataValue:
    case TextEditProp::Text: return core_.storedText();
    // TextStyle is saved as a 32-bit integer, while the property getter returns a 16-bit one.
    case TextEditProp::TextStyle: return Variant(static_cast<int32_t>(core_.settings().textStyle));
    default: return property(key.prop);
    }
}

void TovanTextEdit::UserControl_WriteProperties(com::PropertyBag& bag)
{
    // Keys are written in save order, so dcDataValue goes first.
    for (const TextEditBagKey& key : textEditSaveOrder()) bag.write(QString::fromUtf16(key.key), savedValue(key));
}

void TovanTextEdit::showRefresh()
{
    // A failed redraw is ignored so that the watcher still learns the box is shown and whether it
    // is in user mode.
    ignoringErrors<Tolerate::EveryException>([&] { redraw(); });
    watcher_.shown(Ambient().UserMode());
}

void TovanTextEdit::UserControl_Show() { showRefresh(); }
void TovanTextEdit::UserControl_Paint() { showRefresh(); }

void TovanTextEdit::UserControl_Resize()
{
    ignoringErrors<Tolerate::EveryException>([&] { redraw(); });
}

void TovanTextEdit::UserControl_Terminate()
{
    // The caret is destroyed only when this window owns it, so a caret created by another box is
    // left alone. The watcher is stopped even if these steps fail.
    ignoringErrors<Tolerate::EveryException>([&] {
        win::HideCaret(hWnd());
        if (win::caretState().owner == hWnd()) win::DestroyCaret();
    });
    watcher_.setRunning(false);
}

// ---------------------------------------------------------------- drawing (the core's view)

TextEditLook TovanTextEdit::look() const
{
    TextEditLook l;
    l.widthTwips = Width();
    l.heightTwips = Height();
    l.tppX = tppX_;
    l.tppY = tppY_;
    l.border3D = border3D_;
    l.shadow = shadow_;
    l.selection3D = selection3D_;
    l.enabled = enabled_;
    l.shadowColor = shadowColor_;
    l.backColor = backColor_;
    l.foreColor = foreColor_;
    l.selectColor = selectColor_;
    l.showText = !core_.printOff();
    const MaskSettings& s = core_.settings();
    // At run time the stored text is shown; at design time the mask picture from designPicture is
    // shown.
    if (Ambient().UserMode()) l.shownText = core_.storedText();
    else
        l.shownText =
            designPicture(s.mask, s.maxLength, static_cast<eTextStyle>(s.textStyle) == eTextStyle::PadLeft, s.fillChar);
    return l;
}

void TovanTextEdit::repaint()
{
    // The window's enabled state is applied before painting, because the text colour depends on
    // it.
    uc::UserControl::setEnabled(enabled_);
    paintTextEdit(*this, look());
}

int16_t TovanTextEdit::placeCaret()
{
    // x is in pixels; the returned value is the same place in twips, for example 33 pixels at 15
    // tpp gives 495.
    const int x = caretPixelX(*this, core_.storedText(), core_.cursorPos(), tppX_);
    // Only the box that owns the caret moves it: another box's caret stays where it is.
    if (win::caretState().owner == hWnd() && hWnd() != 0) {
        win::SetCaretPos(x, 3);
        win::ShowCaret(hWnd());
    }
    return integer16(static_cast<int32_t>(roundHalfEven(x * tppX_)));
}

void TovanTextEdit::drawSelection(int start, int length)
{
    // The highlight is kept from starting before one place ahead of the core's first editable
    // position.
    paintSelection(*this, look(), core_.storedText(), core_.firstEditablePosition() - 1, start, length);
}

// ---------------------------------------------------------------- the core's other ports

void TovanTextEdit::changed() { raiseEvent(textedit::Changed); }

void TovanTextEdit::keyPress(int16_t& keyAscii)
{
    Variant args[] = {Variant::integer(keyAscii)};
    raiseEvent(textedit::KeyPress, args);
}

// Together with setText, this is the core's clipboard port, not the Text property.
QString TovanTextEdit::text() const { return QGuiApplication::clipboard()->text(); }

void TovanTextEdit::setText(const QString& text) { QGuiApplication::clipboard()->setText(text); }

void TovanTextEdit::beep() { win::MessageBeep(0); }

// ---------------------------------------------------------------- properties

Variant TovanTextEdit::property(TextEditProp p)
{
    const MaskSettings& s = core_.settings();
    switch (p) {
    case TextEditProp::Border3D: return border3D_;
    case TextEditProp::Shadow: return shadow_;
    case TextEditProp::ShadowColor: return colourValue(shadowColor_);
    case TextEditProp::BackColor: return colourValue(backColor_);
    case TextEditProp::ForeColor: return colourValue(foreColor_);
    case TextEditProp::SelectColor: return colourValue(selectColor_);
    // Text returns the core's read text, while DcDataValue returns the stored text as it stands.
    case TextEditProp::Text: return core_.readText();
    case TextEditProp::DefaultValue: return s.defaultValue;
    case TextEditProp::Mask: return s.mask;
    case TextEditProp::MaxLength: return Variant::integer(s.maxLength);
    case TextEditProp::IncludeLiterals: return s.includeLiterals;
    case TextEditProp::TextStyle: return Variant::integer(s.textStyle);
    case TextEditProp::Font: return Variant(com::ObjectRef(font_));
    case TextEditProp::FillChar: return s.fillChar;
    case TextEditProp::Enabled: return enabled_;
    case TextEditProp::Selection3D: return selection3D_;
    case TextEditProp::AutoSelect: return autoSelect_;
    case TextEditProp::HDC: return Variant(static_cast<int32_t>(hDC()));
    case TextEditProp::Hwnd: return Variant(static_cast<int32_t>(hWnd()));
    case TextEditProp::SelStart: return Variant::integer(core_.selStart());
    case TextEditProp::CursorPos: return Variant::integer(core_.cursorPos());
    case TextEditProp::SelLength: return Variant::integer(core_.selLength());
    case TextEditProp::IsEmpty: return core_.isEmpty();
    case TextEditProp::TextWithoutMask: return core_.textWithoutMask();
    case TextEditProp::DcDataValue: return core_.storedText();
    // SelText has no getter, so reading it falls through to NotSupported, as does any value
    // outside the enumeration.
    case TextEditProp::SelText: break;
    }
    com::raise(com::err::NotSupported);
}

void TovanTextEdit::setProperty(TextEditProp p, const Variant& v)
{
    // Simple fields fall through to the repaint and the notice at the end; the cases that return
    // early handle both themselves.
    enum After { Nothing, Repaint } after = Repaint;
    const QString name = textEditTable().name(p);
    switch (p) {
    case TextEditProp::Border3D: border3D_ = v.toBool(); break;
    case TextEditProp::Shadow: shadow_ = v.toBool(); break;
    case TextEditProp::ShadowColor: shadowColor_ = colourOf(v); break;
    case TextEditProp::BackColor: backColor_ = colourOf(v); break;
    case TextEditProp::ForeColor: foreColor_ = colourOf(v); break;
    case TextEditProp::SelectColor: selectColor_ = colourOf(v); break;
    case TextEditProp::MaxLength: core_.setMaxLength(integer16(v.toLong())); break;
    // These four change nothing drawn in the box's face, so they skip the repaint.
    case TextEditProp::DefaultValue:
        core_.setDefaultValue(v.toString());
        after = Nothing;
        break;
    case TextEditProp::IncludeLiterals:
        core_.setIncludeLiterals(v.toBool());
        after = Nothing;
        break;
    case TextEditProp::Selection3D:
        selection3D_ = v.toBool();
        after = Nothing;
        break;
    case TextEditProp::AutoSelect:
        autoSelect_ = v.toBool();
        after = Nothing;
        break;
    case TextEditProp::TextStyle:
        core_.setTextStyle(integer16(v.toLong()));
        // A new text style or fill character is applied to the present text at once.
        core_.applyTextStyle();
        break;
    case TextEditProp::FillChar:
        core_.setFillChar(v.toString());
        core_.applyTextStyle();
        break;
    case TextEditProp::Text:
        core_.writeText(textOf(v));  // repaints
        PropertyChanged(name);
        return;
    case TextEditProp::Mask:
        core_.changeMask(v.toString());
        redraw();
        PropertyChanged(name);
        // Both Mask and MaxLength are reported changed after a mask change.
        PropertyChanged(QStringLiteral("MaxLength"));
        return;
    case TextEditProp::Font: {
        auto f = com::fontOf(v);
        // A non-font value raises before font_ is touched.
        if (!f) com::raise(com::err::ObjectRequired);
        font_ = f;
        setFont(font_);
        PropertyChanged(name);
        redraw();
        return;
    }
    case TextEditProp::Enabled:
        enabled_ = v.toBool();
        uc::UserControl::setEnabled(enabled_);
        redraw();
        // Changing Enabled always runs the focus-leaving steps: the caret is hidden and hasFocus_
        // is cleared.
        lostFocusHandling();
        PropertyChanged(name);
        return;
    case TextEditProp::SelText: core_.setSelText(v.toString()); return;
    case TextEditProp::DcDataValue:
        // If the container refuses the change, nothing is changed or reported.
        if (!CanPropertyChange(name)) return;
        core_.writeDataValue(textOf(v));
        // With the focus held, the caret returns to position 0 after the new value.
        if (hasFocus()) {
            core_.setPosition(0);
            placeCaret();
        }
        redraw();
        PropertyChanged(name);
        return;
    case TextEditProp::HDC:
    case TextEditProp::Hwnd:
    case TextEditProp::SelStart:
    case TextEditProp::CursorPos:
    case TextEditProp::SelLength:
    case TextEditProp::IsEmpty:
    // Run-time read-only properties raise NotSupported, and nothing is changed.
    case TextEditProp::TextWithoutMask: com::raise(com::err::NotSupported);
    }
    if (after == Repaint) redraw();
    PropertyChanged(name);
}

// ---------------------------------------------------------------- dispatch

Variant TovanTextEdit::invoke(com::DispId id, com::InvokeKind kind, std::span<Variant> args)
{
    // Each method rejects a wrong argument count before converting any argument.
    const auto argCount = [&](size_t n) {
        if (args.size() != n) com::raise(com::err::WrongArgumentCount);
    };
    switch (id) {
    case textedit::SetPosition:
        argCount(1);
        SetPosition(integer16(args[0].toLong()));
        return {};
    case textedit::IsValidChar: {
        argCount(2);
        QString ch = args[0].toString();
        const int16_t position = integer16(args[1].toLong());
        const bool valid = IsValidChar(ch, position);
        // IsValidChar may change the character, and it is written back so the caller's
        // by-reference argument sees it.
        args[0] = ch;
        return valid;
    }
    case textedit::SetSelectedText:
        argCount(2);
        SetSelectedText(integer16(args[0].toLong()), integer16(args[1].toLong()));
        return {};
    case textedit::SelectAll:
        argCount(0);
        SelectAll();
        return {};
    case textedit::XFocus:
        argCount(0);
        XFocus();
        return {};
    default: break;
    }
    // Every other id, meaning the properties, goes through the member table, which calls property
    // or setProperty.
    return com::invokeProperty(textEditTable(), *this, id, kind, args);
}

QStringList TovanTextEdit::PropertyPages() const
{
    // Only the standard font and colour pages are offered.
    return {QString::fromUtf16(uc::stdpage::kFontProgId), QString::fromUtf16(uc::stdpage::kColorProgId)};
}

}  // namespace talvex::pack

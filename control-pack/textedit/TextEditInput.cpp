// The masked text box's input: focus arriving and leaving (the caret's life), the keyboard
// handed to the core, the mouse (caret, drag selection, whole-text selection, the context
// menu), the menu's actions and the reaction to the focus watcher.
#include "TovanTextEdit.h"

#include "com/ErrorTolerant.h"
#include "win/Caret.h"

#include <QClipboard>
#include <QGuiApplication>
#include <exception>

namespace talvex::pack {

using com::Variant;
// Taking the focus back for a click or the menu ignores every failure, whatever it is, as the
// box's showing steps do (Tolerate::EveryException).
using com::ignoringErrors;
using com::Tolerate;

namespace {

enum MenuItem : int16_t { Cut = 0, Copy = 1, Paste = 2, Delete = 3, SelectAllItem = 5 };

}  // namespace

// ---------------------------------------------------------------- focus

void TovanTextEdit::gotFocusHandling()
{
    hasFocus_ = true;
    uc::UserControl::setEnabled(enabled_);
    core_.focusArrived();
    win::CreateCaret(hWnd(), 0, 1, caretPixelHeight(*this, tppY_));
    redraw();
    core_.focusShown(autoSelect_);
    // A click that brought the focus places the caret itself.
    if (!mouseFlag_) placeCaret();
    else mouseFlag_ = false;
}

void TovanTextEdit::lostFocusHandling()
{
    hasFocus_ = false;
    win::HideCaret(hWnd());
    win::HideCaret(hWnd());
    core_.focusLeft();
    redraw();
    mouseFlag_ = false;
}

void TovanTextEdit::XFocus()
{
    gotFocusHandling();
    SetFocus();
}

void TovanTextEdit::SelectAll()
{
    if (enabled_) core_.selectWhole();
}

com::ObjectRef TovanTextEdit::watchedForm()
{
    const com::ObjectRef ext = Extender();
    if (!ext) return {};
    return ext->get(uc::extender::Parent).toObject();
}

// ---------------------------------------------------------------- keyboard

void TovanTextEdit::UserControl_KeyDown(int16_t& keyCode, int16_t shift) { core_.keyDown(keyCode, shift); }

void TovanTextEdit::UserControl_KeyPress(int16_t& keyAscii) { core_.keyChar(keyAscii); }

// ---------------------------------------------------------------- mouse

void TovanTextEdit::UserControl_MouseDown(int16_t button, int16_t shift, double, double)
{
    if (button == uc::vbLeftButton && shift == 0 && core_.selecting()) {
        core_.clearSelection();
        redraw();
    }
    placeCaret();
    mouseFlag_ = true;
}

void TovanTextEdit::UserControl_MouseMove(int16_t button, int16_t shift, double x, double y)
{
    if (!hasFocus_ || core_.isEmpty()) return;
    if (button == uc::vbLeftButton && !core_.wholeText()) {
        // A drag: the selection follows the pointer, and no event is raised.
        if (core_.moveToPointer(x)) core_.extendSelection();
        return;
    }
    if (button == uc::vbRightButton) placeCaret();
    Variant args[] = {Variant::integer(button), Variant::integer(shift), Variant::single(static_cast<float>(x)),
                      Variant::single(static_cast<float>(y))};
    raiseEvent(textedit::MouseMove, args);
}

void TovanTextEdit::UserControl_MouseUp(int16_t button, int16_t, double x, double y)
{
    if (button != uc::vbLeftButton && button != uc::vbRightButton) return;
    if (hasFocus_) ignoringErrors<Tolerate::EveryException>([&] { SetFocus(); });
    if (core_.isEmpty()) core_.setPosition(0);
    placeCaret();
    mouseFlag_ = true;
    if (button == uc::vbLeftButton) {
        if (core_.isEmpty()) return;
        if (core_.wholeText()) {
            // The release that ends a whole-text selection keeps it and puts the caret at the end.
            core_.clearWholeText();
            core_.setPosition(core_.visibleLength());
            return;
        }
        if (x >= 0 && x <= Width() && y >= 0 && y <= Height() && core_.moveToPointer(x)) core_.extendSelection();
        return;
    }
    popUpMenu();
}

void TovanTextEdit::popUpMenu()
{
    ignoringErrors<Tolerate::EveryException>([&] { SetFocus(); });
    const bool selected = core_.selLength() != 0;
    subMenu_.item(Cut).enabled = selected;
    subMenu_.item(Copy).enabled = selected;
    subMenu_.item(Delete).enabled = selected;
    subMenu_.item(Paste).enabled = !QGuiApplication::clipboard()->text().isEmpty();
    PopupMenu(subMenu_);
}

void TovanTextEdit::UserControl_Click() { raiseEvent(textedit::Click); }

void TovanTextEdit::doubleClickHandling()
{
    if (!core_.selectWhole()) return;
    raiseEvent(textedit::DblClick);
}

void TovanTextEdit::UserControl_DblClick() { doubleClickHandling(); }

void TovanTextEdit::menuChosen(int16_t index)
{
    switch (index) {
    case Cut: core_.cut(); break;
    case Copy: core_.copy(); break;
    case Paste: core_.paste(); break;
    case Delete: core_.keyDown(uc::key::vbKeyDelete, 0); break;
    case SelectAllItem: doubleClickHandling(); break;
    default: break;
    }
}

}  // namespace talvex::pack

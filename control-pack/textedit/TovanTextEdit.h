// TovanTextEdit: the pack's masked text box. One window with no child edit window: it keeps
// its text, caret and selection in MaskCore, paints them itself (TextEditPainter), moves the
// system caret, answers the mouse and its own context menu, and watches its form's activation
// with the pack's focus watcher. This class wires the core's ports, holds the look and focus
// state, and serves properties, persistence and dispatch; input lives in TextEditInput.cpp.
#pragma once

#include "MaskCore.h"
#include "TextEditIdentity.h"
#include "TextEditPainter.h"
#include "common/FocusWatcher.h"

#include "usercontrol/Menu.h"
#include "usercontrol/UserControl.h"

namespace talvex::pack {

class TovanTextEdit : public uc::UserControl,
                      public WatchingControl,
                      private MaskView,
                      private MaskEvents,
                      private MaskClipboard,
                      private MaskBeep {
public:
    // The standard pages a designer shows for it.
    QStringList PropertyPages() const override;
    TovanTextEdit();
    ~TovanTextEdit() override;

    // --- component object ---
    const com::TypeInfo& typeInfo() const override { return *textEditClassInfo().dispatch; }
    com::Variant invoke(com::DispId id, com::InvokeKind kind, std::span<com::Variant> args) override;

    com::Variant property(TextEditProp p);
    // Stores, then repaints and tells the host as the property requires.
    void setProperty(TextEditProp p, const com::Variant& value);

    // --- methods ---
    void SetPosition(int16_t position) { core_.setPosition(position); }
    bool IsValidChar(QString& ch, int16_t position) { return core_.isValidChar(ch, position); }
    void SetSelectedText(int16_t start, int16_t length) { core_.setSelectedText(start, length); }
    void SelectAll();
    void XFocus();

    // --- what tests read ---
    const MaskCore& core() const { return core_; }
    uc::Menu& contextMenu() { return subMenu_; }
    FocusWatcher& watcher() { return watcher_; }
    bool hasFocusFlag() const { return hasFocus_; }

    // --- WatchingControl ---
    com::ObjectRef watchedForm() override;
    bool watcherEnabled() const override { return enabled_; }
    void lostActivation() override { lostFocusHandling(); }
    bool givesFocusBack() const override { return true; }

protected:
    void UserControl_Initialize() override;
    void UserControl_InitProperties() override;
    void UserControl_ReadProperties(const com::PropertyBag& bag) override;
    void UserControl_WriteProperties(com::PropertyBag& bag) override;
    void UserControl_Show() override;
    void UserControl_Paint() override;
    void UserControl_Resize() override;
    void UserControl_Terminate() override;
    void UserControl_GotFocus() override { gotFocusHandling(); }
    void UserControl_LostFocus() override { lostFocusHandling(); }
    void UserControl_KeyDown(int16_t& keyCode, int16_t shift) override;
    void UserControl_KeyPress(int16_t& keyAscii) override;
    void UserControl_MouseDown(int16_t button, int16_t shift, double x, double y) override;
    void UserControl_MouseMove(int16_t button, int16_t shift, double x, double y) override;
    void UserControl_MouseUp(int16_t button, int16_t shift, double x, double y) override;
    void UserControl_Click() override;
    void UserControl_DblClick() override;

private:
    // --- MaskView ---
    void repaint() override;
    int16_t placeCaret() override;
    void drawSelection(int start, int length) override;
    double textWidth(const QString& text) const override { return TextWidth(text); }
    double typingWidth() const override { return typingWidthTwips(Width(), shadow_, tppX_); }
    double caretLimit() const override { return caretLimitTwips(Width(), tppX_); }
    // --- MaskEvents ---
    void changed() override;
    void keyPress(int16_t& keyAscii) override;
    void propertyChanged(const QString& name) override { PropertyChanged(name); }
    // --- MaskClipboard ---
    QString text() const override;
    void setText(const QString& text) override;
    // --- MaskBeep ---
    void beep() override;

    void redraw() { core_.redraw(); }
    void showRefresh();
    TextEditLook look() const;
    void gotFocusHandling();
    void lostFocusHandling();
    void doubleClickHandling();
    void menuChosen(int16_t index);
    void popUpMenu();
    void storeLoaded(const TextEditBagKey& key, const com::Variant& value, MaskSettings& settings, QString& text);
    com::Variant savedValue(const TextEditBagKey& key);

    MaskCore core_;
    FocusWatcher watcher_;
    uc::Menu subMenu_{QStringLiteral("SubMenu")};

    double tppX_ = 15, tppY_ = 15;  // twips per pixel, unrounded
    bool border3D_ = true, shadow_ = false, selection3D_ = false, autoSelect_ = true, enabled_ = true;
    uint32_t shadowColor_ = 0, backColor_ = 0x80000005, foreColor_ = 0x80000008, selectColor_ = 0x8000000D;
    std::shared_ptr<com::StdFont> font_;

    bool hasFocus_ = false;
    bool mouseFlag_ = false;  // a mouse button made the focus come: its handling places the caret
};

}  // namespace talvex::pack

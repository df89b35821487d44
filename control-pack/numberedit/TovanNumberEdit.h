// TovanNumberEdit: the pack's number box, one self-drawn window with its own caret. The
// number's rules live in NumberEditCore; this class answers dispatch, keeps the look
// properties, paints through NumberEditPainter, wires the clipboard, the beep and the caret,
// raises the box's events, runs the focus watcher and keeps its properties in the host's bag.
#pragma once

#include "NumberEditCore.h"
#include "NumberEditPainter.h"
#include "common/FocusWatcher.h"

#include "usercontrol/Menu.h"
#include "usercontrol/UserControl.h"

#include <memory>

namespace talvex::pack {

class TovanNumberEdit : public uc::UserControl, public WatchingControl, private NumberEditView, private NumberEditHost {
public:
    // The standard pages a designer shows for it.
    QStringList PropertyPages() const override;
    TovanNumberEdit();
    ~TovanNumberEdit() override;

    // --- component object ---
    const com::TypeInfo& typeInfo() const override { return numberEditInterface(); }
    com::Variant invoke(com::DispId id, com::InvokeKind kind, std::span<com::Variant> args) override;

    com::Variant property(NumberProp p) const;
    // An assignment by the host: stores, repaints, then tells the host.
    void setProperty(NumberProp p, const com::Variant& value);
    void SelectAll() { core_.selectAll(); }
    void XFocus();

    // --- what tests read ---
    NumberEditCore& core() { return core_; }
    const NumberEditCore& core() const { return core_; }
    FocusWatcher& watcher() { return watcher_; }
    uc::Menu& menuEditar() { return menu_; }
    NumberLook look() const;

    // --- WatchingControl ---
    com::ObjectRef watchedForm() override;
    bool watcherEnabled() const override { return enabled_; }
    void lostActivation() override { UserControl_LostFocus(); }
    bool givesFocusBack() const override { return true; }

protected:
    void UserControl_Initialize() override;
    void UserControl_InitProperties() override;
    void UserControl_ReadProperties(const com::PropertyBag& bag) override;
    void UserControl_WriteProperties(com::PropertyBag& bag) override;
    void UserControl_Show() override;
    void UserControl_Resize() override;
    void UserControl_Paint() override;
    void UserControl_Terminate() override;
    void UserControl_GotFocus() override;
    void UserControl_LostFocus() override;
    void UserControl_KeyDown(int16_t& keyCode, int16_t shift) override;
    void UserControl_KeyPress(int16_t& keyAscii) override;
    void UserControl_Click() override;
    void UserControl_DblClick() override;
    void UserControl_MouseMove(int16_t button, int16_t shift, double x, double y) override;
    void UserControl_MouseUp(int16_t button, int16_t shift, double x, double y) override;

private:
    class Clipboard;
    class Beep;
    class Caret;

    // --- NumberEditView ---
    bool userMode() const override;
    void repaint() override;
    // --- NumberEditHost ---
    void propertyChanged(const QString& name) override { PropertyChanged(name); }
    bool canPropertyChange(const QString& name) override { return CanPropertyChange(name); }
    void keyPress(int16_t keyAscii) override;
    void changed() override;

    void store(NumberProp p, const com::Variant& v);
    void repaintIgnoringErrors();
    void showContextMenu();

    std::unique_ptr<Clipboard> clipboard_;
    std::unique_ptr<Beep> beep_;
    std::unique_ptr<Caret> caret_;
    NumberEditCore core_;  // after the ports it uses
    FocusWatcher watcher_;
    uc::Menu menu_{QStringLiteral("MenuEditar")};
    Tpp tpp_;

    bool border3D_ = true, shadow_ = false, enabled_ = true, selection3D_ = false;
    uint32_t shadowColor_ = 0, backColor_ = 0x80000005, foreColor_ = 0x80000008, negativeColor_ = 255;
    std::shared_ptr<com::StdFont> font_;
};

}  // namespace talvex::pack

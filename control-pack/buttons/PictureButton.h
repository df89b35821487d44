// The front end shared by the toolbar button and the command button: properties and their
// assignment rules, persistence, input, hover by mouse capture and the focus watcher, over the
// button engine. The two classes differ only where their behaviour does (focus, keys, the
// order of the Enabled assignment, automatic size, XFocus), through the Kind below.
#pragma once

#include "ButtonIdentity.h"
#include "ButtonLayout.h"
#include "ButtonPainter.h"
#include "ButtonState.h"
#include "common/FocusWatcher.h"

#include "usercontrol/UserControl.h"

namespace talvex::pack {

class PictureButton : public uc::UserControl, public WatchingControl {
public:
    // The standard pages a designer shows: the command button adds the font page.
    QStringList PropertyPages() const override;
    enum class Kind { Toolbar, Command };

    PictureButton(Kind kind, const ButtonIdentity& identity);
    ~PictureButton() override;

    // --- component object ---
    const com::TypeInfo& typeInfo() const override { return *identity_.classInfo.dispatch; }
    com::Variant invoke(com::DispId id, com::InvokeKind kind, std::span<com::Variant> args) override;

    com::Variant property(ButtonProp p) const;
    // Stores, tells the host, then lays out and repaints as the property requires.
    void setProperty(ButtonProp p, const com::Variant& value);
    void XFocus();

    // --- what tests and the watcher read ---
    const ButtonState& state() const { return state_; }
    const LayoutResult& layout() const { return layout_; }
    FocusWatcher& watcher() { return watcher_; }
    Kind kind() const { return kind_; }

    // --- WatchingControl ---
    com::ObjectRef watchedForm() override;
    bool watcherEnabled() const override { return enabled_; }
    void lostActivation() override;
    bool givesFocusBack() const override { return kind_ == Kind::Command; }
    bool hovered() const override { return state_.isHovered; }
    bool mouseOver() const override;
    void clearLostHover() override;

protected:
    void UserControl_Initialize() override;
    void UserControl_InitProperties() override;
    void UserControl_ReadProperties(const com::PropertyBag& bag) override;
    void UserControl_WriteProperties(com::PropertyBag& bag) override;
    void UserControl_Show() override;
    void UserControl_Resize() override;
    void UserControl_Paint() override;
    void UserControl_AmbientChanged(const QString& name) override;
    void UserControl_AccessKeyPress(int16_t keyAscii) override;
    void UserControl_GotFocus() override;
    void UserControl_LostFocus() override;
    void UserControl_KeyDown(int16_t& keyCode, int16_t shift) override;
    void UserControl_KeyUp(int16_t& keyCode, int16_t shift) override;
    void UserControl_MouseDown(int16_t button, int16_t shift, double x, double y) override;
    void UserControl_MouseMove(int16_t button, int16_t shift, double x, double y) override;
    void UserControl_MouseUp(int16_t button, int16_t shift, double x, double y) override;
    bool canGetFocus() const override { return kind_ == Kind::Command; }

private:
    void arrangeContents();
    void arrangeIgnoringErrors();
    void drawButton();
    void store(ButtonProp p, const com::Variant& v);
    void applyAutoSize();
    void keyDown(int16_t keyCode);
    void assignEnabled(bool on);
    ButtonLook look() const;
    void checkInvariants() const;

    Kind kind_;
    const ButtonIdentity& identity_;
    Tpp tpp_;
    ButtonState state_;
    LayoutResult layout_;
    FocusWatcher watcher_;

    QString caption_;
    std::shared_ptr<com::StdFont> font_;
    uint32_t foreColor_ = 0x80000012, backColor_ = 0x8000000F, focusedFRColor_ = 0xFF0000, focusedBKColor_ = 0x8000000F;
    uint32_t lightColorIn_ = 0x80000016, shadowColorIn_ = 0x80000010;
    uint32_t lightColorOut_ = 0x80000014, shadowColorOut_ = 0x80000015;
    std::shared_ptr<com::StdPicture> picture_, disabledPicture_, downPicture_, focusedPicture_;
    int16_t pictSize_ = CMD_16x16, pictPosition_ = CMD_Left, margin_ = 0, distance_ = 0, style_ = CMD_Flat;
    bool enabled_ = true, focusedBold_ = false, focusedUnderline_ = false, activeBorder_ = true, autoSize_ = true;
    bool inAutoSize_ = false;
};

}  // namespace talvex::pack

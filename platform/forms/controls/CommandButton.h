// CommandButton: the intrinsic push button. Members a form's code and design use:
//
//   Caption        text; "&" marks the access key (Alt+key presses the button)
//   Default        True: Enter pressed anywhere on the form presses it (unless the focus is on
//                  another command button, which Enter presses instead); one per form
//   Cancel         True: Esc pressed anywhere on the form presses it; one per form
//   Style          0 standard, 1 graphical (the pictures and BackColor show); design only.
//                  Either shows the focus while it holds it, however it came: the standard
//                  one in the style's look, the graphical one as a dotted rectangle 4 pixels
//                  inside its edges, as the control pack's picture buttons show it
//   Picture        the picture of a graphical button (centred, above the caption)
//   DownPicture    shown while the button is held down (default: Picture)
//   DisabledPicture shown while disabled (default: Picture greyed)
//   MaskColor, UseMaskColor  with UseMaskColor the MaskColor pixels of the pictures are
//                  transparent (default &H00C0C0C0, False)
//   BackColor      the face of a graphical button
//   Value          True presses it from code (raises Click); reads False
//   ToolTipText, Enabled, Visible, TabIndex, TabStop  (every control's)
//   Click          event: a left click, Space, Enter or Esc by the rules above, the access key,
//                  or Value = True
//   KeyDown, KeyPress, KeyUp, GotFocus, LostFocus  as every intrinsic control raises them
//
// Design keys: "caption", "default", "cancel", "style", "picture", "downPicture",
// "disabledPicture" (resource or file paths), "maskColor", "useMaskColor", "backColor", "font".
// Only a left press moves the focus to the button; a right or middle press leaves it where it was.
#pragma once

#include "forms/Control.h"

#include <QImage>

class QShortcut;

namespace talvex::forms {

class CommandButton : public Control {
public:
    enum ButtonStyle { Standard = 0, Graphical = 1 };

    explicit CommandButton(ControlHost& host);
    ~CommandButton() override;

    QString Caption() const { return caption_; }
    void setCaption(const QString& caption);
    bool Default() const { return default_; }
    void setDefault(bool on);  // clears Default on the form's other buttons
    bool Cancel() const { return cancel_; }
    void setCancel(bool on);  // clears Cancel on the form's other buttons
    int Style() const { return style_; }
    void setStyle(int style);  // 0 or 1, else error 380
    const QImage& Picture() const { return picture_; }
    void setPicture(const QImage& picture);
    const QImage& DownPicture() const { return downPicture_; }
    void setDownPicture(const QImage& picture);
    const QImage& DisabledPicture() const { return disabledPicture_; }
    void setDisabledPicture(const QImage& picture);
    uint32_t MaskColor() const { return maskColor_; }
    void setMaskColor(uint32_t ole);
    bool UseMaskColor() const { return useMaskColor_; }
    void setUseMaskColor(bool on);
    uint32_t BackColor() const { return backColor_; }
    void setBackColor(uint32_t ole);
    // Presses the button from code, as Value = True does: raises Click.
    void press();

    bool canFocus() const override { return true; }
    void applyDesign(const QJsonObject& d) override;
    com::Variant property(QStringView name) const override;
    void setProperty(QStringView name, const com::Variant& value) override;

    // What the screen shows of a picture: the mask colour made transparent when asked.
    QImage shownPicture(const QImage& picture) const;

private:
    class View;
    friend class View;
    void updateShortcuts();
    void clearRoleOnOthers(bool CommandButton::*role);

    View* view_;
    QString caption_;
    bool default_ = false;
    bool cancel_ = false;
    int style_ = Standard;
    QImage picture_, downPicture_, disabledPicture_;
    uint32_t maskColor_ = 0x00C0C0C0;
    bool useMaskColor_ = false;
    uint32_t backColor_ = 0x8000000F;
    QShortcut* enterKey_ = nullptr;
    QShortcut* keypadEnterKey_ = nullptr;
    QShortcut* escapeKey_ = nullptr;
};

}  // namespace talvex::forms

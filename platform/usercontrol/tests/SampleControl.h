// A small control used only by the tests: it paints a face with a frame and its caption,
// keeps the typed characters, persists three properties, raises events by reference, and
// watches its form's activation the way the pack's controls do.
#pragma once

#include "usercontrol/Timer.h"
#include "usercontrol/UserControl.h"

#include <QStringList>

namespace sample {

using namespace talvex;

inline constexpr com::DispId kCaption = 0x68030001;
inline constexpr com::DispId kValue = 0x68030002;
inline constexpr com::DispId kXFocus = 0x60030003;
inline constexpr com::DispId kFaceColor = 0x68030004;

inline constexpr com::DispId kClick = 1;
inline constexpr com::DispId kChange = 2;    // Change(ByRef Value)
inline constexpr com::DispId kKeyPress = 3;  // KeyPress(ByRef KeyAscii)

const com::TypeInfo& sampleInterface();
const com::TypeInfo& sampleEvents();

class SampleControl : public uc::UserControl {
public:
    SampleControl();

    QString caption;
    int32_t value = 0;
    uc::OleColor faceColor = win::syscolor::ButtonFace;
    QString typed;
    QStringList log;  // lifecycle handlers in the order they ran
    int paints = 0;
    int xfocusCalls = 0;
    QStringList watcher;  // "lost" / "back" as the watcher saw them
    uc::Timer Timer1;

    void setCaption(const QString& text);
    void setValue(int32_t v);
    void XFocus();
    void draw();
    void watchTick();

    const com::TypeInfo& typeInfo() const override { return sampleInterface(); }
    com::Variant invoke(com::DispId id, com::InvokeKind kind, std::span<com::Variant> args) override;

    void UserControl_Initialize() override;
    void UserControl_InitProperties() override;
    void UserControl_ReadProperties(const com::PropertyBag& bag) override;
    void UserControl_WriteProperties(com::PropertyBag& bag) override;
    void UserControl_Show() override;
    void UserControl_Paint() override;
    void UserControl_Resize() override;
    void UserControl_GotFocus() override { log << QStringLiteral("GotFocus"); }
    void UserControl_LostFocus() override { log << QStringLiteral("LostFocus"); }
    void UserControl_EnterFocus() override { log << QStringLiteral("EnterFocus"); }
    void UserControl_ExitFocus() override { log << QStringLiteral("ExitFocus"); }
    void UserControl_KeyDown(int16_t& keyCode, int16_t shift) override;
    void UserControl_KeyPress(int16_t& keyAscii) override;
    void UserControl_MouseDown(int16_t button, int16_t shift, double x, double y) override;
    void UserControl_MouseMove(int16_t button, int16_t shift, double x, double y) override;
    void UserControl_MouseUp(int16_t button, int16_t shift, double x, double y) override;
    void UserControl_Click() override;
    void UserControl_AccessKeyPress(int16_t keyAscii) override;
    void UserControl_Terminate() override { log << QStringLiteral("Terminate"); }

    // Hover by capture, as the pack's buttons do: captured while the pointer is over the
    // control; a drag that leaves it gives the capture up.
    bool hoverByCapture = false;
    bool hovered = false;
    std::function<void()> onMouseUp;
    QStringList mouse;  // "down x,y" / "move b x,y" / "up x,y" in twips
    QList<int16_t> keyCodes;
    QList<int16_t> keyAsciis;
};

}  // namespace sample

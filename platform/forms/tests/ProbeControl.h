// A small library control for the hosting tests: a caption from its property bag, a typed
// text, a KeyPress event passed by reference, a Click, XFocus as the pack's controls have, a Tag
// of its own that the extender's Tag hides, and an Enabled of its own kept in the bag.
#pragma once

#include "usercontrol/UserControl.h"

namespace talvex::forms::testing {

inline constexpr auto kProbeProgId = "TalvexTest.Probe";

class ProbeControl : public uc::UserControl {
public:
    ProbeControl();
    static void registerClass();

    QString caption;
    QString text;
    QString ownTag = QStringLiteral("the probe's own");  // its Tag, hidden behind the extender's
    int xfocusCalls = 0;
    int accessKeys = 0;
    uint32_t ambientBack = 0;

    const com::TypeInfo& typeInfo() const override;
    com::Variant invoke(com::DispId id, com::InvokeKind kind, std::span<com::Variant> args) override;

    void UserControl_InitProperties() override;
    void UserControl_ReadProperties(const com::PropertyBag& bag) override;
    void UserControl_KeyPress(int16_t& keyAscii) override;
    void UserControl_Click() override;
    void UserControl_Paint() override;
    void UserControl_AccessKeyPress(int16_t keyAscii) override { ++accessKeys; }
};

}  // namespace talvex::forms::testing

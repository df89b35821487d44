// The money edit control `Kavenum`: a user control holding one inner text box `Text1` that
// always fills it. The rules live in KavenumCore; this class wires Text1, the clipboard and
// the host to it, answers dispatch, raises the eight events by reference and keeps its
// properties in the host's property bag.
#pragma once

#include "KavenumCore.h"
#include "KavenumIdentity.h"

#include "com/StdFont.h"
#include "usercontrol/TextBox.h"
#include "usercontrol/UserControl.h"

#include <memory>

namespace kavenum {

class Kavenum : public talvex::uc::UserControl {
public:
    Kavenum();
    ~Kavenum() override;

    const talvex::com::TypeInfo& typeInfo() const override;
    talvex::com::Variant invoke(talvex::com::DispId id, talvex::com::InvokeKind kind,
                                std::span<talvex::com::Variant> args) override;

    // ---- members of `_Kavenum` ----
    talvex::win::OleColor BackColor() const;
    void setBackColor(talvex::win::OleColor color);
    talvex::win::OleColor ForeColor() const;
    void setForeColor(talvex::win::OleColor color);
    bool Enabled() const;
    void setEnabled(bool enabled);
    std::shared_ptr<talvex::com::StdFont> Font() const;
    void setFont(std::shared_ptr<talvex::com::StdFont> font);
    talvex::com::Currency Valor() { return core_.valor(); }
    void setValor(talvex::com::Currency amount) { core_.setValor(amount); }
    int16_t Appearance() const;
    talvex::com::Variant Sobre();
    talvex::com::Variant ExtensoN(const talvex::com::Variant& nValor) const;

    // The get, put and call sides of each member of the table; dispatch is built from these.
    talvex::com::Variant property(Member m);
    void setProperty(Member m, const talvex::com::Variant& value);
    talvex::com::Variant callMethod(Member m, std::span<talvex::com::Variant> args);

    KavenumCore& core() { return core_; }
    talvex::uc::TextBox& Text1() { return *text1_; }

    // ---- lifecycle ----
    void UserControl_Initialize() override;
    void UserControl_InitProperties() override;
    void UserControl_ReadProperties(const talvex::com::PropertyBag& bag) override;
    void UserControl_WriteProperties(talvex::com::PropertyBag& bag) override;
    void UserControl_Show() override;
    void UserControl_Resize() override;
    // The amount being typed becomes Valor, the typing staying (a save by access key).
    void commitPendingValue() override { core_.commitTyping(); }

private:
    class Box;
    class Clipboard;
    class Host;
    class Text1Filter;
    void wireText1();
    // A saved member's value as the bag keeps it (no display refresh) and its default.
    talvex::com::Variant savedValue(Member m);
    talvex::com::Variant savedDefault(const MemberRow& s) const;
    void raiseKeyEvent(talvex::com::DispId id, int16_t& keyCode, int16_t& shift);
    void raiseMouseEvent(talvex::com::DispId id, int16_t& button, int16_t& shift, float& x, float& y);

    std::unique_ptr<talvex::uc::TextBox> text1_;
    std::unique_ptr<Box> box_;
    std::unique_ptr<Clipboard> clipboard_;
    std::unique_ptr<Host> host_;
    KavenumCore core_;  // after the ports it uses
    std::unique_ptr<Text1Filter> filter_;
};

}  // namespace kavenum

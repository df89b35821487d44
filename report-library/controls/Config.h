// Config: the report control's property page. The designer picks the report's printer from
// the installed ones ("[Default]" for the system default), which the page writes into
// `NomeImpressora` of the first selected report control on apply, and can restack the report's
// bands at once with "Organizar Seções" (`MostraSecoes`). The page reaches the report control
// only late-bound by member name, and only the first of the selected controls.
#pragma once

#include "usercontrol/PropertyPage.h"

#include "com/TypeInfo.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace folhara {

namespace configid {
inline constexpr auto kProgId = u"Folhara.Config";
inline constexpr auto kClsid = u"{5B0C7E51-3F4A-4D8B-9E61-2A7D4C1F0B31}";
inline constexpr auto kDispatchIid = u"{5B0C7E52-3F4A-4D8B-9E61-2A7D4C1F0B31}";
inline constexpr auto kCaption = u"Configuração";
// Where a click on the logo leads (handed to the system's default action).
inline constexpr auto kInfoAddress = u"https://folhara.example.org/";
inline constexpr int kWidthTwips = 4800;
inline constexpr int kHeightTwips = 3600;
}  // namespace configid

const talvex::com::TypeInfo& configInterface();
const talvex::com::ClassInfo& configClass();

class Config : public talvex::uc::PropertyPage {
public:
    Config();
    ~Config() override;

    const talvex::com::TypeInfo& typeInfo() const override { return configInterface(); }
    talvex::com::Variant invoke(talvex::com::DispId id, talvex::com::InvokeKind kind,
                                std::span<talvex::com::Variant> args) override;

    QString caption() const { return QString::fromUtf16(configid::kCaption); }
    // The page's constituent controls, by their names.
    QLabel* lblInfo() const { return lblInfo_; }
    QLabel* lblTexto() const { return lblTexto_; }
    QComboBox* cmbImpressoras() const { return cmbImpressoras_; }
    QPushButton* cmdConfig() const { return cmdConfig_; }
    QLabel* imgFolhara() const { return imgFolhara_; }

protected:
    void UserControl_Initialize() override;
    void PropertyPage_SelectionChanged() override;
    void PropertyPage_ApplyChanges() override;
    bool canGetFocus() const override { return false; }

private:
    void buildControls();
    void fillPrinterList();
    void cmbImpressoras_Click();
    void cmdConfig_Click();
    void imgFolhara_Click();
    talvex::com::ObjectRef firstSelected() const;

    QPointer<QLabel> imgFolhara_;
    QPointer<QLabel> lblInfo_;
    QPointer<QLabel> lblTexto_;
    QPointer<QComboBox> cmbImpressoras_;
    QPointer<QPushButton> cmdConfig_;
    bool loading_ = false;  // the page itself sets the list's selection
};

}  // namespace folhara

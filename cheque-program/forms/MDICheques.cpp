// MDICheques: menu and toolbar actions, exit and unload.
#include "MDICheques.h"

#include "DataEnvironment.h"
#include "FiltroRelatorio.h"
#include "Janelas.h"
#include "Tramex.h"

#include "forms/Forms.h"
#include "forms/controls/CommonControls.h"

namespace cheques {

using namespace talvex;

// Binds each menu item, the toolbar and the window's Load and Unload events to the handlers below
// by the control names in the form description.
MDICheques::MDICheques() : Form(QStringLiteral(":/forms/MDICheques.json"))
{
    on("mnucli", "Click", &MDICheques::mnucli_Click);
    on("mnubancos", "Click", &MDICheques::mnubancos_Click);
    on("mnusair", "Click", &MDICheques::mnusair_Click);
    on("mnuentrada", "Click", &MDICheques::mnuentrada_Click);
    on("mnubaixa", "Click", &MDICheques::mnubaixa_Click);
    on("mnurenegociar", "Click", &MDICheques::mnurenegociar_Click);
    on("mnusfundos", "Click", &MDICheques::mnusfundos_Click);
    on("mnuconscheques", "Click", &MDICheques::mnuconscheques_Click);
    on("mnurrec", "Click", &MDICheques::mnurrec_Click);
    on("mnursfundos", "Click", &MDICheques::mnursfundos_Click);
    on("mnuapagar", "Click", &MDICheques::mnuapagar_Click);
    on("mnucaminho", "Click", &MDICheques::mnucaminho_Click);
    on("mnuabout", "Click", &MDICheques::mnuabout_Click);
    on("Toolbar1", "ButtonClick", &MDICheques::Toolbar1_ButtonClick);
    on("MDIForm", "Load", &MDICheques::MDIForm_Load);
    on("MDIForm", "Unload", &MDICheques::MDIForm_Unload);
}

void MDICheques::mnucli_Click() { abrir(Janela::CliFor); }
void MDICheques::mnubancos_Click() { abrir(Janela::Bancos); }
void MDICheques::mnuentrada_Click() { abrir(Janela::LancarCheques); }

void MDICheques::mnubaixa_Click()
{
    // Modo is set before abrir so it already holds "Baixar" when the list window opens for
    // settlement.
    Modo = QStringLiteral("Baixar");
    abrir(Janela::LocCHTerceiros);
}

void MDICheques::mnurenegociar_Click() { abrir(Janela::Renegociar); }
void MDICheques::mnusfundos_Click() { abrir(Janela::LancasSFundos); }
void MDICheques::mnuconscheques_Click() { abrir(Janela::ConsultaCH); }

void MDICheques::mnurrec_Click()
{
    // Both reports open the same filter form, and only the Modo set here tells it which report to
    // build.
    Modo = kRecebidos;
    abrir(Janela::FiltroRelat);
}

void MDICheques::mnursfundos_Click()
{
    Modo = kSemFundos;
    abrir(Janela::FiltroRelat);
}

void MDICheques::mnuapagar_Click() { abrir(Janela::Apagar); }
void MDICheques::mnucaminho_Click() { abrir(Janela::Caminho); }
void MDICheques::mnuabout_Click() { abrir(Janela::About); }

// The shared connection is closed before End, so it is never left open when the program ends from
// the menu.
void MDICheques::mnusair_Click()
{
    dbconectar().fechar();
    End();
}

void MDICheques::Toolbar1_ButtonClick(forms::ToolbarButton* Button)
{
    // A null button or a key not listed below does nothing. Each listed key runs the same handler
    // as its menu item, so the toolbar sets Modo exactly as the menus do.
    if (!Button) return;
    const QString key = Button->Key();
    if (key == u"clientes") mnucli_Click();
    else if (key == u"bancos") mnubancos_Click();
    else if (key == u"cheques") mnuentrada_Click();
    else if (key == u"baixar") mnubaixa_Click();
    else if (key == u"negociar") mnurenegociar_Click();
    else if (key == u"lancarsf") mnusfundos_Click();
    else if (key == u"consulta") mnuconscheques_Click();
    else if (key == u"relatcheque") mnurrec_Click();
    else if (key == u"relatsemfundo") mnursfundos_Click();
    else if (key == u"sair") mnusair_Click();
}

// The hints of every form (MostrarStatus) go to the status panel while the window is loaded.
void MDICheques::MDIForm_Load()
{
    // Each hint checks that the main window is loaded before writing to panel 2 of the status bar.
    setPainelStatus([](const QString& texto) {
        if (forms::Forms::isLoaded<MDICheques>())
            forms::Forms::get<MDICheques>().control<forms::StatusBar>(u"StatusBar1").setPanelText(2, texto);
    });
}

// The status hook is cleared first, so later hints no longer go to this window. The connection is
// closed only when the data environment exists. Cancel is never set, so unloading always goes
// ahead before the program's end is handed to FimQuandoSemJanelas.
void MDICheques::MDIForm_Unload(int16_t& Cancel)
{
    setPainelStatus({});
    if (dbconectarExists()) dbconectar().fechar();
    FimQuandoSemJanelas();
}

}  // namespace cheques

// Which form each entry of the main window opens, and how.
#include "Janelas.h"

#include "FrmAbout.h"
#include "FrmApagar.h"
#include "FrmBancos.h"
#include "FrmCliFor.h"
#include "FrmConsultaCH.h"
#include "FrmFiltroRelat.h"
#include "FrmLancarCheques.h"
#include "FrmLancasSFundos.h"
#include "FrmLocCHTerceiros.h"
#include "FrmRenegociar.h"
#include "Tramex.h"
#include "frmRel_ChequesSF.h"
#include "frmcaminho.h"

#include "forms/Forms.h"
#include "forms/Services.h"

namespace cheques {

using namespace talvex;

// Picks the form for each entry and opens it. Every form except the report filter opens with
// Show(Modal). The report filter goes through its own Abrir. The switch has a case for every
// Janela and no default, so a value added to the enum without a case here opens nothing.
void abrir(Janela janela)
{
    switch (janela) {
    case Janela::CliFor: return forms::Forms::instance<FrmCliFor>().Show(forms::vb::Modal);
    case Janela::Bancos: return forms::Forms::instance<FrmBancos>().Show(forms::vb::Modal);
    case Janela::LancarCheques: return forms::Forms::instance<FrmLancarCheques>().Show(forms::vb::Modal);
    case Janela::LocCHTerceiros: return forms::Forms::instance<FrmLocCHTerceiros>().Show(forms::vb::Modal);
    case Janela::Renegociar: return forms::Forms::instance<FrmRenegociar>().Show(forms::vb::Modal);
    case Janela::LancasSFundos: return forms::Forms::instance<FrmLancasSFundos>().Show(forms::vb::Modal);
    case Janela::ConsultaCH: return forms::Forms::instance<FrmConsultaCH>().Show(forms::vb::Modal);
    // The filter opens for whatever Modo holds at this moment, so the caller sets Modo first. It
    // also receives imprimir as its print action, which routes each print request back to imprimir
    // below. For example, mnurrec_Click sets Modo to kRecebidos and then lands here.
    case Janela::FiltroRelat: return forms::Forms::instance<FrmFiltroRelat>().Abrir(Modo, imprimir);
    case Janela::Apagar: return forms::Forms::instance<FrmApagar>().Show(forms::vb::Modal);
    case Janela::Caminho: return forms::Forms::instance<frmcaminho>().Show(forms::vb::Modal);
    case Janela::About: return forms::Forms::instance<FrmAbout>().Show(forms::vb::Modal);
    }
}

// Hands the filter's choice to the report form. Config keeps its own copy and refuses the request
// while a run is under way.
void imprimir(const FiltroRelatorio& filtro) { forms::Forms::instance<frmRel_ChequesSF>().Config(filtro); }

}  // namespace cheques

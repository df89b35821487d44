// Which form each entry of the main window opens, and how.
#include "Janelas.h"

#include "FrmAbout.h"
#include "FrmApagar.h"
#include "FrmBancos.h"
#include "FrmCliFor.h"
#include "FrmConsultaCH.h"
#include "FrmLancarCheques.h"
#include "FrmLancasSFundos.h"
#include "FrmLocCHTerceiros.h"
#include "FrmRenegociar.h"

#include "forms/Services.h"

namespace cheques {

using namespace talvex;

namespace {
void naoDisponivel(const QString& nome)
{
    forms::MsgBox(QStringLiteral("%1 ainda não está disponível nesta versão do sistema.").arg(nome),
                  forms::vb::OKOnly | forms::vb::Information, QStringLiteral("Informação"));
}
}  // namespace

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
    case Janela::FiltroRelat: return naoDisponivel(QStringLiteral("O relatório"));
    case Janela::Apagar: return forms::Forms::instance<FrmApagar>().Show(forms::vb::Modal);
    case Janela::Caminho: return naoDisponivel(QStringLiteral("A escolha do diretório de dados"));
    case Janela::About: return forms::Forms::instance<FrmAbout>().Show(forms::vb::Modal);
    }
}

}  // namespace cheques

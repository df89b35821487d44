// Which form each entry of the main window opens, and how.
#include "Janelas.h"

#include "FrmAbout.h"
#include "FrmLancarCheques.h"
#include "FrmLocCHTerceiros.h"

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
    case Janela::CliFor: return naoDisponivel(QStringLiteral("O cadastro de clientes"));
    case Janela::Bancos: return naoDisponivel(QStringLiteral("O cadastro de bancos"));
    case Janela::LancarCheques: return forms::Forms::instance<FrmLancarCheques>().Show(forms::vb::Modal);
    case Janela::LocCHTerceiros: return forms::Forms::instance<FrmLocCHTerceiros>().Show(forms::vb::Modal);
    case Janela::Renegociar: return naoDisponivel(QStringLiteral("A renegociação de cheques"));
    case Janela::LancasSFundos: return naoDisponivel(QStringLiteral("O cadastro de cheques sem fundos"));
    case Janela::ConsultaCH: return naoDisponivel(QStringLiteral("A consulta de CPF"));
    case Janela::FiltroRelat: return naoDisponivel(QStringLiteral("O relatório"));
    case Janela::Apagar: return naoDisponivel(QStringLiteral("A exclusão de cheques por período"));
    case Janela::Caminho: return naoDisponivel(QStringLiteral("A escolha do diretório de dados"));
    case Janela::About: return forms::Forms::instance<FrmAbout>().Show(forms::vb::Modal);
    }
}

}  // namespace cheques

// FrmRenegociar: the pick, the interest and the new amount, and the save of the new due date.
#include "FrmRenegociar.h"

#include "DataEnvironment.h"
#include "FrmLancarCheques.h"
#include "FrmLocCHTerceiros.h"
#include "Gravacao.h"
#include "Registros.h"
#include "Tramex.h"

#include "data/Recordset.h"
#include "forms/Services.h"
#include "forms/controls/CommonControls.h"
#include "forms/controls/Intrinsic.h"
#include "proxies/KavenumProxy.h"

#include <cmath>

namespace cheques {

using namespace talvex;
using com::Currency;
using com::Variant;
using forms::DTPicker;
using forms::TextBox;

namespace {
const Dica kDicas[] = {
    {u"txttaxa_juros", "Digite a taxa de juros ao mês"},
    {u"txtnovo_vencto", "Digite a nova data a ser descontado o cheque."},
};
const char16_t* const kSoEnter[] = {u"txtnovo_vencto", u"txttaxa_juros"};
}  // namespace

FrmRenegociar::FrmRenegociar() : FormCheques(QStringLiteral(":/forms/FrmRenegociar.json"))
{
    on("Form", "Load", &FrmRenegociar::Form_Load);
    on("Form", "Unload", &FrmRenegociar::Form_Unload);
    on("cmdLocalizar", "Click", &FrmRenegociar::cmdLocalizar_Click);
    on("CmdIncluir", "Click", &FrmRenegociar::CmdIncluir_Click);
    on("cmdsair", "Click", &FrmRenegociar::cmdsair_Click);
    on("txtnovo_vencto", "LostFocus", &FrmRenegociar::txtnovo_vencto_LostFocus);
    ligarEnterComoTab(kSoEnter);
    ligarDicas(kDicas);
}

void FrmRenegociar::Form_Load() { fechando_ = false; }

void FrmRenegociar::Form_Unload(int16_t&)
{
    fechando_ = true;
    MostrarStatus(QString());
}

Currency FrmRenegociar::Juros(Currency valor, Currency taxa, double dias)
{
    // In ten-thousandths and in extended precision, so that no amount drifts by a cent.
    const long double juros = static_cast<long double>(valor.raw()) * static_cast<long double>(taxa.raw())
                              * static_cast<long double>(dias) / (static_cast<long double>(Currency::Scale) * 100.0L);
    if (!std::isfinite(juros) || std::fabs(juros) >= 9.2e18L) com::raise(com::err::Overflow);
    return Currency::fromRaw(static_cast<int64_t>(std::nearbyint(juros)));
}

// ---------------------------------------------------------------- the pick

void FrmRenegociar::cmdLocalizar_Click()
{
    LimparCampos(*this);
    Selecionou = false;
    Modo = QStringLiteral("localizarCH");
    // The list also hands its pick to the cheque entry, loading that form hidden: it must not
    // stay behind holding this cheque, or the next cheque typed there would overwrite it.
    const bool entradaCarregada = forms::Forms::isLoaded<FrmLancarCheques>();
    forms::Forms::instance<FrmLocCHTerceiros>().Show(forms::vb::Modal);
    if (!entradaCarregada) forms::Forms::unload<FrmLancarCheques>();
    if (!isLoaded() || !Selecionou) return;

    auto& env = dbconectar();
    auto& rs = *env.rsCheques;
    rs.Requery();
    rs.setFilter(Variant(int32_t(0)));
    rs.Requery();
    if (rs.RecordCount() < 1) return;
    rs.MoveFirst();
    rs.Find(QStringLiteral("lancamento=") + QString::number(LancamentoSelecionado));
    if (rs.Eof()) return;

    auto& rsCliente = *env.rsCliente;
    QString nome;
    const Variant cliente = rs.value(u"cliente");
    if (rsCliente.RecordCount() > 0 && !cliente.isNull()) {
        rsCliente.MoveFirst();
        rsCliente.Find(QStringLiteral("Codigo=") + QString::number(cliente.toLong()));
        if (!rsCliente.Eof()) nome = TextoDe(rsCliente.value(u"nome"));
    }
    control<TextBox>(u"txtNome").setText(nome);
    mostrarData(u"txtbom_para", rs.value(u"bompara"));
    setQuantia(u"txtvalor", QuantiaDe(rs.value(u"valor")));
    mostrarData(u"txtdata", rs.value(u"data"));
    control<TextBox>(u"txtnumero").setText(TextoDe(rs.value(u"numero")));
    control<TextBox>(u"txtlancamento").setText(TextoDe(rs.value(u"lancamento")));

    control(u"txttaxa_juros").setEnabled(true);
    control(u"txtnovo_vencto").setEnabled(true);
    control(u"txttaxa_juros").SetFocus();
}

// ---------------------------------------------------------------- interest

void FrmRenegociar::txtnovo_vencto_LostFocus()
{
    if (fechando_) return;
    const double dias =
        control<DTPicker>(u"txtnovo_vencto").Value().serial() - control<DTPicker>(u"txtbom_para").Value().serial();
    const Currency valor = quantia(u"txtvalor");
    const Currency juros = Juros(valor, quantia(u"txttaxa_juros"), dias);
    setQuantia(u"txtvl_juros", juros);
    setQuantia(u"txtnovo_valor", valor + quantia(u"txtvl_juros"));
    control(u"CmdIncluir").SetFocus();
}

// ---------------------------------------------------------------- save and leave

void FrmRenegociar::CmdIncluir_Click()
{
    const QString lancamento = control<TextBox>(u"txtlancamento").Text();
    if (lancamento.isEmpty()) return;
    const int32_t n = NumeroLancamento(lancamento);
    auto& rs = *dbconectar().rsCheques;
    if (rs.RecordCount() > 0) {
        rs.MoveFirst();
        rs.Find(QStringLiteral("lancamento=") + QString::number(n));
    }
    if (rs.RecordCount() < 1 || rs.Eof()) {
        // Settled or deleted since it was picked: nothing to move; the clerk sees what was typed.
        forms::MsgBox(QStringLiteral("O cheque não foi encontrado: talvez outro usuário o tenha baixado ou excluído."),
                      forms::vb::Exclamation | forms::vb::OKOnly, QStringLiteral("Advertência"));
        return;
    }
    const com::Date novoVencimento = control<DTPicker>(u"txtnovo_vencto").Value();
    const bool gravou = GravarEmTransacao(rs, QStringLiteral("O novo vencimento não foi gravado"), [&] {
        rs.setValue(u"bompara", novoVencimento);
        rs.Update();
        rs.Requery();
    });
    if (!gravou) return;
    LimparCampos(*this);
    control(u"txttaxa_juros").SetFocus();
}

void FrmRenegociar::cmdsair_Click() { Unload(); }

}  // namespace cheques

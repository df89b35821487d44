// FrmRenegociar: the pick, the interest and the new amount, and the save of the new due date.
#include "FrmRenegociar.h"

#include "DataEnvironment.h"
#include "FrmLancarCheques.h"
#include "FrmLocCHTerceiros.h"
#include "Gravacao.h"
#include "Registros.h"
#include "Tramex.h"

#include "data/Recordset.h"
#include "forms/Forms.h"
#include "forms/Services.h"
#include "forms/controls/CommonControls.h"
#include "forms/controls/Intrinsic.h"
#include "proxies/KavenumProxy.h"

#include <limits>

namespace cheques {

using namespace talvex;
using com::Currency;
using com::Variant;
using forms::DTPicker;
using forms::TextBox;

namespace {
const Dica kDicasRenegociar[] = {
    {u"txttaxa_juros", "Digite a taxa de juros ao mês"},
    {u"txtnovo_vencto", "Digite a nova data a ser descontado o cheque."},
};
const char16_t* const kSoEnterRenegociar[] = {u"txtnovo_vencto", u"txttaxa_juros"};
}  // namespace

FrmRenegociar::FrmRenegociar() : FormCheques(QStringLiteral(":/forms/FrmRenegociar.json"))
{
    on("Form", "Load", &FrmRenegociar::Form_Load);
    on("Form", "Unload", &FrmRenegociar::Form_Unload);
    on("cmdLocalizar", "Click", &FrmRenegociar::cmdLocalizar_Click);
    on("CmdIncluir", "Click", &FrmRenegociar::CmdIncluir_Click);
    on("cmdsair", "Click", &FrmRenegociar::cmdsair_Click);
    on("txtnovo_vencto", "LostFocus", &FrmRenegociar::txtnovo_vencto_LostFocus);
    ligarEnterComoTab(kSoEnterRenegociar);
    ligarDicas(kDicasRenegociar);
}

void FrmRenegociar::Form_Load() { fechando_ = false; }

void FrmRenegociar::Form_Unload(int16_t&)
{
    fechando_ = true;
    MostrarStatus(QString());
}

Currency FrmRenegociar::Juros(Currency valor, Currency taxa, int64_t dias)
{
    // The rate is a month's: simple interest pro rata per day of a commercial 30-day month,
    // valor × taxa × dias / 30 / 100. Worked in whole ten-thousandths (the amount's and the
    // rate's) so that no amount drifts by a cent, then rounded to the money's ten-thousandths,
    // ties to even.
    using Wide = __int128;
    constexpr Wide divisor = Wide(Currency::Scale) * kDiasNoMes * 100;
    const Wide produto = Wide(valor.raw()) * Wide(taxa.raw());
    if (dias != 0 && (produto > std::numeric_limits<Wide>::max() / (dias < 0 ? -dias : dias)))
        com::raise(com::err::Overflow);
    const Wide numerador = produto * dias;
    Wide quociente = numerador / divisor;
    const Wide resto = numerador % divisor;
    const Wide dobro = (resto < 0 ? -resto : resto) * 2;
    if (dobro > divisor || (dobro == divisor && quociente % 2 != 0)) quociente += numerador < 0 ? -1 : 1;
    if (quociente > std::numeric_limits<int64_t>::max() || quociente < std::numeric_limits<int64_t>::min())
        com::raise(com::err::Overflow);
    return Currency::fromRaw(static_cast<int64_t>(quociente));
}

// ---------------------------------------------------------------- the pick

void FrmRenegociar::cmdLocalizar_Click()
{
    LimparCampos(*this);
    Selecionou = false;
    Modo = QStringLiteral("localizarCH");
    // The pick also goes to the cheque entry (Escolhido), loading that form hidden: it must not
    // stay behind holding this cheque, or the next cheque typed there would overwrite it.
    const bool entradaCarregada = forms::Forms::isLoaded<FrmLancarCheques>();
    auto& lista = forms::Forms::instance<FrmLocCHTerceiros>();
    lista.EscolhaPara(this);
    lista.Show(forms::vb::Modal);
    if (!entradaCarregada) forms::Forms::unload<FrmLancarCheques>();
    if (!isLoaded() || !Selecionou) return;

    auto& env = dbconectar();
    auto& rs = *env.rsCheques;
    rs.Requery();
    rs.setFilter(Variant(int32_t(0)));
    rs.Requery();
    bool achou = false;
    if (rs.RecordCount() > 0) {
        rs.MoveFirst();
        rs.Find(QStringLiteral("lancamento=") + QString::number(LancamentoSelecionado));
        achou = !rs.Eof();
    }
    if (!achou) {
        // Settled or deleted by another program since the list showed it: the form stays empty.
        ChequeNaoEncontrado();
        return;
    }

    auto& rsCliente = *env.rsCliente;
    QString nome;
    const Variant cliente = rs.value(u"cliente");
    if (rsCliente.RecordCount() > 0 && !cliente.isNull()) {
        rsCliente.MoveFirst();
        rsCliente.Find(QStringLiteral("Codigo=") + QString::number(cliente.toLong()));
        if (!rsCliente.Eof()) nome = TextoDe(rsCliente.value(u"nome"));
    }
    control<TextBox>(u"txtNome").setText(nome);
    // A date the row lacks shows empty: the interest then asks the clerk for the due date.
    mostrarData(u"txtbom_para", rs.value(u"bompara"));
    setQuantia(u"txtvalor", QuantiaDe(rs.value(u"valor")));
    mostrarData(u"txtdata", rs.value(u"data"));
    control<TextBox>(u"txtnumero").setText(TextoDe(rs.value(u"numero")));
    control<TextBox>(u"txtlancamento").setText(TextoDe(rs.value(u"lancamento")));

    control(u"txttaxa_juros").setEnabled(true);
    control(u"txtnovo_vencto").setEnabled(true);
    control(u"txttaxa_juros").SetFocus();
}

void FrmRenegociar::Escolhido(int32_t lancamento) { forms::Forms::get<FrmLancarCheques>().Mostrar(lancamento); }

// ---------------------------------------------------------------- interest

void FrmRenegociar::txtnovo_vencto_LostFocus()
{
    if (fechando_) return;
    auto& vencimento = control<DTPicker>(u"txtbom_para");
    auto& novoVencimento = control<DTPicker>(u"txtnovo_vencto");
    if (vencimento.isEmpty() || novoVencimento.isEmpty()) {
        // A cheque kept without a due date: the days of interest are counted from the date the
        // clerk gives, never from an invented one.
        setQuantia(u"txtvl_juros", Currency());
        setQuantia(u"txtnovo_valor", Currency());
        const char16_t* falta = vencimento.isEmpty() ? u"txtbom_para" : u"txtnovo_vencto";
        Avisar(QString::fromUtf16(vencimento.isEmpty()
                                      ? u"Informe a data de vencimento do cheque para calcular os juros."
                                      : u"Informe a nova data de vencimento do cheque."),
               falta);
        return;
    }
    const int64_t dias = vencimento.date().daysTo(novoVencimento.date());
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
        ChequeNaoEncontrado();
        return;
    }
    const Variant novoVencimento = dataGravada(u"txtnovo_vencto");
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

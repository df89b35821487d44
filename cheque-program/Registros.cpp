// Registros: navigation, the row of a key, a column's text, the row of an entry number, the
// question before a delete and a register listed in a combo or list box.
#include "Registros.h"

#include "Tramex.h"

#include "com/RuntimeError.h"
#include "com/Variant.h"
#include "data/DataErrors.h"
#include "data/Recordset.h"
#include "forms/Services.h"
#include "forms/controls/ComboBox.h"
#include "forms/controls/ListBox.h"
#include "runtime/Format.h"

#include <QElapsedTimer>

namespace cheques {

using namespace talvex;

bool Navegar(data::Recordset& rs, int16_t botao)
{
    if (rs.RecordCount() < 1) return false;
    switch (botao) {
    case 0: rs.MoveFirst(); break;
    case 1:
        if (!rs.Bof()) rs.MovePrevious();
        if (rs.Bof()) rs.MoveFirst();
        break;
    case 2:
        if (!rs.Eof()) rs.MoveNext();
        if (rs.Eof()) rs.MoveLast();
        break;
    case 3: rs.MoveLast(); break;
    default: break;
    }
    return true;
}

void SelecionarRegistro(data::Recordset& rs, forms::ComboBox& combo, int32_t codigo)
{
    if (rs.RecordCount() > 0) {
        rs.MoveFirst();
        rs.Find(QStringLiteral("CODIGO=") + QString::number(codigo));
    }
    SelecionarPorCodigo(combo, codigo);
}

int32_t NumeroLancamento(const QString& texto)
{
    bool ok = false;
    const int32_t numero = texto.trimmed().toInt(&ok);
    if (!ok) com::raise(com::err::TypeMismatch);
    return numero;
}

bool IrParaLancamento(data::Recordset& rs, int32_t lancamento)
{
    if (rs.RecordCount() < 1) return false;
    rs.MoveFirst();
    rs.Find(QStringLiteral("lancamento=") + QString::number(lancamento));
    return !rs.Eof();
}

void AcharLancamento(data::Recordset& rs, int32_t lancamento)
{
    if (!IrParaLancamento(rs, lancamento))
        com::raise(data::err::RowChanged, QStringLiteral("The entry %1 is no longer in the database").arg(lancamento));
}

void ChequeNaoEncontrado()
{
    forms::MsgBox(QStringLiteral("O cheque não foi encontrado: talvez outro usuário o tenha baixado ou excluído."),
                  forms::vb::Exclamation | forms::vb::OKOnly, QStringLiteral("Advertência"));
}

bool ConfirmarExclusao(data::Recordset& rs)
{
    if (rs.RecordCount() < 1) {
        forms::MsgBox(QStringLiteral("Não existe registros para excluir !"), forms::vb::Exclamation | forms::vb::OKOnly,
                      QStringLiteral("Mensagem"));
        return false;
    }
    return forms::MsgBox(QStringLiteral("Deseja realmente excluir este registro ?"),
                         forms::vb::YesNo | forms::vb::Critical, QStringLiteral("Exclusão"))
           == forms::vb::Yes;
}

QString TextoDe(const com::Variant& valor) { return valor.isNull() || valor.isEmpty() ? QString() : valor.toString(); }

int32_t ChaveDe(const com::Variant& valor) { return valor.isNull() || valor.isEmpty() ? 0 : valor.toLong(); }

com::Currency QuantiaDe(const com::Variant& valor)
{
    return valor.isNull() || valor.isEmpty() ? com::Currency() : valor.toCurrency();
}

QString TextoDaQuantia(const com::Variant& valor, const QString& formato)
{
    return valor.isNull() || valor.isEmpty() ? QString() : runtime::Format(valor.toCurrency(), formato);
}

namespace {
// Pending events during a long fill: processed as the fill goes on, but at most once every few
// milliseconds, so the window stays responsive without an event-loop pass per row.
// The clock is read once every few rows only: reading it costs more than adding a row.
class EventosPendentes {
public:
    EventosPendentes() { relogio_.start(); }
    void processar()
    {
        if (++linhas_ % kLinhasPorLeitura != 0 || relogio_.elapsed() < kIntervaloMs) return;
        forms::DoEvents();
        relogio_.restart();
    }

private:
    static constexpr int kLinhasPorLeitura = 32;
    static constexpr qint64 kIntervaloMs = 5;
    QElapsedTimer relogio_;
    int linhas_ = 0;
};
}  // namespace

void PreencherCombo(forms::Control& lista, data::Recordset& rs, const QString& campoTexto, const QString& campoChave)
{
    auto* combo = dynamic_cast<forms::ComboBox*>(&lista);
    auto* list = dynamic_cast<forms::ListBox*>(&lista);
    if (!combo && !list) com::raise(com::err::TypeMismatch);
    if (combo) combo->Clear();
    else list->Clear();
    rs.setSort(campoTexto);
    if (rs.RecordCount() > 0) {
        rs.MoveFirst();
        // The columns are looked up once, not by name on every row; reading a missing one by
        // name raises the recordset's own error.
        const auto coluna = [&rs](const QString& nome) {
            const int i = rs.fieldIndex(nome);
            if (i < 0) rs.value(nome);
            return i;
        };
        const int colunaTexto = coluna(campoTexto);
        const int colunaChave = coluna(campoChave);
        EventosPendentes eventos;
        while (!rs.Eof()) {
            // A row another program left without a name shows an empty item, its key still behind it.
            const QString texto = TextoDe(rs.value(colunaTexto));
            const int32_t chave = ChaveDe(rs.value(colunaChave));
            if (combo) {
                combo->AddItem(texto);
                combo->setItemData(combo->NewIndex(), chave);
            } else {
                list->AddItem(texto);
                list->setItemData(list->NewIndex(), chave);
            }
            rs.MoveNext();
            eventos.processar();
        }
    }
    if (combo) combo->setListIndex(-1);
    else list->setListIndex(-1);
}

}  // namespace cheques

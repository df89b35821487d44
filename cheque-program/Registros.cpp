// Registros: navigation, the row of a key, a column's text, the row of an entry number and the
// question before a delete.
#include "Registros.h"

#include "Tramex.h"

#include "com/RuntimeError.h"
#include "com/Variant.h"
#include "data/DataErrors.h"
#include "data/Recordset.h"
#include "forms/Services.h"
#include "runtime/Format.h"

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

void AcharLancamento(data::Recordset& rs, int32_t lancamento)
{
    rs.MoveFirst();
    rs.Find(QStringLiteral("lancamento=") + QString::number(lancamento));
    if (rs.Eof())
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

}  // namespace cheques

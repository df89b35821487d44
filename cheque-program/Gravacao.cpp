// The guarded save of the program's forms.
#include "Gravacao.h"

#include "DataEnvironment.h"
#include "FalhaGravacao.h"
#include "LinhaMostrada.h"
#include "Registros.h"

#include "com/RuntimeError.h"
#include "data/Connection.h"
#include "data/DataErrors.h"
#include "data/Recordset.h"

namespace cheques {

using namespace talvex;

namespace {

bool gravar(data::Recordset& rs, const QString& aviso, const std::function<void()>& escrever, QString conselho,
            const std::function<QString()>& reapresentar)
{
    auto& conexao = dbconectar().Automacao;
    // The clerk waits for another program once per save, not once per statement below.
    const data::Connection::OneWait umaEspera;
    try {
        // Another program holding the database makes this wait a moment, then fail below.
        conexao.BeginTrans();
        escrever();
        conexao.CommitTrans();
        return true;
    } catch (const com::RuntimeError& e) {
        if (rs.State() == data::adStateOpen && rs.EditMode() != data::adEditNone) rs.CancelUpdate();
        while (conexao.transactionLevel() > 0) conexao.RollbackTrans();
        // The rows held may be stale (that is often why the save failed): read them again.
        try {
            if (rs.State() == data::adStateOpen) rs.Requery();
        } catch (const com::RuntimeError&) {
            // The rows stay as they were read; the next save or move reads them again.
        }
        if (reapresentar && (e.number() == data::err::RowChanged || e.number() == data::err::NoCurrentRecord)) {
            try {
                conselho = reapresentar();
            } catch (const com::RuntimeError&) {
                // The form keeps what it shows; the general advice stands.
            }
        }
        AvisarFalhaGravacao(aviso, e, conselho);
        return false;
    }
}

}  // namespace

bool GravarEmTransacao(data::Recordset& rs, const QString& aviso, const std::function<void()>& escrever,
                       const QString& conselho)
{
    return gravar(rs, aviso, escrever, conselho, {});
}

bool GravarLinhaEmTransacao(data::Recordset& rs, const QString& aviso, const std::function<void()>& escrever,
                            const std::function<QString()>& reapresentar)
{
    return gravar(
        rs, aviso, escrever,
        QStringLiteral("Talvez outro usuário o tenha alterado ou excluído. Confira os dados e salve de novo."),
        reapresentar);
}

bool GravarLancamento(data::Recordset& rs, const QString& aviso, LinhaMostrada& linha, const QString& lancamento,
                      const std::function<void()>& depois, const std::function<void()>& reapresentado)
{
    return GravarLinhaEmTransacao(
        rs, aviso,
        [&] {
            if (lancamento.isEmpty()) {
                rs.AddNew();
                linha.esquecer();
            } else {
                AcharLancamento(rs, NumeroLancamento(lancamento));
            }
            linha.escrever(rs);
            rs.Update();
            if (depois) depois();
        },
        [&] {
            if (!IrParaLancamento(rs, NumeroLancamento(lancamento))) return ConselhoLinhaExcluida();
            const QStringList sobrepostos = linha.atualizar(rs);
            if (reapresentado) reapresentado();
            return ConselhoLinhaAlterada(sobrepostos);
        });
}

}  // namespace cheques

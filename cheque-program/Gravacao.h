// A guarded save: the writes of one save run in one transaction on Automacao. When anything in
// it fails (the row is gone or was changed by another program since it was read, the database
// refuses the change) the pending edit is cancelled, the transaction rolled back, the recordset
// read again and the clerk told why, so nothing half-written stays and the form keeps what the
// clerk typed.
#pragma once

#include <QString>
#include <functional>

namespace talvex::data {
class Recordset;
}

namespace cheques {

class LinhaMostrada;

// Runs `escrever` between BeginTrans and CommitTrans on Automacao. Returns false after a failure,
// which has been rolled back and shown as `aviso` (say, "O cheque não foi gravado") with its cause
// in the clerk's words (FalhaGravacao.h); `conselho` is the advice when a row really was changed
// or deleted by someone else.
bool GravarEmTransacao(talvex::data::Recordset& rs, const QString& aviso, const std::function<void()>& escrever,
                       const QString& conselho = QStringLiteral(
                           "Talvez outro usuário o tenha alterado ou excluído. Confira os dados e salve de novo."));

// The same for a save of the row a form shows (LinhaMostrada.h): when the save is refused because
// another program changed or deleted that row, `reapresentar` runs after the rollback, with rs
// read again, shows the row as it now stands and gives the advice told after `aviso`.
bool GravarLinhaEmTransacao(talvex::data::Recordset& rs, const QString& aviso, const std::function<void()>& escrever,
                            const std::function<QString()>& reapresentar);

// The save of the cheque or bounced cheque a form shows, `lancamento` its entry number ("" for
// a new one): a new row added to rs, or the shown one found again, written through `linha`,
// updated, then `depois` (a requery, say). When another program changed that row meanwhile,
// the form shows it as it now stands (`linha`, then `reapresentado` with rs on the row) and
// the clerk is told so; when it deleted it, the clerk is told that.
bool GravarLancamento(talvex::data::Recordset& rs, const QString& aviso, LinhaMostrada& linha,
                      const QString& lancamento, const std::function<void()>& depois = {},
                      const std::function<void()>& reapresentado = {});

}  // namespace cheques

// The guarded save of the program's forms.
#include "Gravacao.h"

#include "DataEnvironment.h"
#include "FalhaGravacao.h"

#include "com/RuntimeError.h"
#include "data/Connection.h"
#include "data/Recordset.h"

namespace cheques {

using namespace talvex;

bool GravarEmTransacao(data::Recordset& rs, const QString& aviso, const std::function<void()>& escrever,
                       const QString& conselho)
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
        AvisarFalhaGravacao(aviso, e, conselho);
        return false;
    }
}

}  // namespace cheques

// The guarded save of the program's forms.
#include "Gravacao.h"

#include "DataEnvironment.h"

#include "com/RuntimeError.h"
#include "data/Recordset.h"
#include "forms/Services.h"

namespace cheques {

using namespace talvex;

bool GravarEmTransacao(data::Recordset& rs, const QString& aviso, const std::function<void()>& escrever,
                       const QString& conselho)
{
    auto& conexao = dbconectar().Automacao;
    conexao.BeginTrans();
    try {
        escrever();
        conexao.CommitTrans();
        return true;
    } catch (const com::RuntimeError& e) {
        if (rs.State() == data::adStateOpen && rs.EditMode() != data::adEditNone) rs.CancelUpdate();
        if (conexao.transactionLevel() > 0) conexao.RollbackTrans();
        // The rows held may be stale (that is often why the save failed): read them again.
        try {
            if (rs.State() == data::adStateOpen) rs.Requery();
        } catch (const com::RuntimeError&) {}
        forms::MsgBox(aviso + QStringLiteral(": ") + e.description() + QStringLiteral("\r\n") + conselho,
                      forms::vb::Exclamation | forms::vb::OKOnly, QStringLiteral("Advertência"));
        return false;
    }
}

}  // namespace cheques

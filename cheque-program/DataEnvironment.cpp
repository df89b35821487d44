// The data environment: connection string, the four shared recordsets and their closing.
#include "DataEnvironment.h"

#include "ChequeTables.h"
#include "Tramex.h"
#include "ValoresEstranhos.h"

#include "forms/FailureGuard.h"
#include "forms/Services.h"

namespace cheques {

using talvex::data::adOpenDynamic;
using talvex::data::adLockOptimistic;
using talvex::data::adStateOpen;

namespace {
std::function<void(const QString&, bool)>& observer()
{
    static std::function<void(const QString&, bool)> fn;
    return fn;
}
void note(const char* what, bool opened)
{
    if (observer()) observer()(QString::fromLatin1(what), opened);
}
std::unique_ptr<DataEnvironment>& instance()
{
    static std::unique_ptr<DataEnvironment> env;
    return env;
}
}  // namespace

void DataEnvironment::setObserver(std::function<void(const QString&, bool)> fn) { observer() = std::move(fn); }

DataEnvironment::DataEnvironment()
    : rsBancos(std::make_shared<talvex::data::Recordset>())
    , rsCliente(std::make_shared<talvex::data::Recordset>())
    , rsCheques(std::make_shared<talvex::data::Recordset>())
    , rsSemFundos(std::make_shared<talvex::data::Recordset>())
{
    connectionString_ = schema::connectionStringFor(CaminhoDados);
}

DataEnvironment::~DataEnvironment() = default;

void DataEnvironment::abrir()
{
    // The connection opens with the first recordset that needs it.
    if (Automacao.State() != adStateOpen) {
        // The program's tables and columns must be there: a file that lacks one is told now,
        // not at the clerk's first save.
        Automacao.Open(connectionString_, schema::tables());
        // A file or folder the program may not write is told now too.
        try {
            Automacao.requireWritable();
        } catch (...) {
            Automacao.Close();
            throw;
        }
        note("Automacao", true);
    }
    rsBancos->Open(QStringLiteral("bancos"), Automacao, adOpenDynamic, adLockOptimistic, -1);
    note("rsBancos", true);
    rsCliente->Open(QStringLiteral("select * from cliente_fornecedor where tipo=true"), Automacao, adOpenDynamic,
                    adLockOptimistic, -1);
    note("rsCliente", true);
    rsCheques->Open(QStringLiteral("Cheques"), Automacao, adOpenDynamic, adLockOptimistic, -1);
    note("rsCheques", true);
    rsSemFundos->Open(QStringLiteral("semfundos"), Automacao, adOpenDynamic, adLockOptimistic, -1);
    note("rsSemFundos", true);
}

void DataEnvironment::fechar()
{
    const auto close = [](talvex::data::Recordset& rs, const char* name) {
        if (rs.State() != adStateOpen) return;
        rs.Close();
        note(name, false);
    };
    close(*rsCheques, "rsCheques");
    close(*rsCliente, "rsCliente");
    close(*rsBancos, "rsBancos");
    close(*rsSemFundos, "rsSemFundos");
    if (Automacao.State() == adStateOpen) {
        Automacao.Close();
        note("Automacao", false);
    }
}

DataEnvironment& dbconectar()
{
    auto& env = instance();
    if (!env) {
        env = std::make_unique<DataEnvironment>();
        // While another program holds the database a statement waits a moment: the wait
        // cursor shows meanwhile.
        talvex::data::Connection::setBusyObserver([anterior = 0](bool esperando) mutable {
            if (esperando) {
                anterior = talvex::forms::Screen::MousePointer();
                talvex::forms::Screen::setMousePointer(talvex::forms::vb::Hourglass);
            } else {
                talvex::forms::Screen::setMousePointer(anterior);
            }
        });
        // Values another program stored that cannot be shown are told to the clerk once.
        talvex::data::Connection::setForeignValueObserver(AnotarValorEstranho);
        // A handler that fails inside a transaction of Automacao leaves nothing half-written.
        talvex::forms::FailureGuard::setRollbackHook([] {
            if (!dbconectarExists()) return;
            auto& con = instance()->Automacao;
            if (con.State() != adStateOpen) return;
            while (con.transactionLevel() > 0) con.RollbackTrans();
        });
    }
    return *env;
}

bool dbconectarExists() { return instance() != nullptr; }

void releaseDbconectar()
{
    auto& env = instance();
    if (!env) return;
    env->fechar();
    env.reset();
}

}  // namespace cheques

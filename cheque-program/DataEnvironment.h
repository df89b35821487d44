// dbconectar: the program's data environment, the connection Automacao and the four recordsets
// every form shares for the whole run. It is created only once the database folder is known,
// because its connection string is built from CaminhoDados.
#pragma once

#include "data/Connection.h"
#include "data/Recordset.h"

#include <QString>
#include <functional>
#include <memory>

namespace cheques {

class DataEnvironment {
public:
    DataEnvironment();  // builds the connection string from CaminhoDados
    ~DataEnvironment();

    talvex::data::Connection Automacao;
    std::shared_ptr<talvex::data::Recordset> rsBancos;
    std::shared_ptr<talvex::data::Recordset> rsCliente;
    std::shared_ptr<talvex::data::Recordset> rsCheques;
    std::shared_ptr<talvex::data::Recordset> rsSemFundos;

    const QString& connectionString() const { return connectionString_; }

    // Opens the connection and the four recordsets in their order.
    void abrir();
    // Closes rsCheques, rsCliente, rsBancos, rsSemFundos and Automacao, each only while open.
    void fechar();

    // Called with each object's name as it is opened or closed ("rsBancos", "Automacao" ...).
    static void setObserver(std::function<void(const QString& what, bool opened)> observer);

private:
    QString connectionString_;
};

// The single data environment; created on first use.
DataEnvironment& dbconectar();
bool dbconectarExists();
// Drops it (the end of a run, and between tests).
void releaseDbconectar();

}  // namespace cheques

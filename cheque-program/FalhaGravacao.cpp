// The clerk's words for each way a save can fail, one table by error number.
#include "FalhaGravacao.h"

#include "data/DataErrors.h"
#include "forms/Services.h"

namespace cheques {

using namespace talvex;

namespace {

struct Causa {
    int32_t numero;
    const char* texto;
};

// What went wrong and what the clerk can do about it. Nothing was written in any of these.
const Causa kCausas[] = {
    {data::err::DatabaseInUse,
     "o banco de dados está sendo usado por outro programa. Nada foi gravado; aguarde um instante e tente de novo."},
    {data::err::DiskFull,
     "não há espaço livre no disco onde fica o banco de dados. Nada foi gravado; libere espaço no disco e tente de "
     "novo."},
    {data::err::DatabaseReadOnly,
     "não há permissão para gravar no banco de dados (o arquivo ou a sua pasta só podem ser lidos). Nada foi "
     "gravado; peça ao responsável pelo computador a permissão de gravar."},
    {data::err::DatabaseDamaged,
     "o banco de dados está danificado ou foi trocado por outro arquivo. Nada foi gravado; feche o programa e "
     "procure o responsável pelo computador."},
    {data::err::DatabaseMoved,
     "o arquivo do banco de dados foi apagado, movido ou trocado por outro enquanto o programa estava aberto. Nada "
     "foi gravado; feche o programa, confira a pasta de dados e abra-o de novo."},
    {data::err::DiskOrNetworkError,
     "houve uma falha ao ler ou gravar o disco (ou a rede) onde fica o banco de dados. Nada foi gravado; confira a "
     "conexão e tente de novo."},
};

}  // namespace

QString MensagemFalhaGravacao(const QString& aviso, const com::RuntimeError& falha, const QString& seAlterado)
{
    // A row changed or deleted meanwhile (a save that finds no current row finds its row gone:
    // the input was checked before): the advice stands as a sentence of its own.
    if (falha.number() == data::err::RowChanged || falha.number() == data::err::NoCurrentRecord)
        return aviso + QStringLiteral(".\r\n") + seAlterado;
    for (const Causa& c : kCausas)
        if (c.numero == falha.number()) return aviso + QStringLiteral(": ") + QString::fromUtf8(c.texto);
    return aviso
           + QStringLiteral(": o banco de dados recusou a operação (erro %1: %2).")
                 .arg(falha.number())
                 .arg(falha.description());
}

void AvisarFalhaGravacao(const QString& aviso, const com::RuntimeError& falha, const QString& seAlterado)
{
    forms::MsgBox(MensagemFalhaGravacao(aviso, falha, seAlterado), forms::vb::Exclamation | forms::vb::OKOnly,
                  QStringLiteral("Advertência"));
}

}  // namespace cheques

// Why a save failed, told in the clerk's words: the database in use by another program, a full
// disk, no permission to write, a damaged or replaced database, a disk or network failure, or a
// row another user changed or deleted meanwhile. The guarded save (Gravacao.h) of every form
// tells its failures through it, after the rollback, and the form keeps what the clerk typed.
#pragma once

#include "com/RuntimeError.h"

#include <QString>

namespace cheques {

// The message for a failed save: `aviso` says what was not done ("O cheque não foi gravado"),
// then the cause; `seAlterado` is the advice when a row really was changed or deleted by
// someone else, and only then.
QString
MensagemFalhaGravacao(const QString& aviso, const talvex::com::RuntimeError& falha,
                      const QString& seAlterado = QStringLiteral(
                          "Talvez outro usuário o tenha alterado ou excluído. Confira os dados e salve de novo."));

// Shows that message (title "Advertência", exclamation).
void AvisarFalhaGravacao(const QString& aviso, const talvex::com::RuntimeError& falha,
                         const QString& seAlterado = QStringLiteral(
                             "Talvez outro usuário o tenha alterado ou excluído. Confira os dados e salve de novo."));

}  // namespace cheques

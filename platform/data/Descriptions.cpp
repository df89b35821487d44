// The data layer's descriptions in both languages, and the database engine's reasons told in
// Portuguese.
#include "Descriptions.h"

#include "com/ErrorTexts.h"
#include "com/Locale.h"

#include <sqlite3.h>

#include <array>

namespace talvex::data {

namespace {

// One row per Description. In every row shown, both languages carry the same %1..%n placeholders,
// so a caller can fill them with arg without knowing which text was picked.
struct DescriptionText {
    Description what;
    const char16_t* english;
    const char16_t* portuguese;
};

// In the enumeration's order (checked below).
constexpr DescriptionText kDescriptionTexts[] = {
    {Description::ProviderNotFound, u"Provider cannot be found for the connection string: %1",
     u"O provedor da cadeia de conexão não foi encontrado: %1"},
    {Description::ConnectionAlreadyOpen, u"The connection is already open", u"A conexão já está aberta"},
    {Description::DatabaseFileNotFound, u"Could not find the database file '%1'",
     u"O arquivo do banco de dados \"%1\" não foi encontrado"},
    {Description::CannotOpen, u"Cannot open the database '%1': %2",
     u"Não foi possível abrir o banco de dados \"%1\": %2"},
    {Description::OutOfMemory, u"out of memory", u"memória insuficiente"},
    {Description::TableUnreadable, u"Cannot read the table '%1' of the database '%2': %3",
     u"Não foi possível ler a tabela \"%1\" do banco de dados \"%2\": %3"},
    {Description::NoColumn, u"The table '%1' of the database '%2' has no column '%3'",
     u"A tabela \"%1\" do banco de dados \"%2\" não tem a coluna \"%3\""},
    {Description::DeclarationUnreadable, u"The declaration of the column '%1' of table '%2' could not be read",
     u"A declaração da coluna \"%1\" da tabela \"%2\" não pôde ser lida"},
    {Description::MoneyColumnsNotConverted, u"The money columns of table '%1' could not be converted",
     u"As colunas de valores da tabela \"%1\" não puderam ser convertidas"},
    {Description::MoneyConversionFailed,
     u"Cannot open the database '%1': the declarations of its money columns could not be checked or converted to "
     u"amounts, and the file was left as it was: %2",
     u"Não foi possível abrir o banco de dados \"%1\": as colunas de valores não puderam ser conferidas ou "
     u"convertidas, e o arquivo ficou como estava: %2"},
    {Description::ConnectionClosed, u"The connection to the database is closed",
     u"A conexão com o banco de dados está fechada"},
    {Description::DatabaseNotWritable, u"The database file '%1' may not be written",
     u"O arquivo do banco de dados \"%1\" não pode ser gravado"},
    {Description::DatabaseMovedWhileOpen, u"The database file '%1' was deleted, moved or replaced while it was open",
     u"O arquivo do banco de dados \"%1\" foi apagado, movido ou trocado enquanto estava aberto"},
    {Description::FolderNotWritable,
     u"The folder '%1' of the database may not be written: the journal of a change cannot be created there",
     u"A pasta \"%1\" do banco de dados não pode ser gravada: o diário de uma alteração não pode ser criado nela"},
    {Description::CommitWithoutTransaction, u"Commit without a transaction", u"Confirmação sem uma transação"},
    {Description::RollbackWithoutTransaction, u"Rollback without a transaction", u"Reversão sem uma transação"},
    {Description::TransactionEnded,
     u"The transaction on %1 was ended by the database after a failure; it must be rolled back",
     u"A transação em %1 foi encerrada pelo banco de dados depois de uma falha; ela precisa ser desfeita"},
    {Description::StatementFailed, u"The statement \"%1\" failed on %2: %3", u"A instrução \"%1\" falhou em %2: %3"},
    {Description::StatementCannotRun, u"The statement cannot run (%1): %2",
     u"A instrução não pode ser executada (%1): %2"},
    {Description::EmptyStatement, u"Empty statement", u"Instrução vazia"},
    {Description::NoRowsReturned, u"The statement returns no rows: %1", u"A instrução não devolve registros: %1"},
    {Description::StatementSyntax, u"Syntax error (%1) in statement: %2", u"Erro de sintaxe (%1) na instrução: %2"},
    {Description::TextAfterStatement, u"text after the end of the statement", u"há texto depois do fim da instrução"},
    {Description::RecordsetClosed, u"The recordset is closed", u"O conjunto de registros está fechado"},
    {Description::RecordsetAlreadyOpen, u"The recordset is already open", u"O conjunto de registros já está aberto"},
    {Description::RecordsetAlreadyClosed, u"The recordset is already closed",
     u"O conjunto de registros já está fechado"},
    {Description::NoTable, u"The database '%1' has no table '%2'", u"O banco de dados \"%1\" não tem a tabela \"%2\""},
    {Description::NoCurrentRow, u"Either BOF or EOF is True, or the current record has been deleted",
     u"Não há registro atual: o início ou o fim do conjunto foi alcançado, ou o registro atual foi excluído"},
    {Description::NoRowAtPosition, u"There is no row at position %1", u"Não há registro na posição %1"},
    {Description::NoRow, u"There is no row %1", u"Não há o registro %1"},
    {Description::NoFieldNumber, u"There is no field number %1", u"Não há o campo número %1"},
    {Description::NoSuchField, u"Item '%1' cannot be found in the fields of the recordset",
     u"O item \"%1\" não está entre os campos do conjunto de registros"},
    {Description::RecordsetReadOnly, u"The recordset is read-only: %1",
     u"O conjunto de registros é somente leitura: %1"},
    {Description::RowsNotChangeable,
     u"The rows of this recordset cannot be changed (they do not come from one keyed table): %1",
     u"Os registros deste conjunto não podem ser alterados (não vêm de uma só tabela com chave): %1"},
    {Description::FieldNotChangeable, u"The field '%1' cannot be changed", u"O campo \"%1\" não pode ser alterado"},
    {Description::RowDeleted, u"The row was deleted by another user (table '%1')",
     u"O registro foi excluído por outro usuário (tabela \"%1\")"},
    {Description::RowDeletedSinceRead,
     u"The row with %1 = %2 in table '%3' was deleted by another user since it was read",
     u"O registro com %1 = %2 na tabela \"%3\" foi excluído por outro usuário depois de lido"},
    {Description::RowChangedSinceRead,
     u"The row with %1 = %2 in table '%3' was changed by another user since it was read",
     u"O registro com %1 = %2 na tabela \"%3\" foi alterado por outro usuário depois de lido"},
    {Description::BadFilter, u"Bad filter: %1", u"Filtro inválido: %1"},
    {Description::BadCriterion, u"Bad criterion (%1): %2", u"Critério inválido (%1): %2"},
    {Description::BadSort, u"Bad sort (%1): %2", u"Ordem inválida (%1): %2"},
    {Description::ColumnNameMissing, u"column name missing", u"falta o nome da coluna"},
    {Description::BadValue, u"bad value '%1'", u"valor inválido \"%1\""},
    {Description::OperatorMissing, u"operator missing", u"falta o operador"},
    {Description::OneConditionOnly, u"one condition only", u"só uma condição é aceita"},
    {Description::AndExpected, u"And expected", u"falta And"},
    {Description::CommaExpected, u"\",\" expected", u"falta \",\""},
    {Description::UnterminatedText, u"unterminated text", u"texto sem fim"},
    {Description::UnterminatedName, u"unterminated name", u"nome sem fim"},
    {Description::UnterminatedDate, u"unterminated date", u"data sem fim"},
    {Description::BadDate, u"bad date #%1#", u"data inválida #%1#"},
    {Description::DateOutOfRange, u"The date %1 is outside the years 100 to 9999 a date column holds",
     u"A data %1 está fora dos anos 100 a 9999 que uma coluna de data guarda"},
    {Description::AmountNotExact,
     u"The amount %1 has more digits than a stored number keeps exactly: from %2 on, only whole amounts are stored",
     u"O valor %1 tem mais algarismos do que um número gravado guarda exatamente: a partir de %2, só se gravam "
     u"valores inteiros"},
    {Description::KeptRowsUnreadable, u"The rows kept in a temporary file cannot be read back",
     u"Os registros guardados num arquivo temporário não podem ser lidos de volta"},
    {Description::DateComparisonNotTranslated,
     u"the comparison '%1' cannot compare a date by its moment: a date is compared only with a column, named alone or "
     u"in parentheses, or with another date",
     u"a comparação \"%1\" não pode comparar uma data pelo momento que ela indica: uma data só se compara com uma "
     u"coluna, nomeada sozinha ou entre parênteses, ou com outra data"},
};

// describe indexes kDescriptionTexts by the enumerator's value, so row i must hold the enumerator
// whose value is i. The loop checks this for every row.
constexpr bool descriptionsInOrder()
{
    for (size_t i = 0; i < std::size(kDescriptionTexts); ++i)
        if (static_cast<size_t>(kDescriptionTexts[i].what) != i) return false;
    // Ties the table's length to DateComparisonNotTranslated's value plus one. This holds only
    // while that enumerator is the last with a row.
    return static_cast<size_t>(Description::DateComparisonNotTranslated) + 1 == std::size(kDescriptionTexts);
}
// A row out of place, or a row fewer or more than the check expects, stops the build instead of
// letting describe return another description's text.
static_assert(descriptionsInOrder(), "every description, in the enumeration's order");

// Builds the enumerators in table order at compile time. allDescriptions hands this static array
// out as a span, with no copy per call.
constexpr auto kAllDescriptions = [] {
    std::array<Description, std::size(kDescriptionTexts)> all{};
    for (size_t i = 0; i < all.size(); ++i) all[i] = kDescriptionTexts[i].what;
    return all;
}();

// The same choice of language that describe(what) makes from the user's locale.
bool userReadsPortuguese() { return com::portugueseDescriptions(com::Locale::user().lcid); }

// What the engine's own message names after its colon ("NOT NULL constraint failed: t.c").
QString namedInEngineMessage(sqlite3* db)
{
    // The engine's message for the most recent failure on this connection.
    const QString message = QString::fromUtf8(sqlite3_errmsg(db));
    // The last ": " is taken, so "NOT NULL constraint failed: t.c" gives "t.c". A message without
    // one gives an empty name, and the placeholder it fills stays empty.
    const qsizetype colon = message.lastIndexOf(QStringLiteral(": "));
    return colon < 0 ? QString() : message.mid(colon + 2);
}

// A primary result code of the engine and its reason in Portuguese.
struct EngineReason {
    int code;
    const char16_t* portuguese;
};

// The engine's failures by their primary code.
constexpr EngineReason kEngineReasons[] = {
    {SQLITE_ERROR, u"a instrução não pôde ser executada neste banco de dados"},
    {SQLITE_INTERNAL, u"erro interno do banco de dados"},
    {SQLITE_PERM, u"não há permissão de acesso"},
    {SQLITE_ABORT, u"a operação foi cancelada"},
    {SQLITE_BUSY, u"o banco de dados está sendo usado por outro programa"},
    {SQLITE_LOCKED, u"uma tabela do banco de dados está bloqueada"},
    {SQLITE_NOMEM, u"memória insuficiente"},
    {SQLITE_READONLY, u"o banco de dados só pode ser lido"},
    {SQLITE_INTERRUPT, u"a operação foi interrompida"},
    {SQLITE_IOERR, u"falha ao ler ou gravar o disco"},
    {SQLITE_CORRUPT, u"o arquivo do banco de dados está danificado"},
    {SQLITE_FULL, u"o disco está cheio"},
    {SQLITE_CANTOPEN, u"o arquivo do banco de dados não pode ser aberto"},
    {SQLITE_PROTOCOL, u"falha no bloqueio do banco de dados"},
    {SQLITE_SCHEMA, u"a estrutura do banco de dados mudou"},
    {SQLITE_TOOBIG, u"um valor é grande demais"},
    {SQLITE_CONSTRAINT, u"uma regra do banco de dados recusou a alteração"},
    {SQLITE_MISMATCH, u"tipo de dado incompatível"},
    {SQLITE_MISUSE, u"uso indevido da biblioteca do banco de dados"},
    {SQLITE_NOLFS, u"o arquivo é grande demais para este sistema"},
    {SQLITE_AUTH, u"acesso não autorizado"},
    {SQLITE_RANGE, u"parâmetro fora do intervalo"},
    {SQLITE_NOTADB, u"o arquivo não é um banco de dados"},
};

// The order matters. First come constraint failures by their extended code, since these can name
// the column. Then come missing tables and columns, found from the engine's English message. Then
// the table below, by primary code. Last comes a generic text carrying the number.
QString portugueseReason(sqlite3* db)
{
    // An extended code keeps its primary code in its low byte, which is why the tests below mask
    // with 0xff. For example, SQLITE_CONSTRAINT_UNIQUE & 0xff equals SQLITE_CONSTRAINT.
    const int code = sqlite3_extended_errcode(db);
    switch (code) {
    case SQLITE_CONSTRAINT_NOTNULL:
        return QStringLiteral("a coluna %1 não aceita valor vazio").arg(namedInEngineMessage(db));
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
        return QStringLiteral("já existe um registro com o mesmo valor em %1").arg(namedInEngineMessage(db));
    case SQLITE_CONSTRAINT_CHECK:
        return QStringLiteral("o valor não cumpre a regra %1 do banco de dados").arg(namedInEngineMessage(db));
    case SQLITE_CONSTRAINT_FOREIGNKEY:
        // No name is appended here, unlike the cases above.
        return QStringLiteral("o registro não corresponde a um registro de outra tabela");
    case SQLITE_CONSTRAINT_TRIGGER:
        // The rule's own words, as whoever wrote it into the database wrote them.
        return QStringLiteral("uma regra do banco de dados recusou a alteração (%1)")
            .arg(QString::fromUtf8(sqlite3_errmsg(db)));
    default: break;
    }
    // Only plain errors are looked at by their message text, and only its start is compared.
    if ((code & 0xff) == SQLITE_ERROR) {
        // The commonest: a table or column the statement names is not in the file.
        const QString message = QString::fromUtf8(sqlite3_errmsg(db));
        if (message.startsWith(QLatin1String("no such table: ")))
            return QStringLiteral("a tabela %1 não existe").arg(namedInEngineMessage(db));
        if (message.startsWith(QLatin1String("no such column: ")))
            return QStringLiteral("a coluna %1 não existe").arg(namedInEngineMessage(db));
    }
    // A linear search by primary code. A code missing from kEngineReasons falls through to the
    // generic text.
    for (const EngineReason& r : kEngineReasons)
        if (r.code == (code & 0xff)) return QString::fromUtf16(r.portuguese);
    // The full extended code is shown, so the exact failure can still be looked up.
    return QStringLiteral("falha do banco de dados (código %1)").arg(code);
}

}  // namespace

// The returned text still holds its placeholders for the caller to fill with arg. Any lcid that
// com::portugueseDescriptions rejects gets English.
QString describe(Description what, uint32_t lcid)
{
    // Indexing by the enumerator's value is sound only because of the order checked by the
    // static_assert above.
    const DescriptionText& e = kDescriptionTexts[static_cast<size_t>(what)];
    return QString::fromUtf16(com::portugueseDescriptions(lcid) ? e.portuguese : e.english);
}

// Reads the user's locale on every call.
QString describe(Description what) { return describe(what, com::Locale::user().lcid); }

// The span refers to static storage, so it stays valid for the life of the program.
std::span<const Description> allDescriptions() { return kAllDescriptions; }

namespace detail {

// Gives the text of the last failure for building a description.
QString engineReason(sqlite3* db)
{
    // With no connection, the closed-connection description is returned in the user's language.
    if (!db) return describe(Description::ConnectionClosed);
    // A Portuguese reader gets the translated reason. Any other reader gets the engine's own
    // English message as it stands.
    return userReadsPortuguese() ? portugueseReason(db) : QString::fromUtf8(sqlite3_errmsg(db));
}

}  // namespace detail

}  // namespace talvex::data

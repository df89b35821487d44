// The data layer's descriptions of what failed, each in English and in Portuguese. A failure's
// description follows the user locale as the runtime's own descriptions do (com/ErrorTexts.h):
// a program on a Portuguese desktop, or one that pins Portuguese, tells its user in Portuguese
// why a save failed, and any other in English. The database engine's own reason for a failure
// is told in the same language.
#pragma once

#include <QString>
#include <cstdint>
#include <span>

struct sqlite3;

namespace talvex::data {

enum class Description {
    // connections and transactions
    ProviderNotFound,
    ConnectionAlreadyOpen,
    DatabaseFileNotFound,
    CannotOpen,
    OutOfMemory,
    TableUnreadable,
    NoColumn,
    DeclarationUnreadable,
    MoneyColumnsNotConverted,
    MoneyConversionFailed,
    ConnectionClosed,
    DatabaseNotWritable,
    DatabaseMovedWhileOpen,
    FolderNotWritable,
    CommitWithoutTransaction,
    RollbackWithoutTransaction,
    TransactionEnded,
    // statements
    StatementFailed,
    StatementCannotRun,
    EmptyStatement,
    NoRowsReturned,
    StatementSyntax,
    TextAfterStatement,
    // recordsets
    RecordsetClosed,
    RecordsetAlreadyOpen,
    RecordsetAlreadyClosed,
    NoTable,
    NoCurrentRow,
    NoRowAtPosition,
    NoRow,
    NoFieldNumber,
    NoSuchField,
    RecordsetReadOnly,
    RowsNotChangeable,
    FieldNotChangeable,
    RowDeleted,
    RowDeletedSinceRead,
    RowChangedSinceRead,
    // criteria, filters and sorts
    BadFilter,
    BadCriterion,
    BadSort,
    ColumnNameMissing,
    BadValue,
    OperatorMissing,
    OneConditionOnly,
    AndExpected,
    CommaExpected,
    UnterminatedText,
    UnterminatedName,
    UnterminatedDate,
    BadDate,
    // values a column cannot hold
    DateOutOfRange,
    AmountNotExact,
    // rows a read-only recordset keeps on disk
    KeptRowsUnreadable,
    // a comparison with a date that the statement translation cannot make compare moments
    DateComparisonNotTranslated,
};

// The description in the user locale's language, or in that of `lcid`; its %1, %2 ... are the
// caller's to fill (QString::arg).
QString describe(Description what);
QString describe(Description what, uint32_t lcid);
// Every description, in the enumeration's order.
std::span<const Description> allDescriptions();

namespace detail {
// The engine's reason for the last failure on `db`, in the user locale's language.
QString engineReason(sqlite3* db);
}  // namespace detail

}  // namespace talvex::data

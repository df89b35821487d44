// Error numbers of the data layer. Every failure reaches the caller as a com::RuntimeError with
// one of these numbers and a text naming what failed (the table, column, path or statement).
#pragma once

#include <cstdint>

namespace talvex::data::err {

// No current row: before the first, after the last, or the row was deleted.
inline constexpr int32_t NoCurrentRecord = 3021;
// The connection string names no provider we serve, or has no data source.
inline constexpr int32_t ProviderNotFound = 3706;
// The database file is missing.
inline constexpr int32_t DatabaseNotFound = 3024;
// The file is not a database, or cannot be opened (locked, unreadable).
inline constexpr int32_t CannotOpenDatabase = 3343;
// A table the program needs, or the table named as a source, is missing.
inline constexpr int32_t TableNotFound = 3078;
// A field name that the recordset does not have.
inline constexpr int32_t FieldNotFound = 3265;
// A statement, filter, find or sort text that cannot be read.
inline constexpr int32_t SyntaxError = 3075;
// A change on a read-only recordset, or one whose rows do not come from a single keyed table.
inline constexpr int32_t ReadOnly = 3251;
// The row was changed or deleted by another program since the recordset read it.
inline constexpr int32_t RowChanged = 3197;
// The operation needs an open object (connection or recordset), or a closed one to open.
inline constexpr int32_t ObjectClosed = 3704;
inline constexpr int32_t ObjectOpen = 3705;
// CommitTrans or RollbackTrans without a transaction.
inline constexpr int32_t NoTransaction = 3034;
// The database refused a statement for a reason none of the numbers below names (a constraint,
// say); the text carries its reason.
inline constexpr int32_t DatabaseError = 3146;
// Why a write failed, each with a number of its own so the program can tell the clerk:
// another program holds the database (after a short, bounded wait);
inline constexpr int32_t DatabaseInUse = 3218;
// the disk (or the file-size limit) is full;
inline constexpr int32_t DiskFull = 3026;
// there is no permission to write the file or its folder (the journal goes beside the file);
inline constexpr int32_t DatabaseReadOnly = 3027;
// the file is damaged, or was replaced by something that is not the database it was;
inline constexpr int32_t DatabaseDamaged = 3049;
// the file was deleted, moved or replaced by another file while the connection was open;
inline constexpr int32_t DatabaseMoved = 3044;
// reading or writing the disk (or the network share) failed.
inline constexpr int32_t DiskOrNetworkError = 3043;
// The database tool refuses to touch an existing file.
inline constexpr int32_t FileExists = 58;

}  // namespace talvex::data::err

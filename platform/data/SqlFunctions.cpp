// The collations and functions our connections register for the statements they run: the
// case-blind UNOCASE order and the UNOSORT order of sort terms, a LIKE that is case-blind for
// accented letters too, left(), and the moment a stored date names.
#include "Collation.h"
#include "DateComparisons.h"
#include "Session.h"
#include "StoredDates.h"

#include "com/RuntimeError.h"

#include <algorithm>

namespace talvex::data::detail {

namespace {

int collate(void*, int aLength, const void* a, int bLength, const void* b)
{
    return compareNoCaseUtf8(static_cast<const char*>(a), aLength, static_cast<const char*>(b), bLength);
}

int collateForSort(void*, int aLength, const void* a, int bLength, const void* b)
{
    return compareForSortUtf8(static_cast<const char*>(a), aLength, static_cast<const char*>(b), bLength);
}

// left(text, n): the first n characters, as the program's statements write a prefix test.
void leftFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[0])), sqlite3_value_bytes(argv[0]));
    const qsizetype count = std::max<sqlite3_int64>(0, sqlite3_value_int64(argv[1]));
    const QByteArray out = text.left(count).toUtf8();
    sqlite3_result_text(context, out.constData(), static_cast<int>(out.size()), SQLITE_TRANSIENT);
}

// x LIKE pattern [ESCAPE e], case-blind for every letter as the collation is.
void likeFunction(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
            sqlite3_result_null(context);
            return;
        }
    auto text = [&](int i) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[i])),
                                 sqlite3_value_bytes(argv[i]));
    };
    QChar escape;
    if (argc == 3) {
        const QString e = text(2);
        if (e.size() != 1) {
            sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = e[0];
    }
    sqlite3_result_int(context, likeNoCase(text(0), text(1), escape) ? 1 : 0);
}

// date_moment(x): the moment a stored date names, as "YYYY-MM-DD HH:MM:SS", read as the program
// reads a date column (readValue): a text in any form it reads, or a number of days since
// 1899-12-30; Null for anything else, so a value the program cannot show is in no period.
void dateMomentFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    sqlite3_value* value = argv[0];
    switch (sqlite3_value_type(value)) {
    case SQLITE_TEXT: {
        StoredMoment moment;
        const QByteArrayView text(reinterpret_cast<const char*>(sqlite3_value_text(value)), sqlite3_value_bytes(value));
        if (storedMoment(text, moment)) {
            sqlite3_result_text(context, moment.data(), static_cast<int>(moment.size()), SQLITE_TRANSIENT);
            return;
        }
        break;
    }
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: {
        const double serial = sqlite3_value_double(value);
        if (!storableSerial(serial)) break;
        try {
            const QByteArray text = dateToStorage(com::Date::fromSerial(serial)).toUtf8();
            sqlite3_result_text(context, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
            return;
        } catch (const com::RuntimeError&) {
            // A serial that rounds past the last day a column holds: no failure may leave SQLite's
            // call to us as an exception.
        }
        break;
    }
    default: break;
    }
    sqlite3_result_null(context);
}

}  // namespace

int registerExtensions(sqlite3* db)
{
    int rc = sqlite3_create_collation(db, CollationName, SQLITE_UTF8, nullptr, &collate);
    if (rc == SQLITE_OK) rc = sqlite3_create_collation(db, SortCollationName, SQLITE_UTF8, nullptr, &collateForSort);
    for (int args : {2, 3})
        if (rc == SQLITE_OK)
            rc = sqlite3_create_function(db, "like", args, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, &likeFunction,
                                         nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function(db, "left_text", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, &leftFunction,
                                     nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function(db, DateMomentFunction, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                     &dateMomentFunction, nullptr, nullptr);
    return rc;
}

}  // namespace talvex::data::detail

// The shape of a statement's result: names, origins, declared types and the key.
#include "ResultColumns.h"

#include "Session.h"

namespace talvex::data::detail {

namespace {

// Wraps the name in double quotes and doubles any inside, so my"tab becomes "my""tab" and stays a
// single identifier.
QString quoteName(const QString& name)
{
    QString q = name;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

}  // namespace

// Returns the key column's name only when the primary key has exactly one part declared INTEGER. A
// two-part key gives "" even if one part is INTEGER, and types such as INT or BIGINT never match.
QString integerKeyOf(Session& session, const QString& table)
{
    Statement info(session, QStringLiteral("PRAGMA table_info(%1)").arg(quoteName(table)));
    QString key;
    int keyParts = 0;
    while (info.step()) {
        // In table_info rows, column 5 is nonzero for key parts, column 2 holds the declared type
        // and column 1 the name.
        if (sqlite3_column_int(info.get(), 5) == 0) continue;
        ++keyParts;
        const QString type = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 2)));
        if (type.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0)
            key = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 1)));
    }
    return keyParts == 1 ? key : QString();
}

ResultShape describeResult(Session& session, sqlite3_stmt* s)
{
    ResultShape shape;
    const int count = sqlite3_column_count(s);
    auto& columns = shape.columns;
    columns.resize(count);
    for (int i = 0; i < count; ++i) {
        ResultColumn& c = columns[i];
        c.name = QString::fromUtf8(sqlite3_column_name(s, i));
        const char* table = sqlite3_column_table_name(s, i);
        const char* origin = sqlite3_column_origin_name(s, i);
        // Table and origin are kept only together. A computed column keeps an empty table, which
        // later makes it unwritable and leaves it out of the base-table test.
        if (table && origin) {
            c.table = QString::fromUtf8(table);
            c.origin = QString::fromUtf8(origin);
        }
        if (const char* declared = sqlite3_column_decltype(s, i))
            c.type = typeFromDeclaration(QString::fromUtf8(declared));
    }
    // Names a join returns twice become table.column.
    std::vector<char> twice(count, 0);
    // Names are compared case-blind. For example, a.id and b.id both returned as "id" become
    // "a.id" and "b.id"; a duplicate without a table keeps its bare name.
    for (int i = 0; i < count; ++i)
        for (int j = 0; j < count && !twice[i]; ++j)
            twice[i] = j != i && columns[j].name.compare(columns[i].name, Qt::CaseInsensitive) == 0;
    for (int i = 0; i < count; ++i)
        if (twice[i] && !columns[i].table.isEmpty()) columns[i].name = columns[i].table + u'.' + columns[i].name;

    // Changes go to one keyed table, whose key the rows carry.
    QString base;
    // Every column that has a table must name the same one. A second table returns the shape with
    // no base table, which makes the recordset read-only.
    for (const ResultColumn& c : columns) {
        if (c.table.isEmpty()) continue;
        if (base.isEmpty()) base = c.table;
        else if (base.compare(c.table, Qt::CaseInsensitive) != 0) return shape;
    }
    if (base.isEmpty()) return shape;
    const QString keyName = integerKeyOf(session, base);
    if (keyName.isEmpty()) return shape;
    // If the key is not among the selected columns, keyColumn stays negative and the result is
    // read-only.
    for (int i = 0; i < count; ++i)
        if (!columns[i].table.isEmpty() && columns[i].origin.compare(keyName, Qt::CaseInsensitive) == 0)
            shape.keyColumn = i;
    if (shape.keyColumn < 0) return shape;
    shape.baseTable = base;
    // Only base-table columns other than the key are writable.
    for (int i = 0; i < count; ++i) columns[i].writable = !columns[i].table.isEmpty() && i != shape.keyColumn;
    return shape;
}

}  // namespace talvex::data::detail

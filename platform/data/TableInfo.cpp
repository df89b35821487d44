// Declared tables: the type each declaration stands for, and the declaration of each type.
#include "TableInfo.h"

#include <QRegularExpression>

namespace talvex::data {

const ColumnInfo* TableInfo::column(QStringView name) const
{
    for (const ColumnInfo& c : columns)
        if (name.compare(c.name, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

ColumnType typeFromDeclaration(QStringView declared)
{
    const QString d = declared.toString().toUpper();
    if (d.contains(QLatin1String("BOOL")) || d.contains(QLatin1String("BIT")) || d.contains(QLatin1String("YESNO")))
        return ColumnType::Boolean;
    if (d.contains(QLatin1String("CURRENCY")) || d.contains(QLatin1String("MONEY"))) return ColumnType::Currency;
    // A decimal of at most four places is an amount the money type holds exactly.
    static const QRegularExpression decimal(QStringLiteral(R"((DECIMAL|NUMERIC)\s*\(\s*\d+\s*,\s*[1-4]\s*\))"));
    if (decimal.match(d).hasMatch()) return ColumnType::Currency;
    if (d.contains(QLatin1String("DATE")) || d.contains(QLatin1String("TIME"))) return ColumnType::Date;
    if (d.contains(QLatin1String("INT")) || d.contains(QLatin1String("COUNTER"))) return ColumnType::Long;
    if (d.contains(QLatin1String("CHAR")) || d.contains(QLatin1String("TEXT")) || d.contains(QLatin1String("CLOB"))
        || d.contains(QLatin1String("MEMO")))
        return ColumnType::Text;
    if (d.contains(QLatin1String("REAL")) || d.contains(QLatin1String("FLOA")) || d.contains(QLatin1String("DOUB"))
        || d.contains(QLatin1String("NUMERIC")) || d.contains(QLatin1String("DECIMAL")))
        return ColumnType::Double;
    return ColumnType::Unknown;
}

QString declarationOf(const ColumnInfo& column)
{
    if (column.key) return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    switch (column.type) {
    case ColumnType::Long: return QStringLiteral("INTEGER");
    case ColumnType::Double: return QStringLiteral("DOUBLE");
    // NUMERIC affinity: another program's 100, 100.0 and '100' all store the integer 100.
    case ColumnType::Currency: return QStringLiteral("DECIMAL(19,4)");
    case ColumnType::Date: return QStringLiteral("DATETIME");
    case ColumnType::Boolean: return QStringLiteral("BOOLEAN NOT NULL DEFAULT 0");
    case ColumnType::Text:
    case ColumnType::Unknown: break;
    }
    // No collation of our own on the column: another program's SQLite must be able to compare
    // and sort it. Our connections compare text case-blind themselves (Dialect, Criteria).
    return QStringLiteral("TEXT");
}

bool isTenThousandthsDeclaration(QStringView declared)
{
    return declared.trimmed().compare(QLatin1String("CURRENCY"), Qt::CaseInsensitive) == 0;
}

QString createTableStatement(const TableInfo& table)
{
    QStringList columns;
    for (const ColumnInfo& c : table.columns) columns << QStringLiteral("[%1] %2").arg(c.name, declarationOf(c));
    return QStringLiteral("CREATE TABLE [%1] (%2)").arg(table.name, columns.join(QStringLiteral(", ")));
}

}  // namespace talvex::data

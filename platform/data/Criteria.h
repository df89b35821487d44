// The criteria of Filter and Find and the keys of Sort: read from their text with the shared
// lexer, held as column numbers and values, and applied to the rows held through a CellSource.
//   criteria: column op value [And column op value ...]
//             column: name, table.name or [name]; op: = <> < > <= >=
//             value: a number, 'text' (doubled quotes), #mm/dd/yyyy#, true, false or Null
//   sort:     column [ASC|DESC] [, column [ASC|DESC] ...]
#pragma once

#include "com/Variant.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <functional>
#include <vector>

namespace talvex::data::detail {

class CellSource;

enum class CompareOp { Equal, NotEqual, Less, Greater, LessOrEqual, GreaterOrEqual };

struct Condition {
    int column;
    CompareOp op;
    com::Variant value;
    QByteArray utf8;  // a text value as UTF-8, compared with the rows' text as it is held
};

struct SortKey {
    int column;
    bool descending;
    friend bool operator==(const SortKey&, const SortKey&) = default;
};

// Finds a column by the name a criterion gives; -1 when there is none.
using ColumnLookup = std::function<int(QStringView name)>;

// Raises err::SyntaxError for text it cannot read and err::FieldNotFound for an unknown
// column; `single` refuses more than one condition (Find).
std::vector<Condition> parseCriteria(const QString& text, const ColumnLookup& lookup, bool single);
std::vector<SortKey> parseSort(const QString& text, const ColumnLookup& lookup);

// Whether a row meets every condition. "col = Null" and "col <> Null" test for a missing value;
// any other comparison with a missing value fails.
bool matches(const CellSource& cells, int row, const std::vector<Condition>& conditions);

// Sorts the rows by the keys, stably (rows with equal keys keep their order).
void sortRows(std::vector<int>& rows, const CellSource& cells, const std::vector<SortKey>& keys);

}  // namespace talvex::data::detail

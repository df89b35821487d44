// The text a report field or a label prints for the current record: where the value comes
// from (the recordset, the host through `FormulaCampo`, or the fixed caption), whether a
// repeated value is left blank, and how the value becomes text. The values come through a
// small source, so the rules are tested without a run.
#pragma once

#include "BoundControl.h"

#include "com/Variant.h"

#include <QString>

namespace folhara {

// Where the values of the current record come from.
class ValueSource {
public:
    virtual ~ValueSource();
    // Past the last record (`FimRegistros`).
    virtual bool pastLastRecord() = 0;
    // The run counts records itself (`NumeroRegistros` not 0): every data value is the host's.
    virtual bool counting() const = 0;
    // The host's value through `FormulaCampo`; Empty when the host leaves it.
    virtual talvex::com::Variant askHost(const QString& campo) = 0;
    // The recordset's value of the column named so; a missing column fails.
    virtual talvex::com::Variant column(const QString& name) = 0;
    // A repeated value may be left blank (`SuprimirRepetidos`).
    virtual bool suppressingRepeats() const = 0;
};

// The text of a `ReportField`: its value, left blank when it repeats and the field says so
// (remembering the value printed in its `UltimoValor`), formatted with its `Formato`. Nothing
// here fails: a statement that fails is skipped, so a field the recordset lacks prints "".
QString fieldText(BoundControl& field, ValueSource& values);
// The text of a `Label`: its value by its `Tag` (or its `Caption`), in the form its type gives.
QString labelText(BoundControl& label, ValueSource& values);
// A label's value as text: whole numbers "0", other numbers "Fixed", money "Standard", dates
// "Short Date", Booleans "Yes/No", text as it is, anything else "".
QString labelTextOf(const talvex::com::Variant& value);

}  // namespace folhara

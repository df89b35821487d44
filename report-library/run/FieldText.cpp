#include "FieldText.h"

#include "com/ErrorTolerant.h"
#include "com/RuntimeError.h"
#include "runtime/Format.h"

namespace folhara {

namespace com = talvex::com;
using com::Variant;
using com::VarType;
using com::ignoringErrors;
using com::Tolerate;

namespace {

// A field's text is worked out statement by statement and never ends the run: a value, a
// formula's answer or a pattern that fails in any way leaves its part of the text empty.
constexpr Tolerate kEachStatement = Tolerate::EveryException;

Variant read(BoundControl& control, Member member)
{
    Variant value;
    ignoringErrors<kEachStatement>([&] { value = control.get(member); });
    return value;
}

// The value of a data source name: the host's past the end or while counting, else the column.
Variant dataValue(const QString& name, ValueSource& values)
{
    if (values.pastLastRecord()) return Variant::null();
    if (values.counting()) return values.askHost(name);
    return values.column(name);
}

}  // namespace

ValueSource::~ValueSource() = default;

QString labelTextOf(const Variant& value)
{
    switch (value.type()) {
    case VarType::Integer:
    case VarType::Long:
    case VarType::Byte: return talvex::runtime::Format(value, QStringLiteral("0"));
    case VarType::Single:
    case VarType::Double: return talvex::runtime::Format(value, QStringLiteral("Fixed"));
    case VarType::Currency: return talvex::runtime::Format(value, QStringLiteral("Standard"));
    case VarType::Date: return talvex::runtime::Format(value, QStringLiteral("Short Date"));
    case VarType::String: return value.toString();
    case VarType::Boolean: return talvex::runtime::Format(value, QStringLiteral("Yes/No"));
    default: return {};
    }
}

QString labelText(BoundControl& label, ValueSource& values)
{
    Variant value;
    const QString tag = read(label, Member::Tag).toString();
    ignoringErrors<kEachStatement>([&] {
        if (tag.isEmpty()) value = label.get(Member::Caption);
        else if (tag.startsWith(u'@')) value = values.askHost(tag.mid(1));
        else value = dataValue(tag, values);
    });
    QString text;
    ignoringErrors<kEachStatement>([&] { text = labelTextOf(value); });
    return text;
}

QString fieldText(BoundControl& field, ValueSource& values)
{
    // The source: the host, the recordset (Null past the last record) or the fixed caption.
    Variant value;
    const QString campo = read(field, Member::Campo).toString();
    ignoringErrors<kEachStatement>([&] {
        if (campo.isEmpty()) value = field.get(Member::Caption);
        else if (read(field, Member::Formula).toBool()) value = values.askHost(campo);
        else value = dataValue(campo, values);
    });

    // A repeated value is left blank while the run allows it; Null never equals anything.
    if (!read(field, Member::MostrarSeRepetir).toBool()) {
        bool repeated = false;
        ignoringErrors<kEachStatement>(
            [&] { repeated = values.suppressingRepeats() && com::equals(field.get(Member::UltimoValor), value); });
        if (repeated) return {};
        ignoringErrors<kEachStatement>([&] { field.put(Member::UltimoValor, value); });
    }
    const QString formato = read(field, Member::Formato).toString();
    QString text;
    ignoringErrors<kEachStatement>([&] { text = talvex::runtime::Format(value, formato); });
    return text;
}

}  // namespace folhara

#include "FieldText.h"

#include "com/RuntimeError.h"
#include "runtime/Format.h"

namespace folhara {

namespace com = talvex::com;
using com::Variant;
using com::VarType;

namespace {

template <class F>
void skippingFailures(F&& f)
{
    try {
        f();
    } catch (const std::exception&) {
        // The text is worked out statement by statement: a failing one leaves its part empty.
    }
}

Variant read(BoundControl& control, Member member)
{
    Variant value;
    skippingFailures([&] { value = control.get(member); });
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
    skippingFailures([&] {
        if (tag.isEmpty()) value = label.get(Member::Caption);
        else if (tag.startsWith(u'@')) value = values.askHost(tag.mid(1));
        else value = dataValue(tag, values);
    });
    QString text;
    skippingFailures([&] { text = labelTextOf(value); });
    return text;
}

QString fieldText(BoundControl& field, ValueSource& values)
{
    // The source: the host, the recordset (Null past the last record) or the fixed caption.
    Variant value;
    const QString campo = read(field, Member::Campo).toString();
    skippingFailures([&] {
        if (campo.isEmpty()) value = field.get(Member::Caption);
        else if (read(field, Member::Formula).toBool()) value = values.askHost(campo);
        else value = dataValue(campo, values);
    });

    // A repeated value is left blank while the run allows it; Null never equals anything.
    if (!read(field, Member::MostrarSeRepetir).toBool()) {
        bool repeated = false;
        skippingFailures(
            [&] { repeated = values.suppressingRepeats() && com::equals(field.get(Member::UltimoValor), value); });
        if (repeated) return {};
        skippingFailures([&] { field.put(Member::UltimoValor, value); });
    }
    const QString formato = read(field, Member::Formato).toString();
    QString text;
    skippingFailures([&] { text = talvex::runtime::Format(value, formato); });
    return text;
}

}  // namespace folhara

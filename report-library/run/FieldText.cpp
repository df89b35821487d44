// The text a report field or a label prints for the current record: where the value comes
// from (the recordset, the host through `FormulaCampo`, or the fixed caption), whether a
// repeated value is left blank, and how the value becomes text. Nothing here reaches the host
// as an error: a statement that fails is skipped, so a field the recordset lacks prints "".
#include "ReportRun.h"
#include "controls/ReportMain.h"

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

Variant read(const com::ObjectRef& control, QStringView name)
{
    Variant value;
    skippingFailures([&] { value = control->get(name); });
    return value;
}

// A label has no pattern of its own: its text follows the type of the value.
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

}  // namespace

Variant ReportRun::askHost(const QString& campo)
{
    Variant args[2] = {Variant(campo), Variant()};
    report_.raiseEvent(mainevent::FormulaCampo, args);
    return args[1];
}

Variant ReportRun::fieldValue(const QString& name)
{
    Variant arg(name);
    return recordset_->invoke(u"Fields", com::PropertyGet, std::span<Variant>(&arg, 1));
}

QString ReportRun::TextoControle(const com::ObjectRef& controle)
{
    const QString type = typeNameOf(controle);
    const bool isField = type == u"ReportField";
    if (!isField && type != u"Label") return {};

    // The source: the host, the recordset (Null past the last record) or the fixed caption.
    Variant value;
    const QString source = read(controle, isField ? u"Campo" : u"Tag").toString();
    skippingFailures([&] {
        if (source.isEmpty()) {
            value = controle->get(u"Caption");
        } else if (isField && read(controle, u"Formula").toBool()) {
            value = askHost(source);
        } else if (!isField && source.startsWith(u'@')) {
            value = askHost(source.mid(1));
        } else if (FimRegistros()) {
            value = Variant::null();
        } else if (settings().NumeroRegistros != 0) {
            value = askHost(source);
        } else {
            value = fieldValue(source);
        }
    });
    if (!isField) return labelTextOf(value);

    // A repeated value is left blank while the run allows it; Null never equals anything.
    if (!read(controle, u"MostrarSeRepetir").toBool()) {
        bool repeated = false;
        skippingFailures(
            [&] { repeated = state().SuprimirRepetidos && com::equals(controle->get(u"UltimoValor"), value); });
        if (repeated) return {};
        skippingFailures([&] { controle->put(u"UltimoValor", value); });
    }
    const QString formato = read(controle, u"Formato").toString();
    QString text;
    skippingFailures([&] { text = talvex::runtime::Format(value, formato); });
    return text;
}

bool ReportRun::FimRegistros()
{
    const ReportSettings& s = settings();
    if (s.NumeroRegistros != 0) return state().ContadorRegistros > s.NumeroRegistros;
    if (!recordset_) return true;
    return recordset_->get(u"EOF").toBool();
}

void ReportRun::LimpaUltimoValor()
{
    SecaoInfo& detail = layout_->Secoes[secDetalhe];
    if (!detail.hasBand()) return;
    for (size_t i = 1; i < detail.Controles.size(); ++i) {
        const com::ObjectRef control = controls_->item(detail.Controles[i].Indice);
        if (typeNameOf(control) == u"ReportField") control->put(u"UltimoValor", Variant::null());
    }
}

}  // namespace folhara

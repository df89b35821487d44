// Small routines of the report run: the output of one band, the paper and copies put on the
// printer, the progress report and the interface language of the run's windows.
#include "BandRenderer.h"
#include "ReportRun.h"
#include "common/Desktop.h"
#include "controls/ReportMain.h"

#include "com/ErrorTolerant.h"
#include "com/RuntimeError.h"
#include "printing/Printer.h"
#include "printing/Printers.h"

#include <cmath>

namespace folhara {

namespace com = talvex::com;
using com::Variant;
using talvex::com::ignoringErrors;

void ReportRun::ImprimeSecao(int32_t tipo, double& y, double x, int16_t position)
{
    // The run tested the band's Mostrar itself; errors reach the run.
    SecaoInfo& entry = layout_->band(tipo, position);
    for (size_t i = 1; i < entry.Controles.size(); ++i) renderer_->render(entry.Controles[i], y, x);
}

// ---- the values of fields and labels -------------------------------------------------------

bool ReportRun::counting() const { return settings().NumeroRegistros != 0; }

bool ReportRun::suppressingRepeats() const { return report_.run().SuprimirRepetidos; }

Variant ReportRun::askHost(const QString& campo)
{
    Variant args[2] = {Variant(campo), Variant()};
    report_.raiseEvent(mainevent::FormulaCampo, args);
    return args[1];
}

Variant ReportRun::column(const QString& name)
{
    if (!recordset_) talvex::com::raise(talvex::com::err::ObjectNotSet);
    Variant arg(name);
    return recordsetMember(Member::Fields, com::PropertyGet, std::span<Variant>(&arg, 1));
}

bool ReportRun::FimRegistros()
{
    const ReportSettings& s = settings();
    if (s.NumeroRegistros != 0) return state().ContadorRegistros > s.NumeroRegistros;
    if (!recordset_) return true;
    return recordsetMember(Member::Eof).toBool();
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

void ReportRun::LimpaCacheFiguras()
{
    for (int32_t tipo = 1; tipo < kBandTypes; ++tipo) {
        auto clear = [](SecaoInfo& entry) {
            if (!entry.hasBand()) return;
            for (ControleInfo& c : entry.Controles) c.CacheImagem.clear();
        };
        if (tipo == secCabecalhoGrupo) {
            for (SecaoInfo& e : layout_->CabecalhosGrupo) clear(e);
        } else if (tipo == secRodapeGrupo) {
            for (SecaoInfo& e : layout_->RodapesGrupo) clear(e);
        } else {
            clear(layout_->Secoes[size_t(tipo)]);
        }
    }
}

void ReportRun::ConfiguraPagina()
{
    const ReportSettings& s = settings();
    talvex::printing::Printer& p = printer();
    if (!s.UsarPapelAtual) {
        if (s.Pagina == pagUsuario) {
            ignoringErrors([&] { p.setWidth(std::nearbyint(s.LarguraPapel)); });
            ignoringErrors([&] { p.setHeight(std::nearbyint(s.AlturaPapel)); });
        } else {
            ignoringErrors([&] { p.setPaperSize(int16_t(s.Pagina)); });
        }
    } else {
        ignoringErrors([&] { p.setPaperSize(p.paperSize()); });
    }
    ignoringErrors([&] { p.setOrientation(s.Orientacao); });
}

void ReportRun::MostraProgresso()
{
    const ReportSettings& s = settings();
    if (s.NumeroRegistros != 0) {
        ignoringErrors([&] { output_->progress(1, 1); });
        return;
    }
    // Without a recordset the reads fail like any other: the progress advances by one. The
    // maximum goes to the bar when it differs from the one last handed in this pass: setting
    // the same one again after every record cost as much as moving the bar.
    bool fine = recordset_ && ignoringErrors([&] {
                    const int32_t maximum = recordsetMember(Member::RecordCount).toLong();
                    if (maximum == progressMaximumShown_) return;
                    output_->progress(3, maximum);
                    progressMaximumShown_ = maximum;
                });
    int32_t position = -1;
    if (fine) fine = ignoringErrors([&] { position = recordsetMember(Member::AbsolutePosition).toLong(); });
    if (fine && position >= 0) ignoringErrors([&] { output_->progress(4, position); });
    else ignoringErrors([&] { output_->progress(1, 1); });
}

bool ReportMain::AplicaCopias()
{
    return ignoringErrors([&] { talvex::printing::Printers::current().setCopies(settings_.Copias); });
}

int16_t ReportMain::LinguaDaTag() const
{
    QString tag;
    ignoringErrors([&] {
        const ObjectRef extender = Extender();
        if (extender) tag = extender->get(u"Tag").toString();
    });
    tag = tag.toLower();
    const qsizetype at = tag.indexOf(QStringLiteral("lng="));
    if (at >= 0) {
        const QString code = tag.mid(at + 4, 3);
        if (code == u"eng") return 1;
        if (code == u"esp") return 2;
        if (code == u"fra") return 3;
        if (code == u"por") return 0;
    }
    return IsPortugueseLocale() ? 0 : 1;
}

}  // namespace folhara

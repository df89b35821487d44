// Small routines of the report run: the output of one band, the paper and copies put on the
// printer, the progress report and the interface language of the run's windows.
#include "ReportRun.h"
#include "common/Principal.h"
#include "controls/ReportMain.h"

#include "com/RuntimeError.h"
#include "printing/Printer.h"
#include "printing/Printers.h"

#include <cmath>

namespace folhara {

namespace com = talvex::com;
using com::Variant;

namespace {
// Runs a step whose failure is ignored (the printer keeps its own value; the run goes on).
template <class F>
bool ignoringErrors(F&& f)
{
    try {
        f();
        return true;
    } catch (const com::RuntimeError&) {
        return false;
    }
}
}  // namespace

void ReportRun::ImprimeSecao(int32_t tipo, double& y, double x, int16_t position)
{
    // The run tested the band's Mostrar itself; errors reach the run.
    SecaoInfo& entry = layout_->band(tipo, position);
    for (size_t i = 1; i < entry.Controles.size(); ++i) ImprimeControle(entry.Controles[i], y, x);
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
    // Without a recordset the reads fail like any other: the progress advances by one.
    bool fine = recordset_ && ignoringErrors([&] { output_->progress(3, recordset_->get(u"RecordCount").toLong()); });
    int32_t position = -1;
    if (fine) fine = ignoringErrors([&] { position = recordset_->get(u"AbsolutePosition").toLong(); });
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

/*
 * Connects the report's paper settings to the current printer. `AplicaImpressora` picks the named
 * printer or follows the system default, pushes the orientation, and then calls `AplicaPapel`,
 * which either reads the paper size from the printer or pushes the report's own size. The
 * measuring helpers read printer lengths in twips or pixels and convert them into the report's
 * unit. Printer failures never escape: getters return 0, setters return false, and the apply
 * functions go on past them.
 */
#include "ReportPaper.h"

#include "Units.h"
#include "common/DeviceCalls.h"

#include "com/ErrorTolerant.h"
#include "com/RuntimeError.h"
#include "printing/Printers.h"
#include "win/DeviceContext.h"

#include <cmath>

namespace folhara::paper {

namespace com = talvex::com;
using talvex::printing::Printer;
using talvex::printing::Printers;
using units::Axis;
using talvex::com::ignoringErrors;

namespace {

// The printer's unprintable margin of one side, in twips.
double unprintableTwips(Printer& printer, int16_t lado)
{
    // Left and top come from the physical offset in pixels. Right and bottom are the sheet length
    // minus the offset plus the printable extent. Example: width 12240 twips, offset 100 px,
    // printable 4900 px at 2.4 twips per pixel gives 12240 − 5000 × 2.4 = 240 twips. The default
    // branch serves the bottom side.
    const talvex::win::HDC dc = printer.infoContext().handle();
    double offsetX = 0, offsetY = 0, width = 0, height = 0;
    switch (lado) {
    case ladoEsquerdo: GetPrinterOffset(dc, offsetX, offsetY); return offsetX * printer.twipsPerPixelX();
    case ladoSuperior: GetPrinterOffset(dc, offsetX, offsetY); return offsetY * printer.twipsPerPixelY();
    case ladoDireito:
        GetPrintableWidth(dc, offsetX, width);
        return printer.width() - (width + offsetX) * printer.twipsPerPixelX();
    default:
        GetPrintableHeight(dc, offsetY, height);
        return printer.height() - (height + offsetY) * printer.twipsPerPixelY();
    }
}

double sheetLength(const ReportSettings& s, bool width, int16_t unit)
{
    // A custom page returns its stored length unconverted. Otherwise the printer's length is
    // rounded to whole twips and converted into `unit`.
    if (s.Pagina == pagUsuario) return width ? s.LarguraPapel : s.AlturaPapel;
    try {
        Printer& printer = Printers::current();
        const double twips = std::nearbyint(width ? printer.width() : printer.height());
        return units::fromTwips(twips, unit, width ? Axis::X : Axis::Y);
    } catch (const com::RuntimeError&) {
        return 0;
    }
}

bool setSheetLength(ReportSettings& s, double value, bool width, int16_t unit)
{
    try {
        // The value is rounded to whole twips before the printer gets it. The setting is stored
        // only after the printer accepts it, so a refusal leaves the setting unchanged.
        const double twips = std::nearbyint(units::toTwips(value, unit, width ? Axis::X : Axis::Y));
        Printer& printer = Printers::current();
        if (width) printer.setWidth(twips);
        else printer.setHeight(twips);
    } catch (const com::RuntimeError&) {
        return false;
    }
    (width ? s.LarguraPapel : s.AlturaPapel) = value;
    return true;
}

double printableLength(bool width, int16_t unit)
{
    try {
        Printer& printer = Printers::current();
        const talvex::win::HDC dc = printer.infoContext().handle();
        double offset = 0, length = 0;
        if (width) GetPrintableWidth(dc, offset, length);
        else GetPrintableHeight(dc, offset, length);
        // The printable extent in pixels is multiplied by twips per pixel for that axis, then
        // converted into `unit`.
        const double twips = length * (width ? printer.twipsPerPixelX() : printer.twipsPerPixelY());
        return units::fromTwips(twips, unit, width ? Axis::X : Axis::Y);
    } catch (const com::RuntimeError&) {
        return 0;
    }
}

}  // namespace

void stopFollowingDefault()
{
    ignoringErrors([] { Printers::setTrackDefault(false); });
}

void AplicaImpressora(ReportSettings& s)
{
    // An empty name means the system default printer is followed.
    if (s.NomeImpressora.isEmpty()) {
        ignoringErrors([] { Printers::setTrackDefault(true); });
    } else {
        std::shared_ptr<Printer> found;
        ignoringErrors([&] {
            const int count = Printers::count();
            // The search stops at the first printer whose device name matches exactly.
            for (int i = 0; i < count && !found; ++i) {
                std::shared_ptr<Printer> p = Printers::item(i);
                if (p && p->deviceName() == s.NomeImpressora) found = std::move(p);
            }
        });
        if (found) {
            // Tracking of the default is turned off before the found printer is made current.
            ignoringErrors([] { Printers::setTrackDefault(false); });
            ignoringErrors([&] { Printers::setCurrent(found); });
        } else {
            // Not installed: the default printer serves, and the name is kept for when it is.
            ignoringErrors([] { Printers::setTrackDefault(true); });
        }
    }
    ignoringErrors([&] {
        Printer& printer = Printers::current();
        // The orientation is written only when it differs from the printer's.
        if (printer.orientation() != s.Orientacao) printer.setOrientation(s.Orientacao);
    });
    AplicaPapel(s);
}

void AplicaPapel(ReportSettings& s)
{
    if (s.UsarPapelAtual) {
        // With UsarPapelAtual set, Pagina is overwritten by the printer's paper size. Otherwise
        // the printer takes Pagina, and only when the two differ.
        ignoringErrors([&] { s.Pagina = Printers::current().paperSize(); });
        return;
    }
    ignoringErrors([&] {
        Printer& printer = Printers::current();
        if (printer.paperSize() != s.Pagina) printer.setPaperSize(s.Pagina);
    });
}

void putOrientation(int32_t orientacao)
{
    ignoringErrors([&] { Printers::current().setOrientation(orientacao); });
}

double MargemEfetiva(const ReportSettings& s, int16_t lado, int16_t unit)
{
    // A side out of range gives 0, and PaginaReal gives the stored margin as it is. Otherwise the
    // larger of the stored and unprintable margins is used. Example: stored 3 mm and unprintable
    // 240 twips (about 4.23 mm) gives about 4.23.
    if (lado < ladoEsquerdo || lado > ladoInferior) return 0;
    const double stored = s.Margem[size_t(lado)];
    if (s.PaginaReal) return stored;
    const bool horizontal = lado == ladoEsquerdo || lado == ladoDireito;
    const float unprintable =
        units::fromTwips(unprintableTwips(Printers::current(), lado), unit, horizontal ? Axis::X : Axis::Y);
    return unprintable < stored ? stored : double(unprintable);
}

double LarguraPapel(const ReportSettings& s, int16_t unit) { return sheetLength(s, true, unit); }
double AlturaPapel(const ReportSettings& s, int16_t unit) { return sheetLength(s, false, unit); }
bool setLarguraPapel(ReportSettings& s, double value, int16_t unit) { return setSheetLength(s, value, true, unit); }
bool setAlturaPapel(ReportSettings& s, double value, int16_t unit) { return setSheetLength(s, value, false, unit); }
double LarguraUtil(int16_t unit) { return printableLength(true, unit); }
double AlturaUtil(int16_t unit) { return printableLength(false, unit); }

}  // namespace folhara::paper

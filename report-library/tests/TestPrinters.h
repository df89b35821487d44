// Test printers for the report controls' tests: 600-dpi devices with a given sheet and an
// unprintable edge of the same width on every side.
#pragma once

#include "printing/Printers.h"

#include <QString>

namespace folhara::test {

inline talvex::printing::PrinterInfo testPrinter(const QString& name, int paperCode = 9, double edgeMillimetres = 6,
                                                 bool userPaper = true)
{
    talvex::printing::PrinterInfo p;
    p.kind = talvex::printing::PrinterInfo::Kind::Test;
    p.deviceName = name;
    p.dpiX = p.dpiY = 600;
    p.paperSize = paperCode;
    const double edge = edgeMillimetres * 1440.0 / 25.4;
    p.unprintable = QMarginsF(edge, edge, edge, edge);
    p.userPaper = userPaper;
    return p;
}

// Two printers: "Escritorio" (the default, A4, 6 mm edges) and "Balcao" (Letter, 3 mm).
inline void useOfficePrinters()
{
    talvex::printing::Printers::configure(
        {testPrinter(QStringLiteral("Escritorio"), 9, 6), testPrinter(QStringLiteral("Balcao"), 1, 3)}, 0);
}

}  // namespace folhara::test

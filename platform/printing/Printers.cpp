// The process-wide printer list and current printer.
#include "Printers.h"

#include "com/RuntimeError.h"
#include "win/System.h"

#include <QDir>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

namespace talvex::printing {

namespace {

struct State {
    bool loaded = false;
    std::vector<std::shared_ptr<Printer>> list;
    int defaultIndex = -1;
    std::shared_ptr<Printer> current;
    bool trackDefault = true;
    QString pdfPath;
};

// Kept to the end of the process: printers hold device contexts and fonts that must not be
// torn down after the application and the context registry are gone.
State& state()
{
    static State* s = new State;
    return *s;
}

// What the printer cannot print at each edge of a portrait sheet of its own paper, in twips:
// the paper less the paint rectangle of its page layout at the smallest margins it allows.
QMarginsF unprintableOf(const QPrinterInfo& info)
{
    QPrinter printer(info, QPrinter::HighResolution);
    QPageLayout layout = printer.pageLayout();
    layout.setOrientation(QPageLayout::Portrait);
    layout.setMode(QPageLayout::StandardMode);
    layout.setMargins(layout.minimumMargins());
    const QRectF paper = layout.fullRect(QPageLayout::Point);
    const QRectF paint = layout.paintRect(QPageLayout::Point);
    constexpr double kTwipsPerPoint = 20;
    return QMarginsF(paint.left() - paper.left(), paint.top() - paper.top(), paper.right() - paint.right(),
                     paper.bottom() - paint.bottom())
           * kTwipsPerPoint;
}

void loadSystem(State& s)
{
    s.list.clear();
    s.defaultIndex = -1;
    const QString defaultName = QPrinterInfo::defaultPrinterName();
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) {
        PrinterInfo p;
        p.kind = PrinterInfo::Kind::System;
        p.deviceName = info.printerName();
        p.dpiX = p.dpiY = 600;
        p.copies = true;
        switch (info.defaultPageSize().id()) {
        case QPageSize::Letter: p.paperSize = paper::Letter; break;
        case QPageSize::Legal: p.paperSize = paper::Legal; break;
        case QPageSize::Executive: p.paperSize = paper::Executive; break;
        case QPageSize::A3: p.paperSize = paper::A3; break;
        case QPageSize::A5: p.paperSize = paper::A5; break;
        default: p.paperSize = paper::A4; break;
        }
        p.unprintable = unprintableOf(info);
        if (p.deviceName == defaultName) s.defaultIndex = int(s.list.size());
        s.list.push_back(std::make_shared<Printer>(p));
    }
    PrinterInfo pdf;
    pdf.kind = PrinterInfo::Kind::Pdf;
    pdf.deviceName = Printers::pdfPrinterName();
    pdf.dpiX = pdf.dpiY = 600;
    pdf.copies = false;  // one file per document: callers repeat the pages for copies
    if (s.pdfPath.isEmpty()) {
        s.pdfPath = QDir(win::userDocumentsFolder()).filePath(QStringLiteral("report.pdf"));
    }
    pdf.outputPath = s.pdfPath;
    s.list.push_back(std::make_shared<Printer>(pdf));
    if (s.defaultIndex < 0) s.defaultIndex = 0;
    s.current = s.list[size_t(s.defaultIndex)];
    s.loaded = true;
}

State& loaded()
{
    State& s = state();
    if (!s.loaded) loadSystem(s);
    return s;
}

}  // namespace

int Printers::count() { return int(loaded().list.size()); }

std::shared_ptr<Printer> Printers::item(int index)
{
    State& s = loaded();
    if (index < 0 || index >= int(s.list.size())) com::raise(com::err::SubscriptOutOfRange);
    return s.list[size_t(index)];
}

std::shared_ptr<Printer> Printers::defaultPrinter()
{
    State& s = loaded();
    if (s.defaultIndex < 0 || s.defaultIndex >= int(s.list.size())) return nullptr;
    return s.list[size_t(s.defaultIndex)];
}

Printer& Printers::current()
{
    std::shared_ptr<Printer> p = currentShared();
    if (!p) com::raise(com::err::PrinterError, QStringLiteral("No printers are installed."));
    return *p;
}

std::shared_ptr<Printer> Printers::currentShared()
{
    State& s = loaded();
    if (s.trackDefault) return defaultPrinter();
    return s.current;
}

void Printers::setCurrent(std::shared_ptr<Printer> printer) { loaded().current = std::move(printer); }

bool Printers::trackDefault() { return loaded().trackDefault; }

void Printers::setTrackDefault(bool on)
{
    State& s = loaded();
    // Turning it off keeps the printer that is current at that moment.
    if (s.trackDefault && !on) s.current = defaultPrinter();
    s.trackDefault = on;
}

QString Printers::pdfPrinterName() { return QStringLiteral("PDF"); }

void Printers::setPdfOutputPath(const QString& path)
{
    State& s = loaded();
    s.pdfPath = path;
    for (auto& p : s.list)
        if (p->info().kind == PrinterInfo::Kind::Pdf) p->setOutputPath(path);
}

void Printers::configure(const std::vector<PrinterInfo>& printers, int defaultIndex)
{
    State& s = state();
    s.list.clear();
    for (const PrinterInfo& info : printers) s.list.push_back(std::make_shared<Printer>(info));
    s.defaultIndex = s.list.empty() ? -1 : std::clamp(defaultIndex, 0, int(s.list.size()) - 1);
    s.current = s.list.empty() ? nullptr : s.list[size_t(s.defaultIndex)];
    s.trackDefault = true;
    s.loaded = true;
}

void Printers::useSystemPrinters()
{
    State& s = state();
    loadSystem(s);
    s.trackDefault = true;
}

}  // namespace talvex::printing

// The installed printers and the current printer. The list holds the system's printers and a
// built-in PDF printer; tests replace it with printers of their own (or none at all).
#pragma once

#include "Printer.h"

#include <memory>
#include <vector>

namespace talvex::printing {

class Printers {
public:
    static int count();
    // Index 0 to count - 1; subscript out of range otherwise.
    static std::shared_ptr<Printer> item(int index);
    // The system's default printer (the first of the list when none is marked); null when empty.
    static std::shared_ptr<Printer> defaultPrinter();

    // The current printer; with no printer installed every use of it fails with the printer
    // error.
    static Printer& current();
    static std::shared_ptr<Printer> currentShared();  // null when none
    static void setCurrent(std::shared_ptr<Printer> printer);
    static bool trackDefault();
    static void setTrackDefault(bool on);

    // The name of the built-in PDF printer, and the file its save dialog proposes first.
    static QString pdfPrinterName();
    static void setPdfOutputPath(const QString& path);

    // Tests: replace the list (the current printer becomes the default one, index
    // defaultIndex, or none); an empty list means no printer installed.
    static void configure(const std::vector<PrinterInfo>& printers, int defaultIndex = 0);
    // Back to the system's printers and the PDF printer.
    static void useSystemPrinters();
};

}  // namespace talvex::printing

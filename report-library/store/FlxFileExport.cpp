// The page store's report-file members: the store's pages, fonts and settings handed to the
// report file writer.
#include "FlxFile.h"

namespace folhara {

void FlxFile::SetPaper(int32_t paperSize, double paperWidth, double paperHeight, double marginLeft, double marginTop,
                       double marginRight, double marginBottom, bool fullPaper, bool userPaper, int32_t orientation)
{
    ExportHeader& h = export_.header;
    h.paperSize = paperSize;
    h.paperWidth = paperWidth;
    h.paperHeight = paperHeight;
    h.marginLeft = marginLeft;
    h.marginTop = marginTop;
    h.marginRight = marginRight;
    h.marginBottom = marginBottom;
    h.fullPaper = fullPaper;
    h.userPaper = userPaper;
    h.orientation = orientation;
}

bool FlxFile::OpenText(int32_t pageIni, int32_t pageFin)
{
    if (QZVFileName.isEmpty()) return false;
    if (pageFin < pageIni) return false;
    if (QZVFileName.right(4).toLower() != QLatin1String(".qzv")) QZVFileName += QStringLiteral(".qzv");
    if (!export_.open(QZVFileName, pageIni, pageFin, PrinterDeviceName, fontNames_, unicodeText_)) return false;
    // Named in the store's list too: a process that dies while writing leaves it to the next
    // store's clean-up, like its pictures.
    remember(export_.temporaryPath());
    return true;
}

void FlxFile::NewPageText(int32_t pageNumber) { export_.newPage(pageNumber); }

void FlxFile::SavePageText(int32_t pageNumber)
{
    if (!export_.isOpen()) return;
    PageReader page = pageReader(pageNumber);
    HeapReader heap(heap_);
    export_.savePage(page, heap, embedImages_);
}

bool FlxFile::CloseText() { return export_.close(); }

bool FlxFile::KillText()
{
    // The file being written is dropped; a file that was there before stays as it was.
    export_.discard();
    return true;
}

}  // namespace folhara

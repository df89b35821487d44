// Reading a written PDF back with the system's PDF tools (poppler-utils): its text, its words
// with their boxes, a page as an image, and the pictures it holds with the encoding each was
// stored in.
#pragma once

#include <QImage>
#include <QRectF>
#include <QString>
#include <vector>

namespace talvex::test {

// Whether the tools are installed (a test skips itself when they are not).
bool pdfToolsPresent();
// The text of every page (pdftotext, layout kept).
QString pdfText(const QString& pdfPath);
struct PdfWord {
    QString text;
    QRectF box;  // in points from the page's top-left corner: the glyphs' boxes, ascent to descent
};
// The words of page `page` (from 1) in reading order (pdftotext -bbox).
std::vector<PdfWord> pdfWords(const QString& pdfPath, int page);
// Page `page` (from 1) rendered at `dpi`, without smoothing of lines or pictures.
QImage pdfPageImage(const QString& pdfPath, int page, int dpi);

struct PdfPicture {
    QString encoding;  // "image" (lossless), "jpeg", "jpx", ...
    QImage image;      // as stored in the file
};
// The pictures of the whole file in the order they are stored.
std::vector<PdfPicture> pdfPictures(const QString& pdfPath);

}  // namespace talvex::test

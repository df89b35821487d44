// The report file writer: header, printer name, font list, page index and every page's
// records with their texts and pictures. The file is written beside its final name and moved
// into place only when complete, so an existing file survives a failure or a cancel.
#include "FlxFile.h"

#include "ExportItemRecord.h"

#include "Principal.h"

#include "com/RuntimeError.h"
#include "runtime/Cp1252.h"

#include <QSaveFile>
#include <QtEndian>

namespace folhara {

namespace com = talvex::com;

// Only header_ is filled here. The values reach the file when OpenText writes the header, so this
// call must come first.
void FlxFile::SetPaper(int32_t paperSize, double paperWidth, double paperHeight, double marginLeft, double marginTop,
                       double marginRight, double marginBottom, bool fullPaper, bool userPaper, int32_t orientation)
{
    header_.paperSize = paperSize;
    header_.paperWidth = paperWidth;
    header_.paperHeight = paperHeight;
    header_.marginLeft = marginLeft;
    header_.marginTop = marginTop;
    header_.marginRight = marginRight;
    header_.marginBottom = marginBottom;
    header_.fullPaper = fullPaper;
    header_.userPaper = userPaper;
    header_.orientation = orientation;
}

// cancelWriting drops the temporary file, so the target keeps whatever it held before. The failure
// flag is cleared for the next export.
void FlxFile::discardExport()
{
    if (export_) export_->cancelWriting();
    export_.reset();
    exportFailed_ = false;
}

// Positions are 1-based, and exportSize_ is the number of bytes written so far. With exportSize_
// 104, writeAt(200, …) first writes 95 zeros at offsets 104 to 198, then the data from 199. The
// max keeps the size when an earlier region is overwritten, as with a record written after its
// data.
void FlxFile::writeAt(int64_t position, const QByteArray& bytes)
{
    // Gaps the writer skips are zero bytes, written out so the file never holds stray data.
    if (position - 1 > exportSize_) {
        if (!export_->seek(exportSize_)) com::raise(com::err::PathFileAccess);
        const QByteArray zeros(position - 1 - exportSize_, '\0');
        if (export_->write(zeros) != zeros.size()) com::raise(com::err::DiskFull);
        exportSize_ = position - 1;
    }
    if (export_->pos() != position - 1 && !export_->seek(position - 1)) com::raise(com::err::PathFileAccess);
    if (export_->write(bytes) != bytes.size()) com::raise(com::err::DiskFull);
    exportSize_ = std::max<int64_t>(exportSize_, position - 1 + bytes.size());
}

bool FlxFile::OpenText(int32_t pageIni, int32_t pageFin)
{
    // An empty name, a reversed range, a failed open and a failed header write all return false
    // without raising.
    if (QZVFileName.isEmpty()) return false;
    if (pageFin < pageIni) return false;
    discardExport();

    QString fontList;
    // Every font name from index 1 is followed by ';', so "Sans" alone gives "Sans;".
    for (size_t i = 1; i < fontNames_.size(); ++i) fontList += fontNames_[i] + QLatin1Char(';');
    // The extension is appended unless the name already ends in .qzv in any letter case.
    if (QZVFileName.right(4).toLower() != QLatin1String(".qzv")) QZVFileName += QStringLiteral(".qzv");

    header_.pageIni = pageIni;
    header_.pageFin = pageFin;
    // Both lengths count two bytes per character, while the bytes written are CP-1252, one per
    // character, resized to that length. A 3-character name takes 6 bytes: 3 of text and 3 zeros.
    header_.printerNameLength = int32_t(PrinterDeviceName.size() * 2);
    header_.fontListLength = int32_t(fontList.size() * 2);
    header_.unicode = unicodeText_;
    const int32_t pages = pageFin - pageIni + 1;
    // Slots are 1-based, one per page in the range: pages 3 to 5 give slots 1 to 3 in a vector of
    // 4.
    exportIndex_.assign(size_t(pages) + 1, 0);

    export_ = std::make_unique<QSaveFile>(QZVFileName);
    // Without a temporary file, open fails here instead of writing straight into the existing
    // report.
    export_->setDirectWriteFallback(false);
    exportSize_ = 0;
    // Picture offsets are reset so that reuse never points into an earlier export.
    embedded_.assign(1, EmbeddedPicture{});
    if (!export_->open(QIODevice::WriteOnly)) {
        export_.reset();
        return false;
    }
    try {
        header_.printerNameOffset = ExportHeader::PrinterNameStart;
        // Sections follow each other from 113. With a 6-byte name, "Sans;" (10 bytes) and 3 pages:
        // fonts start at 119, the index at 129 with 12 bytes, and data at 141.
        exportPosition_ = ExportHeader::PrinterNameStart;
        QByteArray name = talvex::runtime::toCp1252(PrinterDeviceName);
        name.resize(header_.printerNameLength, '\0');
        exportPosition_ += header_.printerNameLength;
        header_.fontListOffset = exportPosition_;
        QByteArray fonts = talvex::runtime::toCp1252(fontList);
        fonts.resize(header_.fontListLength, '\0');
        exportPosition_ += header_.fontListLength;
        header_.pageIndexOffset = exportPosition_;
        header_.pageIndexLength = pages * 4;
        exportPosition_ += header_.pageIndexLength;
        header_.firstDataOffset = exportPosition_;

        writeAt(1, header_.toBytes());
        writeAt(ExportHeader::Size + 1, QByteArray(8, '\0'));
        writeAt(header_.printerNameOffset, name);
        writeAt(header_.fontListOffset, fonts);
        // The index is written as zeros here and replaced with the real offsets by CloseText.
        writeAt(header_.pageIndexOffset, QByteArray(header_.pageIndexLength, '\0'));
        exportIndex_[1] = header_.firstDataOffset;
    } catch (const com::RuntimeError&) {
        discardExport();
        return false;
    }
    return true;
}

void FlxFile::NewPageText(int32_t pageNumber)
{
    // The slot is relative to pageIni: with pageIni 3, page 4 is slot 2. The page starts wherever
    // the writer stands now, so this must precede that page's SavePageText.
    const int64_t slot = int64_t(pageNumber) - header_.pageIni + 1;
    if (slot < 1 || slot >= int64_t(exportIndex_.size())) com::raise(com::err::SubscriptOutOfRange);
    exportIndex_[size_t(slot)] = exportPosition_;
}

void FlxFile::ExportString(int32_t dataOffset, int32_t& dataLength)
{
    // The text comes from the cursor's current item, so this only works inside SavePageText's
    // walk.
    const QString text = ReadString(currentItem_.textPosition, currentItem_.textLength);
    QByteArray bytes;
    if (unicodeText_) {
        bytes.resize(text.size() * 2);
        for (qsizetype i = 0; i < text.size(); ++i) qToLittleEndian<uint16_t>(text[i].unicode(), bytes.data() + i * 2);
    } else {
        bytes = talvex::runtime::toCp1252(text);
    }
    writeAt(dataOffset, bytes);
    // The length is in bytes written, which for a CP-1252 text is half its UTF-16 length.
    dataLength = int32_t(bytes.size());
}

void FlxFile::ExportPicture(const QString& path, int32_t position, int32_t& dataOffset, int32_t& dataLength,
                            int32_t& after)
{
    // Entry 0 stands for no picture: a record without a path points at no bytes.
    for (const EmbeddedPicture& e : embedded_) {
        // A path already embedded reuses its bytes. The new record then ends at position, so the
        // next record follows right after the data gap.
        if (e.name == path) {
            dataOffset = e.position;
            dataLength = e.length;
            after = position;
            return;
        }
    }
    QFile picture(path);
    const qint64 size = picture.size();
    // The size is taken before the read. A file that shrinks meanwhile ends in an empty read and
    // raises InputPastEnd.
    embedded_.push_back({path, position, int32_t(size)});
    if (!picture.open(QIODevice::ReadOnly)) com::raise(com::err::FileNotFound, path);
    // A fixed buffer: memory does not grow with the picture.
    constexpr qint64 chunk = 16384;
    qint64 left = size;
    int64_t at = position;
    while (left > 0) {
        const QByteArray bytes = picture.read(std::min(chunk, left));
        if (bytes.isEmpty()) com::raise(com::err::InputPastEnd, path);
        writeAt(at, bytes);
        at += bytes.size();
        left -= bytes.size();
    }
    dataOffset = position;
    dataLength = int32_t(size);
    after = position + int32_t(size);
}

void FlxFile::SavePageText(int32_t pageNumber)
{
    // Without an open export, the page is silently skipped.
    if (!export_) return;
    try {
        for (GoToPage(pageNumber); !IsOtherPage(pageNumber); NextItem()) {
            const PageItemRecord& item = currentItem_;
            const int32_t p = exportPosition_;
            switch (item.kind) {
            case 'T': {
                // The text is written before its record, at TextDataGap past the record's start.
                // The record then points at it and at the byte just after it.
                const int32_t dataOffset = p + ExportItemRecord::TextDataGap;
                int32_t dataLength = 0;
                ExportString(dataOffset, dataLength);
                const int32_t next = dataOffset + dataLength;
                writeAt(p, ExportItemRecord::text(item, dataLength, dataOffset, next));
                exportPosition_ = next;
                break;
            }
            case 'I': {
                // With embedding off, a picture gets no record at all and exportPosition_ stays
                // put.
                if (!embedImages_) break;
                const QString path = ReadString(item.namePosition, item.nameLength);
                int32_t dataOffset = 0, dataLength = 0, after = 0;
                ExportPicture(path, p + ExportItemRecord::PictureDataGap, dataOffset, dataLength, after);
                writeAt(p, ExportItemRecord::picture(item, dataLength, dataOffset, after));
                exportPosition_ = after;
                break;
            }
            case 'L':
                // Lines and shapes carry no data: each advances by its fixed step, and the bytes
                // past the record are left as zeros.
                writeAt(p, ExportItemRecord::line(item, p + ExportItemRecord::LineStep));
                exportPosition_ = p + ExportItemRecord::LineStep;
                break;
            case 'S':
                writeAt(p, ExportItemRecord::shape(item, p + ExportItemRecord::ShapeStep));
                exportPosition_ = p + ExportItemRecord::ShapeStep;
                break;
            // A kind not listed writes nothing and leaves the position as it is.
            default: break;
            }
        }
    } catch (const com::RuntimeError&) {
        // The file can no longer be complete: closing it must report the failure.
        exportFailed_ = true;
        // The error still reaches the caller after the flag is set.
        throw;
    }
}

bool FlxFile::CloseText()
{
    if (!export_) return false;
    // A page that failed earlier makes the whole file incomplete, so it is dropped and never
    // committed.
    if (exportFailed_) {
        discardExport();
        return false;
    }
    bool ok = true;
    try {
        QByteArray index(int(exportIndex_.size() - 1) * 4, '\0');
        for (size_t i = 1; i < exportIndex_.size(); ++i)
            qToLittleEndian<int32_t>(exportIndex_[i], index.data() + (i - 1) * 4);
        writeAt(header_.pageIndexOffset, index);
        // commit moves the finished file over QZVFileName. Either way, export_ is released
        // afterwards.
        ok = export_->commit();
    } catch (const com::RuntimeError&) {
        export_->cancelWriting();
        ok = false;
    }
    export_.reset();
    exportFailed_ = false;
    return ok;
}

bool FlxFile::KillText()
{
    // The file being written is dropped; a file that was there before stays as it was.
    discardExport();
    // The result is always true, whether or not an export was open.
    return true;
}

}  // namespace folhara

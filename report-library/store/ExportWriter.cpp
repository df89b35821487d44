// Writing a report file in one pass: header and slots at open, records page by page, the page
// index in place at close, then the move over the final name.
#include "ExportWriter.h"

#include "ExportItemRecord.h"
#include "FileLayer.h"
#include "PageReader.h"

#include "com/RuntimeError.h"
#include "runtime/Cp1252.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QtEndian>
#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <new>

namespace folhara {

namespace com = talvex::com;

namespace {

constexpr int64_t MaxPosition = std::numeric_limits<int32_t>::max();

// A position written into the file: a Long, so the file cannot grow past what it reaches.
int32_t position32(int64_t position)
{
    if (position > MaxPosition) com::raise(com::err::Overflow);
    return int32_t(position);
}

QByteArray ansiSlot(const QString& text, int64_t length)
{
    QByteArray bytes = talvex::runtime::toCp1252(text);
    bytes.resize(qsizetype(length), '\0');
    return bytes;
}

std::string_view view(const QByteArray& bytes) { return {bytes.constData(), size_t(bytes.size())}; }

}  // namespace

ExportWriter::~ExportWriter() { discard(); }

void ExportWriter::fail(ExportFailure::Step step, const QString& path)
{
    const int systemError = errno;
    if (failure_.step != ExportFailure::Step::None) return;
    failure_ = {step, systemError, path};
}

void ExportWriter::discard()
{
    if (!file_.isOpen()) return;
    const QString temporary = file_.path();
    file_.close();
    FileLayer::current().remove(QFile::encodeName(temporary));
    failed_ = false;
}

bool ExportWriter::open(const QString& fileName, int32_t pageIni, int32_t pageFin, const QString& printerName,
                        const std::vector<QString>& fontNames, bool unicode)
{
    failure_ = {};
    if (pageFin < pageIni) return false;
    QString fontList;
    for (size_t i = 1; i < fontNames.size(); ++i) fontList += fontNames[i] + QLatin1Char(';');

    // Every slot's position is a Long: a range whose index they cannot reach is refused before
    // anything is allocated or written.
    const int64_t nameLength = int64_t(printerName.size()) * 2;
    const int64_t fontLength = int64_t(fontList.size()) * 2;
    const int64_t pages = int64_t(pageFin) - pageIni + 1;
    const int64_t indexLength = pages * 4;
    const int64_t fontOffset = ExportHeader::PrinterNameStart + nameLength;
    const int64_t indexOffset = fontOffset + fontLength;
    const int64_t firstData = indexOffset + indexLength;
    if (firstData > MaxPosition) return false;
    discard();

    // Beside the final name, so the move is a rename on one disk.
    bool created = false;
    QString temporary;
    for (int attempt = 0; attempt < 16 && !created; ++attempt) {
        temporary =
            fileName
            + QStringLiteral(".%1").arg(QRandomGenerator::global()->generate() & 0xFFFFFF, 6, 16, QLatin1Char('0'));
        created = file_.open(temporary, O_RDWR | O_CREAT | O_EXCL, 0666);
        if (!created && errno != EEXIST) break;
    }
    if (!created) {
        fail(ExportFailure::Step::Create, fileName);
        return false;
    }
    // A file replaced keeps its permissions.
    if (QFile::exists(fileName)) QFile::setPermissions(temporary, QFile::permissions(fileName));

    target_ = fileName;
    unicode_ = unicode;
    failed_ = false;
    pages_ = pages;
    index_.clear();
    embedded_.clear();
    embedded_.insert(QString(), EmbeddedPicture{});  // a record without a path points at no bytes
    header.pageIni = pageIni;
    header.pageFin = pageFin;
    header.printerNameOffset = ExportHeader::PrinterNameStart;
    header.printerNameLength = int32_t(nameLength);
    header.fontListOffset = int32_t(fontOffset);
    header.fontListLength = int32_t(fontLength);
    header.pageIndexOffset = int32_t(indexOffset);
    header.pageIndexLength = int32_t(indexLength);
    header.unicode = unicode;
    header.firstDataOffset = int32_t(firstData);
    try {
        // The first page's start is known now; NewPageText records the others.
        index_.push_back(int32_t(firstData));
        file_.append(view(header.toBytes()));
        file_.appendZeros(8);
        file_.append(view(ansiSlot(printerName, nameLength)));
        file_.append(view(ansiSlot(fontList, fontLength)));
        file_.appendZeros(indexLength);
        position_ = firstData;
    } catch (const com::RuntimeError&) {
        fail(ExportFailure::Step::Write, fileName);
        discard();
        return false;
    } catch (const std::bad_alloc&) {
        fail(ExportFailure::Step::Write, fileName);
        discard();
        return false;
    }
    return true;
}

void ExportWriter::newPage(int32_t pageNumber)
{
    const int64_t slot = int64_t(pageNumber) - header.pageIni + 1;
    if (slot < 1 || slot > pages_) com::raise(com::err::SubscriptOutOfRange);
    if (int64_t(index_.size()) < slot) index_.resize(size_t(slot), 0);
    index_[size_t(slot) - 1] = position32(position_);
}

void ExportWriter::placeAt(int64_t position, std::string_view bytes)
{
    const int64_t gap = position - 1 - file_.size();
    if (gap > 0) file_.appendZeros(gap);
    file_.append(bytes);
}

void ExportWriter::copyPicture(const QString& path, int64_t position, int64_t length)
{
    QFile picture(path);
    if (!picture.open(QIODevice::ReadOnly)) com::raise(com::err::FileNotFound, path);
    // A fixed buffer: memory does not grow with the picture.
    char chunk[16384];
    int64_t left = length;
    int64_t at = position;
    while (left > 0) {
        const qint64 got = picture.read(chunk, std::min<int64_t>(sizeof chunk, left));
        if (got <= 0) com::raise(com::err::InputPastEnd, path);
        placeAt(at, std::string_view(chunk, size_t(got)));
        at += got;
        left -= got;
    }
}

void ExportWriter::savePage(PageReader& page, HeapReader& heap, bool embedImages)
{
    // A file that can no longer be completed takes no more pages; its close reports it.
    if (!isOpen() || failed_) return;
    try {
        char record[ExportItemRecord::MaxSize];
        PageItemRecord item;
        while (page.next(item)) {
            const int64_t p = position_;
            switch (item.kind) {
            case ItemKind::Text: {
                // The record, its gap, then the text in UTF-16LE or in ANSI.
                // The heap already holds the UTF-16LE bytes; ANSI goes through the text.
                const int64_t dataOffset = p + ExportItemRecord::TextDataGap;
                QByteArray ansi;
                std::string_view data;
                if (unicode_) {
                    data = heap.bytes(item.textPosition, item.textLength);
                } else {
                    ansi = talvex::runtime::toCp1252(heap.read(item.textPosition, item.textLength));
                    data = view(ansi);
                }
                const int64_t next = dataOffset + int64_t(data.size());
                ExportItemRecord::text(record, item, int32_t(data.size()), position32(dataOffset), position32(next));
                placeAt(p, std::string_view(record, ExportItemRecord::TextSize));
                placeAt(dataOffset, data);
                position_ = next;
                break;
            }
            case ItemKind::Picture: {
                if (!embedImages) break;
                // Each picture file's bytes once per file, right after the first record using it.
                const QString path = heap.read(item.namePosition, item.nameLength);
                const int64_t dataOffset = p + ExportItemRecord::PictureDataGap;
                int64_t after = dataOffset;
                auto placed = embedded_.constFind(path);
                const bool first = placed == embedded_.constEnd();
                if (first) {
                    const int64_t length = QFileInfo(path).size();
                    after = dataOffset + length;
                    position32(after);
                    placed = embedded_.insert(path, EmbeddedPicture{int32_t(dataOffset), int32_t(length)});
                }
                ExportItemRecord::picture(record, item, placed->length, placed->position, position32(after));
                placeAt(p, std::string_view(record, ExportItemRecord::PictureSize));
                if (first) copyPicture(path, dataOffset, placed->length);
                position_ = after;
                break;
            }
            case ItemKind::Line:
                ExportItemRecord::line(record, item, position32(p + ExportItemRecord::LineStep));
                placeAt(p, std::string_view(record, ExportItemRecord::LineSize));
                position_ = p + ExportItemRecord::LineStep;
                break;
            case ItemKind::Shape:
                ExportItemRecord::shape(record, item, position32(p + ExportItemRecord::ShapeStep));
                placeAt(p, std::string_view(record, ExportItemRecord::ShapeSize));
                position_ = p + ExportItemRecord::ShapeStep;
                break;
            default: break;
            }
        }
    } catch (...) {
        // The file can no longer be complete: closing it must report the failure.
        fail(ExportFailure::Step::Write, target_);
        failed_ = true;
        throw;
    }
}

bool ExportWriter::close()
{
    if (!isOpen()) return false;
    if (failed_) {
        discard();
        return false;
    }
    try {
        // The index slot was written as zeros; the pages written so far fill its start.
        QByteArray index(qsizetype(index_.size()) * 4, '\0');
        for (size_t i = 0; i < index_.size(); ++i) qToLittleEndian<int32_t>(index_[i], index.data() + i * 4);
        file_.writeAt(header.pageIndexOffset - 1, view(index));
        file_.sync();
    } catch (const com::RuntimeError&) {
        fail(ExportFailure::Step::Finish, target_);
        discard();
        return false;
    }
    const QString temporary = file_.path();
    const bool closed = file_.close();
    if (!closed || FileLayer::current().rename(QFile::encodeName(temporary), QFile::encodeName(target_)) != 0) {
        fail(ExportFailure::Step::Finish, target_);
        FileLayer::current().remove(QFile::encodeName(temporary));
        return false;
    }
    return true;
}

}  // namespace folhara

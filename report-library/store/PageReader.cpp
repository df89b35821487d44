// The page and heap readers: block reads through the store's buffered files.
#include "PageReader.h"

#include "BufferedFile.h"

#include "com/RuntimeError.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>

namespace folhara {

PageReader::PageReader(const BufferedFile& items, int32_t pageNumber, int32_t firstRecord, int32_t endRecord,
                       int32_t expectedEnd)
    : items_(items)
    , pageNumber_(pageNumber)
    , nextRecord_(firstRecord)
    , endRecord_(endRecord)
    , expectedEnd_(expectedEnd)
{
    // An empty reader (first record 0) or a page with no record written yet (first 5, end 5)
    // returns nothing.
    ended_ = firstRecord < 1 || firstRecord >= endRecord;
}

bool PageReader::fill()
{
    // Up to the page's expected end in one read. There one record tells whether the page runs
    // past it (page numbers given out of order); such a page goes on block by block.
    int32_t want = MaxBlockRecords;
    // Example: cursor at 10 and expected end at 40 gives 30 records. At the expected end, one
    // record probes whether the page runs on. Past it, a full block is read.
    if (expectedEnd_ > nextRecord_) want = expectedEnd_ - nextRecord_;
    else if (expectedEnd_ == nextRecord_) want = 1;
    // Example: end record 35 with cursor at 10 limits the read to 25. next() has already checked
    // that the cursor is below the end, so the upper bound is at least 1.
    want = std::clamp(want, 1, std::min(MaxBlockRecords, endRecord_ - nextRecord_));
    block_.resize(size_t(want) * PageItemRecord::Size);
    // Record numbers start at 1, so record 1 lies at offset 0 and record n at (n-1)*70.
    const int64_t offset = int64_t(nextRecord_ - 1) * PageItemRecord::Size;
    const size_t got = items_.readAt(offset, block_.data(), block_.size());
    blockFirst_ = nextRecord_;
    // A partial record at the end is dropped by the division; no whole record ends the page.
    blockCount_ = int32_t(got / PageItemRecord::Size);
    return blockCount_ > 0;
}

bool PageReader::next(PageItemRecord& item)
{
    if (ended_) return false;
    // The block starts empty, so the first call reads; later calls read again only once the cursor
    // has passed the block.
    if (nextRecord_ >= endRecord_ || (nextRecord_ >= blockFirst_ + blockCount_ && !fill())) {
        ended_ = true;
        return false;
    }
    item = PageItemRecord::fromBytes(block_.data() + size_t(nextRecord_ - blockFirst_) * PageItemRecord::Size);
    // A record of another page ends this one; the cursor stays on that record.
    if (item.page != pageNumber_) {
        ended_ = true;
        return false;
    }
    ++nextRecord_;
    return true;
}

std::string_view HeapReader::bytes(int32_t position, int32_t length)
{
    // An empty length returns an empty view without touching the heap, even when no heap is open.
    if (length <= 0) return {};
    if (!heap_.isOpen() || position < 1) talvex::com::raise(talvex::com::err::BadFileNameOrNumber);
    const int64_t offset = int64_t(position) - 1;
    const int64_t end = offset + length;
    // The window is read again only when the range falls outside it. It is sized to at least 32
    // KiB or the length, then cut to what the read returned.
    if (windowStart_ < 0 || offset < windowStart_ || end > windowStart_ + int64_t(window_.size())) {
        window_.resize(size_t(std::max<int64_t>(Window, length)));
        window_.resize(heap_.readAt(offset, window_.data(), window_.size()));
        windowStart_ = offset;
    }
    const int64_t available =
        std::max<int64_t>(std::min<int64_t>(end, windowStart_ + int64_t(window_.size())) - offset, 0);
    // The length is rounded down to whole characters: 5 bytes give 4, two characters.
    return {window_.data() + (offset - windowStart_), size_t(available / 2 * 2)};  // whole characters
}

QString HeapReader::read(int32_t position, int32_t length)
{
    const std::string_view utf16 = bytes(position, length);
    QString text(qsizetype(utf16.size() / 2), Qt::Uninitialized);
    // A little-endian host takes the bytes as they are; any other host converts each code unit.
    if constexpr (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
        if (!utf16.empty()) std::memcpy(text.data(), utf16.data(), utf16.size());  // an empty view may hold no pointer
    } else {
        for (qsizetype i = 0; i < text.size(); ++i) text[i] = QChar(qFromLittleEndian<uint16_t>(utf16.data() + i * 2));
    }
    return text;
}

}  // namespace folhara

// Reading the page store back: a page's items in the order they were appended, and the texts of
// the string heap. Each reader has its own cursor and buffer and only reads the store's files,
// so a replay and an export never disturb each other or the appends. A page costs one read of
// its records and about one read of its texts, wherever it lies in the store.
#pragma once

#include "PageItemRecord.h"

#include <QString>
#include <cstdint>
#include <string_view>
#include <vector>

namespace folhara {

class BufferedFile;

// Walks one page: from its first record while the records carry its number, up to the last
// record written. A record that cannot be read ends the page.
class PageReader {
public:
    // `firstRecord`: the page's first record number (from 1); `endRecord`: the first record
    // not written; `expectedEnd`: where the page is expected to end (the next page's first
    // record), so the page is read in one block.
    PageReader(const BufferedFile& items, int32_t pageNumber, int32_t firstRecord, int32_t endRecord,
               int32_t expectedEnd);

    // The next item of the page into `item`; false once the page has ended.
    bool next(PageItemRecord& item);

private:
    static constexpr int32_t MaxBlockRecords = 1024;

    bool fill();

    const BufferedFile& items_;
    int32_t pageNumber_;
    int32_t nextRecord_;  // the record `next` returns
    int32_t endRecord_;
    int32_t expectedEnd_;
    bool ended_ = false;
    std::vector<char> block_;
    int32_t blockFirst_ = 0;  // record number of the block's first record
    int32_t blockCount_ = 0;
};

// The texts of the string heap, read through a window that serves neighbouring texts (those of
// one page) from one read.
class HeapReader {
public:
    explicit HeapReader(const BufferedFile& heap) : heap_(heap) {}

    // `length` bytes at heap position `position` (from 1) as UTF-16LE text, as much of it as
    // the heap holds; a position before 1, or no heap, is the bad-file error.
    QString read(int32_t position, int32_t length);
    // The same text as its UTF-16LE bytes, valid until the next read.
    std::string_view bytes(int32_t position, int32_t length);

private:
    static constexpr int64_t Window = 32 * 1024;

    const BufferedFile& heap_;
    std::vector<char> window_;
    int64_t windowStart_ = -1;  // file offset of the window's first byte
};

}  // namespace folhara

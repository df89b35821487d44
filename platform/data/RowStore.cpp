// RowStore: rows packed into large blocks, a tag byte and a few bytes per value.
#include "RowStore.h"

#include "Session.h"

#include <QDate>
#include <QTime>

#include <algorithm>
#include <mutex>

namespace talvex::data::detail {

using com::Variant;

namespace {

// The usual block size and the only size the shared pool takes back. A row larger than this gets a
// block of its own exact size.
constexpr size_t BlockSize = size_t(1) << 20;
// The most bytes one in-order read of a spilled block asks the file for.
constexpr size_t ReadAhead = size_t(64) << 10;  // of a block in the file

// Parses "YYYY-MM-DD" (10 bytes) or "YYYY-MM-DD HH:MM:SS" (19 bytes) into a date serial. Any other
// shape returns false, and encodeColumn then takes the slower readValue path.
bool fastDate(const char* p, int n, double& serial)
{
    if (n != 19 && n != 10) return false;
    // Reads len digits starting at at. Any non-digit, a sign or a space included, fails the whole
    // parse.
    auto num = [p](int at, int len, int& v) {
        v = 0;
        for (int i = at; i < at + len; ++i) {
            if (p[i] < '0' || p[i] > '9') return false;
            v = v * 10 + (p[i] - '0');
        }
        return true;
    };
    int y, mo, d, h = 0, mi = 0, sec = 0;
    if (!num(0, 4, y) || p[4] != '-' || !num(5, 2, mo) || p[7] != '-' || !num(8, 2, d)) return false;
    if (n == 19
        && (p[10] != ' ' || !num(11, 2, h) || p[13] != ':' || !num(14, 2, mi) || p[16] != ':' || !num(17, 2, sec)))
        return false;
    // QDate and QTime check the ranges the digit checks do not: a month 13 or an hour 24 makes
    // isValid false.
    const QDate date(y, mo, d);
    const QTime time(h, mi, sec);
    if (!date.isValid() || !time.isValid()) return false;
    serial = com::Date::fromDate(date, time).serial();
    return true;
}

// Shared by every RowStore. The mutex orders the deleters and newBlock against each other. At most
// Keep blocks of 1 MiB are held.
struct BlockPool {
    static constexpr size_t Keep = 64;  // blocks of BlockSize, 64 MB at most
    std::mutex mutex;
    std::vector<char*> blocks;
    ~BlockPool()
    {
        for (char* p : blocks) delete[] p;
    }
};
BlockPool& blockPool()
{
    // Built on the first call; its destructor frees what is still pooled at program exit.
    static BlockPool pool;
    return pool;
}

}  // namespace

void RowStore::BlockDeleter::operator()(char* p) const
{
    // Only standard-size blocks are pooled. Oversized blocks, and any block arriving when the pool
    // already holds Keep, are freed.
    if (size == BlockSize) {
        BlockPool& pool = blockPool();
        std::lock_guard lock(pool.mutex);
        if (pool.blocks.size() < BlockPool::Keep) {
            pool.blocks.push_back(p);
            return;
        }
    }
    delete[] p;
}

RowStore::Block RowStore::newBlock(size_t size)
{
    // Takes a pooled block only for the standard size. The deleter records the size, so the memory
    // can later go back to the pool.
    if (size == BlockSize) {
        BlockPool& pool = blockPool();
        std::lock_guard lock(pool.mutex);
        if (!pool.blocks.empty()) {
            char* p = pool.blocks.back();
            pool.blocks.pop_back();
            return Block(p, BlockDeleter{size});
        }
    }
    return Block(new char[size], BlockDeleter{size});
}

void RowStore::spillFullBlocks()
{
    // Only before the first row: the rows' lengths are kept from there on.
    if (!spill_ && starts_.empty()) spill_ = std::make_unique<SpillFile>();
}

// Maps a Variant to a tag. Integer, Long and Byte are all packed as a 32-bit long, Single is
// widened to double, and any other type is stored as the UTF-8 of its string.
void RowStore::add(const Variant& value)
{
    switch (value.type()) {
    case com::VarType::Null: addNull(); return;
    // Empty keeps its own tag, so get returns Variant() and not Null.
    case com::VarType::Empty: *room(1) = TagEmpty; return;
    case com::VarType::Boolean: addBool(value.toBool()); return;
    case com::VarType::Integer:
    case com::VarType::Long:
    case com::VarType::Byte: addLong(value.toLong()); return;
    case com::VarType::Single:
    case com::VarType::Double: addDouble(value.toDouble()); return;
    case com::VarType::Currency: addCurrency(value.toCurrency().raw()); return;
    case com::VarType::Date: addDate(value.toDate().serial()); return;
    default: {
        const QByteArray text = value.toString().toUtf8();
        addText(text.constData(), static_cast<int>(text.size()));
        return;
    }
    }
}

void RowStore::startBlock(size_t bytes)
{
    Block memory;
    if (spill_ && !blocks_.empty()) {
        // The full block goes to the file and its memory takes the next rows.
        StoredBlock& full = blocks_.back();
        // A negative position means the file did not take the block. The block then stays in
        // memory and a fresh block takes the next rows.
        const int64_t at = spill_->append(full.memory.get(), full.used);
        if (at >= 0) {
            full.spilledAt = at;
            memory = std::move(full.memory);
        }
    }
    // A row longer than BlockSize gets a block of just its size. A 3 MiB row gets a 3 MiB block
    // that the pool will not keep.
    const size_t size = std::max(BlockSize, bytes);
    // Spilled memory is reused only if it is large enough. Otherwise the reassignment hands it to
    // its deleter, which may pool it.
    if (!memory || memory.get_deleter().size < size) memory = newBlock(size);
    blockSize_ = memory.get_deleter().size;
    blockUsed_ = 0;
    blocks_.push_back({std::move(memory), -1, 0});
}

void RowStore::endRow(int replacing)
{
    const size_t n = used_;
    // A row that does not fit starts a new block, so a row never spans two blocks.
    if (blocks_.empty() || blockUsed_ + n > blockSize_) startBlock(n);
    StoredBlock& block = blocks_.back();
    std::memcpy(block.memory.get() + blockUsed_, scratch_.data(), n);
    // The Place is taken before blockUsed_ advances, so the offset is where the row starts.
    const Place place{uint32_t(blocks_.size() - 1), uint32_t(blockUsed_)};
    blockUsed_ += n;
    // used bounds both what a spill writes and how far a read ahead may go.
    block.used = uint32_t(blockUsed_);
    if (replacing >= 0) {
        // The replacement is written at the end of the last block. The old copy's bytes stay
        // behind unused.
        starts_[replacing] = place;
        if (spill_) rowBytes_[replacing] = uint32_t(n);
    } else {
        starts_.push_back(place);
        if (spill_) rowBytes_.push_back(uint32_t(n));
    }
}

const char* RowStore::rowAt(int row) const
{
    const Place place = starts_[row];
    const StoredBlock& block = blocks_[place.block];
    // lastRead_ is updated for rows in memory too, so a walk stays in order across them.
    const bool walking = row == lastRead_ + 1;
    lastRead_ = row;
    if (block.memory) return block.memory.get() + place.offset;
    // A walk in order (a report's) takes the rows after this one in the same read; a jump (a
    // sorted walk, a position) reads the row alone instead of a window it would not use.
    const size_t bytes = rowBytes_[row];
    return spill_->read(block.spilledAt + place.offset, bytes,
                        walking ? std::min<size_t>(block.used - place.offset, ReadAhead) : bytes);
}

// Skips the earlier cells by their tags: 5 bytes for a long, 9 for a double, currency or date, 5 +
// n for text and 1 for the rest. After a long and the text "ab", column 2 starts at 5 + 7 = 12.
const char* RowStore::cellAt(int row, int column) const
{
    const char* p = rowAt(row);
    for (int c = 0; c < column; ++c) {
        switch (*p) {
        case TagLong: p += 5; break;
        case TagDouble:
        case TagCurrency:
        case TagDate: p += 9; break;
        case TagText: {
            int32_t n;
            std::memcpy(&n, p + 1, sizeof n);
            p += 5 + n;
            break;
        }
        default: p += 1; break;
        }
    }
    return p;
}

Variant RowStore::get(int row, int column) const
{
    const char* p = cellAt(row, column);
    switch (*p) {
    case TagNull:
    // A foreign value reads as Null like a real Null; only isForeign tells them apart.
    case TagForeign: return Variant::null();
    case TagEmpty: return Variant();
    case TagFalse: return Variant(false);
    case TagTrue: return Variant(true);
    case TagLong: {
        int32_t v;
        std::memcpy(&v, p + 1, sizeof v);
        return Variant(v);
    }
    case TagCurrency: {
        int64_t v;
        std::memcpy(&v, p + 1, sizeof v);
        return Variant(com::Currency::fromRaw(v));
    }
    case TagDouble:
    case TagDate: {
        double v;
        std::memcpy(&v, p + 1, sizeof v);
        return *p == TagDate ? Variant(com::Date::fromSerial(v)) : Variant(v);
    }
    // Only TagText is left here: a 4-byte length, then that many bytes of UTF-8.
    default: {
        int32_t n;
        std::memcpy(&n, p + 1, sizeof n);
        return Variant(QString::fromUtf8(p + 5, n));
    }
    }
}

bool RowStore::text(int row, int column, const char*& utf8, int& bytes) const
{
    const char* p = cellAt(row, column);
    // Not text gives false, and the caller then uses get. The pointer goes straight into the block
    // or the file buffer, so no copy is made.
    if (*p != TagText) return false;
    int32_t n;
    std::memcpy(&n, p + 1, sizeof n);
    utf8 = p + 5;
    bytes = n;
    return true;
}

// Fast paths pack the common pairs of storage class and column type directly. Every case that
// breaks out falls back to readValue and add, so the packed value always matches what readValue
// would return.
bool encodeColumn(RowStore& rows, sqlite3_stmt* s, int i, ColumnType type)
{
    const int storage = sqlite3_column_type(s, i);
    switch (storage) {
    case SQLITE_NULL:
        // A Null in a Yes/No column is packed as false, as readValue reads it.
        if (type == ColumnType::Boolean) rows.addBool(false);
        else rows.addNull();
        return false;
    case SQLITE_INTEGER: {
        const sqlite3_int64 v = sqlite3_column_int64(s, i);
        switch (type) {
        case ColumnType::Unknown:
            // An integer outside the 32-bit range becomes a double, as readValue does for Unknown.
            if (v >= INT32_MIN && v <= INT32_MAX) rows.addLong(static_cast<int32_t>(v));
            else rows.addDouble(static_cast<double>(v));
            return false;
        case ColumnType::Long:
            // Out of range for a Long: readValue then marks the value foreign.
            if (v < INT32_MIN || v > INT32_MAX) break;
            rows.addLong(static_cast<int32_t>(v));
            return false;
        case ColumnType::Currency: {
            com::Currency amount;
            // moneyFromInteger fails when scaling to four places would overflow, and readValue
            // then judges the value.
            if (!moneyFromInteger(v, amount)) break;
            rows.addCurrency(amount.raw());
            return false;
        }
        case ColumnType::Boolean: rows.addBool(v != 0); return false;
        default: break;
        }
        break;
    }
    case SQLITE_TEXT: {
        const char* p = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
        const int n = sqlite3_column_bytes(s, i);
        if (type == ColumnType::Text || type == ColumnType::Unknown) {
            rows.addText(p, n);
            return false;
        }
        double serial;
        // Text that fastDate rejects, or a serial outside storableSerial, goes to readValue, which
        // also accepts other stored forms.
        if (type == ColumnType::Date && fastDate(p, n, serial) && storableSerial(serial)) {
            rows.addDate(serial);
            return false;
        }
        break;
    }
    default: break;
    }
    bool foreign = false;
    const Variant value = readValue(s, i, type, &foreign);
    // The foreign tag is packed in place of the Null that readValue returned, so isForeign can
    // report it later.
    if (foreign) rows.addForeign();
    else rows.add(value);
    return foreign;
}

}  // namespace talvex::data::detail

// RowStore: the rows a recordset holds. Each row is packed into a few bytes per value (a tag
// byte, then the value; text kept as the UTF-8 the database gave) in large blocks, so 100,000
// rows take a few allocations; values become Variants only when asked for. Rows that will only
// be read (a read-only recordset's) may go to a temporary file block by block as they are
// read, so that a big result costs about one block of memory. Internal to the data layer: the
// public Recordset header does not show it.
#pragma once

#include "CellSource.h"
#include "SpillFile.h"
#include "TableInfo.h"

#include "com/Variant.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace talvex::data::detail {

class RowStore final : public CellSource {
public:
    // Before the first row: from then on every block but the one being filled goes to a
    // temporary file (kept in memory when the file cannot take it). For rows read in order: a
    // read elsewhere costs a read of the file.
    void spillFullBlocks();
    int size() const { return static_cast<int>(starts_.size()); }

    // A row is built value by value between beginRow and endRow.
    void beginRow() { used_ = 0; }
    void add(const com::Variant& value);
    void addNull() { *room(1) = TagNull; }
    // A value another program stored that the column's type cannot hold: reads as Null.
    void addForeign() { *room(1) = TagForeign; }
    void addBool(bool v) { *room(1) = v ? TagTrue : TagFalse; }
    void addLong(int32_t v) { put(TagLong, v); }
    void addCurrency(int64_t raw) { put(TagCurrency, raw); }
    void addDouble(double v) { put(TagDouble, v); }
    void addDate(double serial) { put(TagDate, serial); }
    void addText(const char* utf8, int bytes)
    {
        char* p = room(5 + static_cast<size_t>(bytes));
        put(p, TagText, int32_t(bytes));
        std::memcpy(p + 5, utf8, static_cast<size_t>(bytes));
    }
    void endRow(int replacing = -1);  // appends, or replaces the given row

    com::Variant get(int row, int column) const;
    com::Variant cell(int row, int column) const override { return get(row, column); }
    // The text points into the store: valid until its next read.
    bool text(int row, int column, const char*& utf8, int& bytes) const override;
    bool isForeign(int row, int column) const { return *cellAt(row, column) == TagForeign; }
    // Reads the row in now: a row its temporary file cannot give back fails here, once, rather
    // than at every read of its values.
    void readRow(int row) const { rowAt(row); }

private:
    enum Tag : char {
        TagNull = 0,
        TagEmpty = 1,
        TagFalse = 2,
        TagTrue = 3,
        TagLong = 4,
        TagDouble = 5,
        TagCurrency = 6,
        TagDate = 7,
        TagText = 8,
        TagForeign = 9
    };

    // Room for n more bytes of the row being built.
    char* room(size_t n)
    {
        if (used_ + n > scratch_.size()) scratch_.resize(std::max(scratch_.size() * 2, used_ + n + 256));
        char* p = scratch_.data() + used_;
        used_ += n;
        return p;
    }
    template <class T>
    static void put(char* p, char tag, T v)
    {
        p[0] = tag;
        std::memcpy(p + 1, &v, sizeof v);
    }
    template <class T>
    void put(char tag, T v)
    {
        put(room(1 + sizeof v), tag, v);
    }
    const char* rowAt(int row) const;
    const char* cellAt(int row, int column) const;
    void startBlock(size_t bytes);  // the block the next rows go to, with room for `bytes`

    std::vector<char> scratch_;
    size_t used_ = 0;
    // Blocks go back to a small shared pool when rows are dropped, so a Requery reuses memory
    // that is already mapped instead of faulting in fresh pages.
    struct BlockDeleter {
        size_t size;
        void operator()(char* p) const;
    };
    using Block = std::unique_ptr<char[], BlockDeleter>;
    static Block newBlock(size_t size);
    struct StoredBlock {
        Block memory;            // empty once the block went to the file
        int64_t spilledAt = -1;  // its place in the file
        uint32_t used = 0;       // bytes of rows in it
    };
    std::vector<StoredBlock> blocks_;  // the last one is being filled
    size_t blockUsed_ = 0, blockSize_ = 0;
    struct Place {
        uint32_t block;
        uint32_t offset;
    };
    std::vector<Place> starts_;       // where each row begins
    std::vector<uint32_t> rowBytes_;  // each row's length, while rows go to the file
    mutable std::unique_ptr<SpillFile> spill_;
    mutable int lastRead_ = -1;  // the row read last: whether the reads walk in order
};

// Packs column i of the statement's current row the way readValue (Session.h) reads it;
// true when it is a foreign value (packed as addForeign).
bool encodeColumn(RowStore& rows, sqlite3_stmt* statement, int i, ColumnType type);

}  // namespace talvex::data::detail

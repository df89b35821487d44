// One drawing item of the page store as it lies in the item file: 70 bytes, little-endian,
// packed, Booleans as 16-bit -1/0. All four kinds share the layout; unused fields are 0.
#pragma once

#include <QByteArray>
#include <QtEndian>
#include <cstdint>
#include <cstring>

namespace folhara {

// The kind of an item, stored as its letter. A record may hold any other byte (a cleared
// record holds 0): such items are kept but neither drawn nor exported.
enum class ItemKind : char { None = 0, Line = 'L', Text = 'T', Picture = 'I', Shape = 'S' };

struct PageItemRecord {
    static constexpr int Size = 70;

    ItemKind kind = ItemKind::None;
    int32_t left = 0;    // X1 of a line
    int32_t top = 0;     // Y1
    int32_t width = 0;   // X2
    int32_t height = 0;  // Y2
    uint8_t drawStyle = 0;
    int16_t drawWidth = 0;
    uint8_t drawMode = 0;
    int32_t color = 0;  // line, text or border colour
    bool stretch = false;
    int32_t nameLength = 0;  // picture path in the heap, bytes
    int32_t namePosition = 0;
    int16_t fontIndex = 0;
    int16_t fontSize = 0;
    bool bold = false;
    bool italic = false;
    bool strikethrough = false;
    bool underline = false;
    uint8_t alignment = 0;
    bool wordWrap = false;
    bool autoSize = false;
    int32_t textLength = 0;  // text in the heap, bytes
    int32_t textPosition = 0;
    uint8_t shapeKind = 0;
    int32_t fillColor = 0;
    uint8_t fillStyle = 0;
    int32_t page = 0;

    // The record's bytes into `bytes` (Size of them), and back.
    void writeTo(char* bytes) const;
    QByteArray toBytes() const;
    static PageItemRecord fromBytes(const char* bytes);
};

// Little-endian field access shared by the item file and the report file (inline: a record
// packs and unpacks some thirty fields, millions of times in a long report).
namespace le {
inline void put8(char* at, uint8_t v) { *reinterpret_cast<uint8_t*>(at) = v; }
inline void put16(char* at, int16_t v) { qToLittleEndian<int16_t>(v, at); }
inline void put32(char* at, int32_t v) { qToLittleEndian<int32_t>(v, at); }
inline void putBool(char* at, bool v) { put16(at, v ? -1 : 0); }
inline void putDouble(char* at, double v)
{
    uint64_t bits;
    std::memcpy(&bits, &v, 8);
    qToLittleEndian<uint64_t>(bits, at);
}
inline uint8_t get8(const char* at) { return *reinterpret_cast<const uint8_t*>(at); }
inline int16_t get16(const char* at) { return qFromLittleEndian<int16_t>(at); }
inline int32_t get32(const char* at) { return qFromLittleEndian<int32_t>(at); }
inline bool getBool(const char* at) { return get16(at) != 0; }
inline double getDouble(const char* at)
{
    const uint64_t bits = qFromLittleEndian<uint64_t>(at);
    double v;
    std::memcpy(&v, &bits, 8);
    return v;
}
}  // namespace le

}  // namespace folhara

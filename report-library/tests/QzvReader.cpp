#include "QzvReader.h"

#include "runtime/Cp1252.h"

#include <QFile>
#include <QtEndian>
#include <gtest/gtest.h>

namespace folhara::test {

namespace {

QString fromAnsiSlot(const QByteArray& bytes)
{
    const qsizetype nul = bytes.indexOf('\0');
    return talvex::runtime::fromCp1252(nul < 0 ? bytes : bytes.left(nul));
}

QString fromUtf16(const QByteArray& bytes)
{
    QString s;
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        s.append(QChar(qFromLittleEndian<uint16_t>(bytes.constData() + i)));
    return s;
}

}  // namespace

QzvFile parseQzv(const QByteArray& bytes)
{
    QzvFile f;
    if (bytes.size() < 112) {
        ADD_FAILURE() << "file too short";
        return f;
    }
    f.signature = QString::fromLatin1(bytes.left(6));
    f.header = ExportHeader::fromBytes(bytes.constData());
    const ExportHeader& h = f.header;
    f.printerName = fromAnsiSlot(bytes.mid(h.printerNameOffset - 1, h.printerNameLength));
    const QString fonts = fromAnsiSlot(bytes.mid(h.fontListOffset - 1, h.fontListLength));
    f.fonts = fonts.split(QLatin1Char(';'));
    if (!f.fonts.isEmpty()) f.fonts.removeLast();
    const int pages = h.pageIndexLength / 4;
    for (int i = 0; i < pages; ++i) f.pageIndex.push_back(le::get32(bytes.constData() + h.pageIndexOffset - 1 + i * 4));
    for (int i = 0; i < pages; ++i) {
        std::vector<QzvItem> items;
        const int64_t end = i + 1 < pages ? f.pageIndex[size_t(i) + 1] : int64_t(bytes.size()) + 1;
        int64_t pos = f.pageIndex[size_t(i)];
        while (pos < end && pos <= bytes.size()) {
            const char* b = bytes.constData() + pos - 1;
            QzvItem it;
            it.position = int32_t(pos);
            PageItemRecord& r = it.item;
            r.kind = static_cast<ItemKind>(b[0]);
            r.left = le::get32(b + 1);
            r.top = le::get32(b + 5);
            r.width = le::get32(b + 9);
            r.height = le::get32(b + 13);
            switch (r.kind) {
            case ItemKind::Text:
                r.color = le::get32(b + 17);
                r.fontIndex = le::get16(b + 21);
                r.fontSize = le::get16(b + 23);
                r.bold = le::getBool(b + 25);
                r.italic = le::getBool(b + 27);
                r.strikethrough = le::getBool(b + 29);
                r.underline = le::getBool(b + 31);
                r.alignment = le::get8(b + 33);
                r.wordWrap = le::getBool(b + 34);
                r.autoSize = le::getBool(b + 36);
                it.dataLength = le::get32(b + 38);
                it.dataOffset = le::get32(b + 42);
                it.nextOffset = le::get32(b + 46);
                {
                    const QByteArray data = bytes.mid(it.dataOffset - 1, it.dataLength);
                    it.text = h.unicode ? fromUtf16(data) : talvex::runtime::fromCp1252(data);
                }
                break;
            case ItemKind::Picture:
                r.stretch = le::getBool(b + 17);
                it.dataLength = le::get32(b + 19);
                it.dataOffset = le::get32(b + 23);
                it.nextOffset = le::get32(b + 27);
                it.picture = bytes.mid(it.dataOffset - 1, it.dataLength);
                break;
            case ItemKind::Line:
            case ItemKind::Shape:
                r.drawStyle = le::get8(b + 17);
                r.drawWidth = le::get16(b + 18);
                r.drawMode = le::get8(b + 20);
                r.color = le::get32(b + 21);
                if (r.kind == ItemKind::Line) {
                    it.nextOffset = le::get32(b + 25);
                } else {
                    r.shapeKind = le::get8(b + 25);
                    r.fillColor = le::get32(b + 26);
                    r.fillStyle = le::get8(b + 30);
                    it.nextOffset = le::get32(b + 31);
                }
                break;
            default: ADD_FAILURE() << "unknown record kind at " << pos; return f;
            }
            items.push_back(it);
            pos = it.nextOffset;
        }
        f.pages.push_back(items);
    }
    return f;
}

void loadIntoStore(const QzvFile& file, FlxFile& store)
{
    using talvex::com::Variant;
    auto array = [](std::initializer_list<Variant> values) {
        auto a = talvex::com::Array::oneDimension(talvex::com::VarType::Variant, 0, int32_t(values.size()) - 1);
        int32_t i = 0;
        for (const auto& v : values) a[i++] = v;
        return Variant(std::move(a));
    };
    int page = 1;
    for (const auto& items : file.pages) {
        for (const QzvItem& it : items) {
            const PageItemRecord& r = it.item;
            switch (r.kind) {
            case ItemKind::Text:
                store.InsertText(array({r.left, r.top, file.fonts.value(r.fontIndex - 1), int32_t(r.fontSize), r.bold,
                                        r.italic, r.strikethrough, r.underline, r.color, int32_t(r.alignment),
                                        r.wordWrap, r.autoSize, it.text, r.width, r.height}));
                break;
            case ItemKind::Picture: {
                const QString path = store.NewTmpFileName();
                QFile out(path);
                if (out.open(QIODevice::WriteOnly)) out.write(it.picture);
                out.close();
                store.InsertPicture(array({r.left, r.top, r.width, r.height, r.stretch, path}));
                break;
            }
            case ItemKind::Line:
                store.InsertLine(array({r.left, r.top, r.width, r.height, int32_t(r.drawStyle), int32_t(r.drawWidth),
                                        int32_t(r.drawMode), r.color}));
                break;
            case ItemKind::Shape:
                store.InsertShape(
                    array({r.left, r.top, r.width, r.height, int32_t(r.drawStyle), int32_t(r.drawWidth),
                           int32_t(r.drawMode), r.color, int32_t(r.shapeKind), r.fillColor, int32_t(r.fillStyle)}));
                break;
            default: break;
            }
        }
        store.NewPage(++page);
    }
}

}  // namespace folhara::test

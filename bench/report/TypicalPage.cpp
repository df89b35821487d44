// The benchmarks' page: its items, their arrays for the store, and direct QPainter drawing.
#include "TypicalPage.h"

#include "com/StdFont.h"
#include "runtime/Twips.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>
#include <optional>

namespace bench {

using folhara::ItemKind;
using talvex::com::Array;
using talvex::com::VarType;
using talvex::com::Variant;

namespace {

// Builds a one-dimensional Variant array with bounds 0 to n−1 and copies the values in the order
// given; an empty list gives an upper bound of −1.
Variant array(std::initializer_list<Variant> values)
{
    auto a = Array::oneDimension(VarType::Variant, 0, int32_t(values.size()) - 1);
    int32_t i = 0;
    for (const auto& v : values) a[i++] = v;
    return Variant(std::move(a));
}

// Reads the colour as 0x00BBGGRR: the low byte is red, the next is green and the third is blue, so
// 0x808080 gives (128, 128, 128). The top byte is ignored.
QColor rgb(int32_t color) { return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF); }

constexpr double TwipsPerPixel = talvex::runtime::TwipsPerPixel;
QPointF px(double x, double y) { return {x / TwipsPerPixel, y / TwipsPerPixel}; }

}  // namespace

// Texts fill 4 columns 2800 twips apart and 50 rows 300 apart. For example, i = 5 lands at left
// 2900, top 500. Shapes fill 5 columns and 10 rows.
std::vector<PageItem> typicalPage()
{
    std::vector<PageItem> items;
    for (int i = 0; i < 200; ++i) {
        PageItem t;
        t.kind = ItemKind::Text;
        t.left = 100 + (i % 4) * 2800;
        t.top = 200 + (i / 4) * 300;
        t.width = 2700;
        t.height = 280;
        t.font = QStringLiteral("Arial");
        t.fontSize = 9;
        t.bold = i % 7 == 0;
        t.alignment = i % 3;
        t.text = QStringLiteral("Cliente %1 R$ %2,00").arg(i * 37 % 1000).arg(i * 1234 % 100000);
        items.push_back(t);
    }
    for (int i = 0; i < 150; ++i) {
        PageItem l;
        l.kind = ItemKind::Line;
        l.left = 100;
        // Top and height (the line's Y2) are equal, so every line is horizontal. Because of i %
        // 50, the 150 lines repeat 50 rows three times, from y 180 to 14880.
        l.top = l.height = 180 + (i % 50) * 300;
        l.width = 11000;
        // Every third line gets style 2, which drawDirect draws dotted.
        l.drawStyle = i % 3 == 0 ? 2 : 0;
        l.color = 0x808080;
        items.push_back(l);
    }
    for (int i = 0; i < 50; ++i) {
        PageItem s;
        s.kind = ItemKind::Shape;
        s.left = 100 + (i % 5) * 2200;
        s.top = 200 + (i / 5) * 1500;
        s.width = 2000;
        s.height = 1200;
        // Shape kinds cycle 0 to 3, and fill styles alternate. In drawDirect, fill style 0 is
        // filled and 1 is drawn without a brush.
        s.shapeKind = i % 4;
        s.fillColor = 0xEEEEEE;
        s.fillStyle = i % 2;
        items.push_back(s);
    }
    return items;
}

// Entry i of the result belongs to items[i], and append relies on that pairing. The field order of
// each array follows the kind, and every kind other than Text and Line is treated as a shape.
std::vector<Variant> asArrays(const std::vector<PageItem>& items)
{
    std::vector<Variant> out;
    out.reserve(items.size());
    for (const PageItem& it : items) {
        switch (it.kind) {
        case ItemKind::Text:
            out.push_back(array({it.left, it.top, it.font, it.fontSize, it.bold, false, false, false, it.color,
                                 it.alignment, false, false, it.text, it.width, it.height}));
            break;
        case ItemKind::Line:
            out.push_back(array({it.left, it.top, it.width, it.height, it.drawStyle, 1, 13, it.color}));
            break;
        default:
            out.push_back(array({it.left, it.top, it.width, it.height, it.drawStyle, 1, 13, it.color, it.shapeKind,
                                 it.fillColor, it.fillStyle}));
            break;
        }
    }
    return out;
}

// Expects arrays to come from asArrays on the same items, at least as long and in the same order.
void append(folhara::FlxFile& store, const std::vector<PageItem>& items, const std::vector<Variant>& arrays)
{
    for (size_t i = 0; i < items.size(); ++i) {
        switch (items[i].kind) {
        case ItemKind::Text: store.InsertText(arrays[i]); break;
        case ItemKind::Line: store.InsertLine(arrays[i]); break;
        default: store.InsertShape(arrays[i]); break;
        }
    }
}

void drawDirect(QPainter& painter, const std::vector<PageItem>& items, QFont::StyleStrategy strategy)
{
    QFont font;
    QString fontName;
    int fontSize = -1;
    bool bold = false;
    std::optional<QFontMetricsF> metrics;
    const QColor white(Qt::white);
    painter.setBackground(white);
    for (const PageItem& it : items) {
        switch (it.kind) {
        case ItemKind::Text: {
            // The font and its metrics are rebuilt only for the first text or when the name, size
            // or bold changes. The metrics are taken on the painter's device, so the measured
            // widths match the drawn ones.
            if (!metrics || it.font != fontName || it.fontSize != fontSize || it.bold != bold) {
                fontName = it.font;
                fontSize = it.fontSize;
                bold = it.bold;
                font = talvex::com::StdFont::ofFamily(fontName);  // the face the replay draws
                // Converts points to pixels at 96 dpi: 9 pt × 96 / 72 = 12 px.
                font.setPixelSize(int(std::lround(fontSize * 96 / 72.0)));
                font.setBold(bold);
                font.setStyleStrategy(strategy);
                painter.setFont(font);
                metrics.emplace(font, painter.device());
            }
            // Rounds the box's corner to the nearest pixel but takes the ceiling of its size, so
            // the clip never cuts a partial pixel off the far edge.
            const int left = int(std::nearbyint(it.left / TwipsPerPixel));
            const int top = int(std::nearbyint(it.top / TwipsPerPixel));
            const QRect box(left, top, int(std::ceil(it.width / TwipsPerPixel)),
                            int(std::ceil(it.height / TwipsPerPixel)));
            double x = box.left();
            // Alignment 0 starts at the box's left, 2 centres the text's advance width in the box,
            // and any other value ends it at the right edge.
            if (it.alignment != 0) {
                const double w = metrics->horizontalAdvance(it.text);
                x = it.alignment == 2 ? box.left() + (box.width() - w) / 2.0 : box.left() + box.width() - w;
            }
            painter.setClipRect(box);
            painter.setPen(rgb(it.color));
            // The box's top plus the ascent gives the baseline, so glyphs hang from the top of the
            // box.
            painter.drawText(QPointF(x, box.top() + metrics->ascent()), it.text);
            // Turns clipping off so the lines and shapes drawn after this text are not confined to
            // its box.
            painter.setClipping(false);
            break;
        }
        case ItemKind::Line: {
            QPen pen(rgb(it.color), 1, it.drawStyle == 2 ? Qt::DotLine : Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
            painter.setPen(pen);
            painter.setBackgroundMode(Qt::OpaqueMode);  // dots show the background between them
            // A line's second point comes from width and height.
            painter.drawLine(px(it.left, it.top), px(it.width, it.height));
            // Goes back to transparent so later texts and shapes do not paint the background.
            painter.setBackgroundMode(Qt::TransparentMode);
            break;
        }
        default: {
            painter.setPen(QPen(rgb(it.color), 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
            painter.setBrush(it.fillStyle == 0 ? QBrush(rgb(it.fillColor)) : QBrush(Qt::NoBrush));
            // Drawn one pixel inside the item, squares and circles centred in it.
            const double w = it.width - TwipsPerPixel;
            const double h = it.height - TwipsPerPixel;
            const double side = std::min(w, h);
            // Offsets that centre a square or circle in a non-square item. For 2000 × 1200, dx =
            // 400 and dy = 0.
            const double dx = it.width > it.height ? (it.width - it.height) / 2 : 0;
            const double dy = it.height > it.width ? (it.height - it.width) / 2 : 0;
            switch (it.shapeKind) {
            // Kind 0 is a rectangle covering the item, less one pixel.
            case 0: painter.drawRect(QRectF(px(it.left, it.top), px(it.left + w, it.top + h))); break;
            case 1:
                painter.drawRect(QRectF(px(it.left + dx, it.top + dy), px(it.left + dx + side, it.top + dy + side)));
                break;
            case 2: {
                // Whole twips, halved as whole numbers.
                const int rx = int(std::nearbyint(w)) / 2;
                const int ry = int(std::nearbyint(h)) / 2;
                // Both radii are taken from rx, with ry scaled by height / width. For a 2000 ×
                // 1200 item, ry = rx × 0.6.
                painter.drawEllipse(px(it.left + rx, it.top + ry), rx / TwipsPerPixel,
                                    double(rx) * it.height / it.width / TwipsPerPixel);
                break;
            }
            default: {
                // Kinds 3 and up draw a circle with a radius of half the whole-twip side, centred
                // with dx and dy.
                const int r = int(std::nearbyint(side)) / 2;
                painter.drawEllipse(px(it.left + dx + r, it.top + dy + r), r / TwipsPerPixel, r / TwipsPerPixel);
                break;
            }
            }
            // Clears the brush so a later shape with fill style 1 is not filled by this one's
            // brush.
            painter.setBrush(Qt::NoBrush);
            break;
        }
        }
    }
}

}  // namespace bench

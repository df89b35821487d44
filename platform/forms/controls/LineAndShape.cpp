// Line and Shape: placing and painting them.
#include "LineAndShape.h"

#include "forms/Form.h"
#include "forms/Geometry.h"
#include "forms/Look.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

namespace talvex::forms {

QPen borderPen(int borderStyle, int drawMode, const QColor& colour, int width)
{
    static constexpr Qt::PenStyle kStyles[] = {Qt::NoPen,       Qt::SolidLine,      Qt::DashLine, Qt::DotLine,
                                               Qt::DashDotLine, Qt::DashDotDotLine, Qt::SolidLine};
    // Style 0 or below, or draw mode 11, gives no pen, which the painters treat as no outline.
    if (borderStyle <= 0 || drawMode == 11) return QPen(Qt::NoPen);
    QColor c = colour;
    if (drawMode == 1) c = Qt::black;
    if (drawMode == 16) c = Qt::white;
    // Styles above 6 are clamped to 6 and so draw solid. For example, style 9 with draw mode 13
    // gives a solid pen in the given colour and width.
    return QPen(c, width, kStyles[std::min(borderStyle, 6)]);
}

class Line::View : public QWidget {
public:
    explicit View(Line& owner) : owner_(owner)
    {
        // The view lets mouse input through and keeps a see-through background, so only the stroke
        // covers the container.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_TranslucentBackground);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // The pen is rebuilt from the owner's fields at each paint, so the setters only need to
        // call update().
        const QPen pen =
            borderPen(owner_.borderStyle_, owner_.drawMode_, colorFromOle(owner_.color_), owner_.penWidth_);
        if (pen.style() == Qt::NoPen) return;
        p.setPen(pen);
        // The ends are in container pixels, but the painter works in the view's own coordinates,
        // so the view's top-left is subtracted. For example, with the view at (9,19), an end at
        // (10,20) is drawn at (1,1).
        const QPoint origin = geometry().topLeft();
        const QPoint a(pixelsFromTwips(owner_.x1_), pixelsFromTwips(owner_.y1_));
        const QPoint b(pixelsFromTwips(owner_.x2_), pixelsFromTwips(owner_.y2_));
        p.drawLine(a - origin, b - origin);
    }

private:
    Line& owner_;
};

Line::Line(ControlHost& host) : Control(host, QStringLiteral("Line"))
{
    // The view is handed to setWidget and reads this Line through owner_.
    setWidget(new View(*this));
    tabStop_ = false;
}

// The view is placed as the box around both ends, padded by the pen width. normalized() lets the
// ends come in either order.
void Line::place()
{
    const int pad = penWidth_;
    const QPoint a(pixelsFromTwips(x1_), pixelsFromTwips(y1_));
    const QPoint b(pixelsFromTwips(x2_), pixelsFromTwips(y2_));
    // The extra 1 on the right and bottom covers the pixel on which the inclusive QRect ends. For
    // example, ends (10,20) and (40,20) with pen 1 give left 9, top 19, width 34 and height 4.
    const QRect r = QRect(a, b).normalized().adjusted(-pad, -pad, pad + 1, pad + 1);
    // The padded box is stored back in twips, so the control's position and size describe the
    // view.
    left_ = twipsFromPixels(r.left()), top_ = twipsFromPixels(r.top());
    width_ = twipsFromPixels(r.width()), height_ = twipsFromPixels(r.height());
    // The view is placed directly, because Move is overridden to do nothing.
    widget()->setGeometry(r);
    widget()->update();
}

void Line::setEnds(int x1, int y1, int x2, int y2)
{
    // The ends are stored in twips and converted to pixels only in place() and in paint.
    x1_ = x1, y1_ = y1, x2_ = x2, y2_ = y2;
    place();
}

void Line::setBorderColor(uint32_t ole)
{
    color_ = ole;
    widget()->update();
}

void Line::setBorderWidth(int pixels)
{
    // Widths below 1 become 1. The line is placed again because the padding depends on the width.
    penWidth_ = std::max(1, pixels);
    place();
}

void Line::setBorderStyle(int style)
{
    // A style change only repaints. The geometry is unchanged, even for style 0.
    borderStyle_ = style;
    widget()->update();
}

void Line::setDrawMode(int mode)
{
    drawMode_ = mode;
    widget()->update();
}

com::Variant Line::property(QStringView name) const
{
    // The ends, in twips of the container (the control's face converts them to its scale).
    if (sameName(name, u"X1")) return com::Variant(int32_t(x1_));
    if (sameName(name, u"Y1")) return com::Variant(int32_t(y1_));
    if (sameName(name, u"X2")) return com::Variant(int32_t(x2_));
    if (sameName(name, u"Y2")) return com::Variant(int32_t(y2_));
    // Style, width and draw mode are narrowed to 16-bit integers.
    if (sameName(name, u"BorderStyle")) return com::Variant::integer(int16_t(borderStyle_));
    if (sameName(name, u"BorderWidth")) return com::Variant::integer(int16_t(penWidth_));
    if (sameName(name, u"BorderColor")) return com::Variant(int32_t(color_));
    if (sameName(name, u"DrawMode")) return com::Variant::integer(int16_t(drawMode_));
    return Control::property(name);
}

void Line::setProperty(QStringView name, const com::Variant& v)
{
    // Each end property keeps the other three and places the line again, so setting X1 and then Y1
    // places it twice.
    if (sameName(name, u"X1")) return setEnds(int(v.toLong()), y1_, x2_, y2_);
    if (sameName(name, u"Y1")) return setEnds(x1_, int(v.toLong()), x2_, y2_);
    if (sameName(name, u"X2")) return setEnds(x1_, y1_, int(v.toLong()), y2_);
    if (sameName(name, u"Y2")) return setEnds(x1_, y1_, x2_, int(v.toLong()));
    if (sameName(name, u"BorderStyle")) return setBorderStyle(v.toInteger());
    if (sameName(name, u"BorderWidth")) return setBorderWidth(v.toInteger());
    if (sameName(name, u"BorderColor")) return setBorderColor(uint32_t(v.toLong()));
    if (sameName(name, u"DrawMode")) return setDrawMode(v.toInteger());
    Control::setProperty(name, v);
}

void Line::applyDesign(const QJsonObject& d)
{
    // The pen fields are read before setEnds, so its one place() call pads by the design width.
    color_ = oleColorOf(d.value(u"borderColor"), 0x80000008);
    penWidth_ = std::max(1, d.value(u"borderWidth").toInt(1));
    borderStyle_ = d.value(u"borderStyle").toInt(1);
    drawMode_ = d.value(u"drawMode").toInt(13);
    setEnds(d.value(u"x1").toInt(), d.value(u"y1").toInt(), d.value(u"x2").toInt(), d.value(u"y2").toInt());
}

class Shape::View : public QWidget {
public:
    explicit View(Shape& owner) : owner_(owner)
    {
        // Like the line, the shape lets mouse input through and leaves its background see-through
        // unless it fills it itself.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_TranslucentBackground);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // Antialiasing is on for kinds from Oval upward, meaning the ovals, circles and rounded
        // kinds.
        p.setRenderHint(QPainter::Antialiasing, owner_.kind_ >= Oval);
        const int w = owner_.borderWidth_;
        // Insetting by half the pen width keeps the stroke inside the view, with odd widths split.
        // For example, w=3 moves the left and top edges in by 1 and the right and bottom edges by
        // 2.
        QRect r = rect().adjusted(w / 2, w / 2, -(w + 1) / 2, -(w + 1) / 2);
        if (owner_.kind_ == Square || owner_.kind_ == Circle || owner_.kind_ == RoundedSquare) {
            // The square kinds use the shorter side, centred. A 100×60 view with w=1 gives a 99×59
            // box, and then the 59×59 square at (20,0).
            const int side = std::min(r.width(), r.height());
            r = QRect(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
        }
        // The back colour fills only the shape's box, and only when opaque. It is painted before
        // the outline and the fill so both draw over it.
        if (owner_.backStyle_ == 1) p.fillRect(r, colorFromOle(owner_.back_));
        p.setPen(borderPen(owner_.borderStyle_, owner_.drawMode_, colorFromOle(owner_.border_), w));
        // 0 solid, 1 transparent, 2 to 7 the hatches: horizontal, vertical, both diagonals, cross,
        // diagonal cross.
        static constexpr Qt::BrushStyle kFills[] = {Qt::SolidPattern, Qt::NoBrush,         Qt::HorPattern,
                                                    Qt::VerPattern,   Qt::FDiagPattern,    Qt::BDiagPattern,
                                                    Qt::CrossPattern, Qt::DiagCrossPattern};
        // Fill styles outside 0 to 7 are treated as 1, which is no brush.
        const int fill = owner_.fillStyle_ >= 0 && owner_.fillStyle_ <= 7 ? owner_.fillStyle_ : 1;
        p.setBrush(QBrush(colorFromOle(owner_.fill_), kFills[fill]));
        // Kinds outside 0 to 5 fall to the default and draw a rectangle.
        switch (owner_.kind_) {
        case Oval:
        case Circle: p.drawEllipse(r); break;
        case RoundedRectangle:
        // Rounded kinds use an 8-pixel corner radius whatever the size of the shape.
        case RoundedSquare: p.drawRoundedRect(r, 8, 8); break;
        default: p.drawRect(r); break;
        }
    }

private:
    Shape& owner_;
};

Shape::Shape(ControlHost& host) : Control(host, QStringLiteral("Shape"))
{
    setWidget(new View(*this));
    tabStop_ = false;
}

// Each setter stores its value and repaints. There are no range checks: out-of-range values are
// handled at paint, and only the border width has a minimum of 1.
void Shape::setShapeKind(int kind) { kind_ = kind, widget()->update(); }
void Shape::setFillColor(uint32_t ole) { fill_ = ole, widget()->update(); }
void Shape::setFillStyle(int style) { fillStyle_ = style, widget()->update(); }
void Shape::setBorderColor(uint32_t ole) { border_ = ole, widget()->update(); }
void Shape::setBackColor(uint32_t ole) { back_ = ole, widget()->update(); }
void Shape::setBackStyle(int style) { backStyle_ = style, widget()->update(); }
void Shape::setBorderStyle(int style) { borderStyle_ = style, widget()->update(); }
void Shape::setBorderWidth(int pixels) { borderWidth_ = std::max(1, pixels), widget()->update(); }
void Shape::setDrawMode(int mode) { drawMode_ = mode, widget()->update(); }

com::Variant Shape::property(QStringView name) const
{
    auto integer = [](int v) { return com::Variant::integer(int16_t(v)); };
    // The "Shape" property is the kind, 0 to 5 for the kinds of the Kind enum.
    if (sameName(name, u"Shape")) return integer(kind_);
    if (sameName(name, u"FillColor")) return com::Variant(int32_t(fill_));
    if (sameName(name, u"FillStyle")) return integer(fillStyle_);
    if (sameName(name, u"BorderStyle")) return integer(borderStyle_);
    if (sameName(name, u"BorderWidth")) return integer(borderWidth_);
    if (sameName(name, u"BorderColor")) return com::Variant(int32_t(border_));
    if (sameName(name, u"DrawMode")) return integer(drawMode_);
    if (sameName(name, u"BackColor")) return com::Variant(int32_t(back_));
    if (sameName(name, u"BackStyle")) return integer(backStyle_);
    return Control::property(name);
}

void Shape::setProperty(QStringView name, const com::Variant& v)
{
    if (sameName(name, u"Shape")) return setShapeKind(v.toInteger());
    if (sameName(name, u"FillColor")) return setFillColor(uint32_t(v.toLong()));
    if (sameName(name, u"FillStyle")) return setFillStyle(v.toInteger());
    if (sameName(name, u"BorderStyle")) return setBorderStyle(v.toInteger());
    if (sameName(name, u"BorderWidth")) return setBorderWidth(v.toInteger());
    if (sameName(name, u"BorderColor")) return setBorderColor(uint32_t(v.toLong()));
    if (sameName(name, u"DrawMode")) return setDrawMode(v.toInteger());
    if (sameName(name, u"BackColor")) return setBackColor(uint32_t(v.toLong()));
    if (sameName(name, u"BackStyle")) return setBackStyle(v.toInteger());
    Control::setProperty(name, v);
}

void Shape::applyDesign(const QJsonObject& d)
{
    // The design values only take effect at the shape's next paint, because no update() is called
    // here.
    kind_ = d.value(u"shape").toInt();
    fill_ = oleColorOf(d.value(u"fillColor"), 0);
    fillStyle_ = d.value(u"fillStyle").toInt(1);
    border_ = oleColorOf(d.value(u"borderColor"), 0x80000008);
    borderWidth_ = std::max(1, d.value(u"borderWidth").toInt(1));
    borderStyle_ = d.value(u"borderStyle").toInt(1);
    drawMode_ = d.value(u"drawMode").toInt(13);
    back_ = oleColorOf(d.value(u"backColor"), 0x80000005);
    // A design without a back style leaves the shape transparent, and the default fill style of 1
    // leaves it unfilled.
    backStyle_ = d.value(u"backStyle").toInt();
}

}  // namespace talvex::forms

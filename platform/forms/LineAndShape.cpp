// Line and Shape: placing and painting them.
#include "LineAndShape.h"

#include "Form.h"
#include "Geometry.h"
#include "Look.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

namespace talvex::forms {

// Paints the line inside a widget that covers the line's padded bounding box; mouse events pass
// through it to whatever lies underneath, and it never takes focus.
class Line::View : public QWidget {
public:
    explicit View(Line& owner) : owner_(owner)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_TranslucentBackground);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setPen(QPen(colorFromOle(owner_.color_), owner_.penWidth_));
        // The ends are kept in container twips, and the widget's geometry is its place in the
        // container, so subtracting its top-left maps the ends into widget coordinates; with ends
        // at pixels (10,20) and (50,20) and pen width 1, the widget starts at (9,19) and the line
        // is drawn from (1,1) to (41,1).
        const QPoint origin = geometry().topLeft();
        const QPoint a(pixelsFromTwips(owner_.x1_), pixelsFromTwips(owner_.y1_));
        const QPoint b(pixelsFromTwips(owner_.x2_), pixelsFromTwips(owner_.y2_));
        p.drawLine(a - origin, b - origin);
    }

private:
    Line& owner_;
};

Line::Line(Form& form) : Control(form, QStringLiteral("Line"))
{
    setWidget(new View(*this));
    // Lines take no input, so they are left out of the tab order.
    tabStop_ = false;
}

// Sizes the widget to the line and writes that box back into left, top, width and height in twips,
// so the control's reported geometry follows its ends rather than Move.
void Line::place()
{
    const int pad = penWidth_;
    const QPoint a(pixelsFromTwips(x1_), pixelsFromTwips(y1_));
    const QPoint b(pixelsFromTwips(x2_), pixelsFromTwips(y2_));
    // The box is padded by the pen width on every side, plus one more pixel at right and bottom,
    // so a thick pen is not clipped; ends (10,20) and (50,20) with pen 1 give a 44 by 4 pixel box
    // at (9,19).
    const QRect r = QRect(a, b).normalized().adjusted(-pad, -pad, pad + 1, pad + 1);
    left_ = twipsFromPixels(r.left()), top_ = twipsFromPixels(r.top());
    width_ = twipsFromPixels(r.width()), height_ = twipsFromPixels(r.height());
    widget()->setGeometry(r);
    widget()->update();
}

void Line::setEnds(int x1, int y1, int x2, int y2)
{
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
    // Widths below 1 are raised to 1; the line is re-placed because the padding depends on the pen
    // width.
    penWidth_ = std::max(1, pixels);
    place();
}

void Line::applyDesign(const QJsonObject& d)
{
    // Missing keys give a pen width of 1 and both ends at 0; the ends are set last so place uses
    // the pen width just read.
    color_ = oleColorOf(d.value(u"borderColor"), 0x80000008);
    penWidth_ = std::max(1, d.value(u"borderWidth").toInt(1));
    setEnds(d.value(u"x1").toInt(), d.value(u"y1").toInt(), d.value(u"x2").toInt(), d.value(u"y2").toInt());
}

// Paints the shape over the whole widget, which has the control's own rectangle; like the line it
// passes mouse events through and takes no focus.
class Shape::View : public QWidget {
public:
    explicit View(Shape& owner) : owner_(owner)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_TranslucentBackground);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // Only the oval, circle and rounded kinds are antialiased; straight-edged rectangles stay
        // crisp.
        p.setRenderHint(QPainter::Antialiasing, owner_.kind_ >= Oval);
        const int w = owner_.borderWidth_;
        // The pen is centred on the outline, so the box is inset by half the border width: width 3
        // insets the left and top by 1 and the right and bottom by 2.
        QRect r = rect().adjusted(w / 2, w / 2, -(w + 1) / 2, -(w + 1) / 2);
        // The square kinds use a square of the shorter side, centred: a 100 by 60 box becomes 60
        // by 60 with 20 pixels left on each side.
        if (owner_.kind_ == Square || owner_.kind_ == Circle || owner_.kind_ == RoundedSquare) {
            const int side = std::min(r.width(), r.height());
            r = QRect(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
        }
        // Back style 1 fills only the shape's box, not the whole widget; fill style 0 gives a
        // solid brush, any other value none, and any unknown kind is drawn as a rectangle.
        if (owner_.backStyle_ == 1) p.fillRect(r, colorFromOle(owner_.back_));
        p.setPen(QPen(colorFromOle(owner_.border_), w));
        p.setBrush(owner_.fillStyle_ == 0 ? QBrush(colorFromOle(owner_.fill_)) : Qt::NoBrush);
        switch (owner_.kind_) {
        case Oval:
        case Circle: p.drawEllipse(r); break;
        case RoundedRectangle:
        case RoundedSquare: p.drawRoundedRect(r, 8, 8); break;
        default: p.drawRect(r); break;
        }
    }

private:
    Shape& owner_;
};

Shape::Shape(Form& form) : Control(form, QStringLiteral("Shape"))
{
    setWidget(new View(*this));
    tabStop_ = false;
}

// The setters change no geometry, so a repaint is all they need.
void Shape::setShapeKind(int kind) { kind_ = kind, widget()->update(); }
void Shape::setFillColor(uint32_t ole) { fill_ = ole, widget()->update(); }
void Shape::setFillStyle(int style) { fillStyle_ = style, widget()->update(); }
void Shape::setBorderColor(uint32_t ole) { border_ = ole, widget()->update(); }
void Shape::setBackColor(uint32_t ole) { back_ = ole, widget()->update(); }
void Shape::setBackStyle(int style) { backStyle_ = style, widget()->update(); }

void Shape::applyDesign(const QJsonObject& d)
{
    // Missing keys give a rectangle, a transparent fill and a transparent back, with a border
    // width of at least 1.
    kind_ = d.value(u"shape").toInt();
    fill_ = oleColorOf(d.value(u"fillColor"), 0);
    fillStyle_ = d.value(u"fillStyle").toInt(1);
    border_ = oleColorOf(d.value(u"borderColor"), 0x80000008);
    borderWidth_ = std::max(1, d.value(u"borderWidth").toInt(1));
    back_ = oleColorOf(d.value(u"backColor"), 0x80000005);
    backStyle_ = d.value(u"backStyle").toInt();
}

}  // namespace talvex::forms

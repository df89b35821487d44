// The line and the shape: drawings in their container that take no input.
#pragma once

#include "forms/Control.h"

#include <QPen>

namespace talvex::forms {

// The pen of a border style (0 none, 1 solid, 2 dash, 3 dot, 4 dash-dot, 5 dash-dot-dot, 6 inside
// solid) and a draw mode: 11 (no operation) draws nothing, 1 draws black, 16 white, any other as
// the colour given.
QPen borderPen(int borderStyle, int drawMode, const QColor& colour, int width);

// Lines and shapes draw in their container; they take no input.
class Line : public Control {
public:
    explicit Line(ControlHost& host);
    int X1() const { return x1_; }
    int Y1() const { return y1_; }
    int X2() const { return x2_; }
    int Y2() const { return y2_; }
    void setEnds(int x1, int y1, int x2, int y2);  // in twips of the container
    void Move(int, int, int, int) override {}      // a line is placed by its ends
    uint32_t BorderColor() const { return color_; }
    void setBorderColor(uint32_t ole);
    int BorderWidth() const { return penWidth_; }
    void setBorderWidth(int pixels);
    int BorderStyle() const { return borderStyle_; }  // 0 transparent (draws nothing) to 6 inside solid
    void setBorderStyle(int style);
    int DrawMode() const { return drawMode_; }  // 13 copy pen
    void setDrawMode(int mode);
    void applyDesign(const QJsonObject& d) override;
    com::Variant property(QStringView name) const override;
    void setProperty(QStringView name, const com::Variant& value) override;

private:
    class View;
    friend class View;
    void place();
    int x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
    uint32_t color_ = 0x80000008;
    int penWidth_ = 1;
    int borderStyle_ = 1;
    int drawMode_ = 13;
};

class Shape : public Control {
public:
    enum Kind { Rectangle = 0, Square = 1, Oval = 2, Circle = 3, RoundedRectangle = 4, RoundedSquare = 5 };
    explicit Shape(ControlHost& host);
    int ShapeKind() const { return kind_; }
    void setShapeKind(int kind);
    uint32_t FillColor() const { return fill_; }
    void setFillColor(uint32_t ole);
    int FillStyle() const { return fillStyle_; }
    void setFillStyle(int style);  // 0 solid, 1 transparent
    uint32_t BorderColor() const { return border_; }
    void setBorderColor(uint32_t ole);
    int BorderStyle() const { return borderStyle_; }  // 0 transparent: no outline
    void setBorderStyle(int style);
    int BorderWidth() const { return borderWidth_; }
    void setBorderWidth(int pixels);
    int DrawMode() const { return drawMode_; }
    void setDrawMode(int mode);
    void setBackColor(uint32_t ole);
    void setBackStyle(int style);  // 0 transparent, 1 opaque
    void applyDesign(const QJsonObject& d) override;
    com::Variant property(QStringView name) const override;
    void setProperty(QStringView name, const com::Variant& value) override;

private:
    class View;
    friend class View;
    int kind_ = Rectangle;
    uint32_t fill_ = 0;
    int fillStyle_ = 1;
    uint32_t border_ = 0x80000008;
    int borderWidth_ = 1;
    int borderStyle_ = 1;
    int drawMode_ = 13;
    uint32_t back_ = 0x80000005;
    int backStyle_ = 0;
};

}  // namespace talvex::forms

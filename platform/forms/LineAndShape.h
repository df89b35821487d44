// The line and the shape: drawings in their container that take no input.
#pragma once

#include "Control.h"

namespace talvex::forms {

// Lines and shapes draw in their container; they take no input.
class Line : public Control {
public:
    explicit Line(Form& form);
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
    void applyDesign(const QJsonObject& d) override;

private:
    class View;
    friend class View;
    void place();
    int x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
    uint32_t color_ = 0x80000008;
    int penWidth_ = 1;
};

class Shape : public Control {
public:
    enum Kind { Rectangle = 0, Square = 1, Oval = 2, Circle = 3, RoundedRectangle = 4, RoundedSquare = 5 };
    explicit Shape(Form& form);
    int ShapeKind() const { return kind_; }
    void setShapeKind(int kind);
    void setFillColor(uint32_t ole);
    void setFillStyle(int style);  // 0 solid, 1 transparent
    void setBorderColor(uint32_t ole);
    void setBackColor(uint32_t ole);
    void setBackStyle(int style);  // 0 transparent, 1 opaque
    void applyDesign(const QJsonObject& d) override;

private:
    class View;
    friend class View;
    int kind_ = Rectangle;
    uint32_t fill_ = 0;
    int fillStyle_ = 1;
    uint32_t border_ = 0x80000008;
    int borderWidth_ = 1;
    uint32_t back_ = 0x80000005;
    int backStyle_ = 0;
};

}  // namespace talvex::forms

// A drawing target over a control's drawing surface (the preview's picture box): the same
// members the printer offers, so a stored page can be replayed onto either.
#pragma once

#include "DrawTarget.h"

#include "usercontrol/DrawingSurface.h"

namespace talvex::printing {

// Forwards every drawing-target member to the wrapped surface, casting between the target's int
// and int32_t values and the surface's int16_t and OleColor types; it keeps no drawing state of
// its own.
class SurfaceTarget : public DrawTarget {
public:
    // The type name defaults to "PictureBox" and is returned unchanged by typeName().
    explicit SurfaceTarget(uc::DrawingSurface& surface, QString typeName = QStringLiteral("PictureBox"))
        : surface_(surface)
        , typeName_(std::move(typeName))
    {}

    QString typeName() const override { return typeName_; }
    // Twips per pixel come from DrawingSurface's static members, not from this surface instance.
    double twipsPerPixelX() const override { return uc::DrawingSurface::TwipsPerPixelX(); }
    double twipsPerPixelY() const override { return uc::DrawingSurface::TwipsPerPixelY(); }

    double currentX() const override { return surface_.CurrentX(); }
    double currentY() const override { return surface_.CurrentY(); }
    void setCurrentX(double x) override { surface_.setCurrentX(x); }
    void setCurrentY(double y) override { surface_.setCurrentY(y); }

    int32_t foreColor() const override { return static_cast<int32_t>(surface_.ForeColor()); }
    // The 32-bit value is cast straight to OleColor, so a colour passes through with its bits
    // unchanged in both directions.
    void setForeColor(int32_t color) override { surface_.setForeColor(static_cast<win::OleColor>(color)); }
    int drawStyle() const override { return surface_.DrawStyle(); }
    // The style, width, mode and fill style setters narrow int to int16_t before passing it on.
    void setDrawStyle(int style) override { surface_.setDrawStyle(static_cast<int16_t>(style)); }
    int drawWidth() const override { return surface_.DrawWidth(); }
    void setDrawWidth(int width) override { surface_.setDrawWidth(static_cast<int16_t>(width)); }
    int drawMode() const override { return surface_.DrawMode(); }
    void setDrawMode(int mode) override { surface_.setDrawMode(static_cast<int16_t>(mode)); }
    int32_t fillColor() const override { return static_cast<int32_t>(surface_.FillColor()); }
    void setFillColor(int32_t color) override { surface_.setFillColor(static_cast<win::OleColor>(color)); }
    int fillStyle() const override { return surface_.FillStyle(); }
    void setFillStyle(int style) override { surface_.setFillStyle(static_cast<int16_t>(style)); }

    QString fontName() const override { return surface_.FontName(); }
    double fontSize() const override { return surface_.FontSize(); }
    bool fontBold() const override { return surface_.FontBold(); }
    bool fontItalic() const override { return surface_.FontItalic(); }
    bool fontStrikethrough() const override { return surface_.FontStrikethru(); }
    bool fontUnderline() const override { return surface_.FontUnderline(); }
    void setFontName(const QString& name) override { surface_.setFontName(name); }
    void setFontSize(double points) override { surface_.setFontSize(points); }
    void setFontBold(bool on) override { surface_.setFontBold(on); }
    void setFontItalic(bool on) override { surface_.setFontItalic(on); }
    void setFontStrikethrough(bool on) override { surface_.setFontStrikethru(on); }
    void setFontUnderline(bool on) override { surface_.setFontUnderline(on); }

    void line(double x1, double y1, double x2, double y2) override { surface_.Line(x1, y1, x2, y2); }
    // With an opaque background mode a box or circle drawn with a dashed pen or a hatch shows
    // the background colour over its whole area, as on paper.
    void box(double x1, double y1, double x2, double y2) override;
    void circle(double x, double y, double radius, double aspect) override;
    void paintPicture(const QImage& picture, double x, double y, double width, double height,
                      const QRectF& source = {}) override;

    win::DeviceContext& deviceContext() override { return surface_.deviceContext(); }
    // Drawing done directly through deviceContext() bypasses the surface's own members, so this
    // call tells the surface that its content changed.
    void contextDrawn() override { surface_.surfaceChanged(); }

private:
    // The background counts as opaque only when the device context's background mode equals
    // win::OPAQUE.
    bool opaque() { return surface_.deviceContext().bkMode == win::OPAQUE; }
    // A dashed pen needs a width of exactly 1 and a style from 1 to 4; for example width 2 with
    // style 2 is not dashed, so box() and circle() skip the background pass.
    bool dashed() const { return surface_.DrawWidth() == 1 && surface_.DrawStyle() >= 1 && surface_.DrawStyle() <= 4; }
    // Fill styles 0 and 1 are not hatched; 2 and above are.
    bool hatched() const { return surface_.FillStyle() >= 2; }

    // Held by reference, not owned: the surface must outlive this target.
    uc::DrawingSurface& surface_;
    QString typeName_;
};

}  // namespace talvex::printing

// A drawing target over a painter on a device (a printer page, an image): keeps the drawing
// state of a drawing surface and turns twips into device pixels. The printer draws its
// pages through one; a picture surface can be one over an image.
#pragma once

#include "DrawTarget.h"

#include <QFont>
#include <QPainter>
#include <memory>

namespace talvex::printing {

class PageCanvas : public DrawTarget {
public:
    // painter: open on the device; dpiX/dpiY: the device's pixels per inch; typeName as the
    // surface reports it ("Printer", "PictureBox").
    PageCanvas(QPainter* painter, int dpiX, int dpiY, QString typeName);
    ~PageCanvas() override;

    // Moves the canvas to another painter (a new printer page); the drawing state stays.
    void setPainter(QPainter* painter);
    QPainter* painter() const { return painter_; }
    int dpiX() const { return dpiX_; }
    int dpiY() const { return dpiY_; }

    QString typeName() const override { return typeName_; }
    double twipsPerPixelX() const override { return 1440.0 / dpiX_; }
    double twipsPerPixelY() const override { return 1440.0 / dpiY_; }

    double currentX() const override { return currentX_; }
    double currentY() const override { return currentY_; }
    void setCurrentX(double x) override { currentX_ = x; }
    void setCurrentY(double y) override { currentY_ = y; }

    int32_t foreColor() const override { return foreColor_; }
    void setForeColor(int32_t color) override;
    int drawStyle() const override { return drawStyle_; }
    void setDrawStyle(int style) override;
    int drawWidth() const override { return drawWidth_; }
    void setDrawWidth(int width) override;
    int drawMode() const override { return drawMode_; }
    void setDrawMode(int mode) override;
    int32_t fillColor() const override { return fillColor_; }
    void setFillColor(int32_t color) override { fillColor_ = color; }
    int fillStyle() const override { return fillStyle_; }
    void setFillStyle(int style) override;

    QString fontName() const override { return fontName_; }
    double fontSize() const override { return fontSize_; }
    bool fontBold() const override { return bold_; }
    bool fontItalic() const override { return italic_; }
    bool fontStrikethrough() const override { return strikethrough_; }
    bool fontUnderline() const override { return underline_; }
    // A font setting that changes nothing returns at once; a change only marks the font, which
    // is built once, when the device context is next handed out (so a text's six settings
    // cost one font, and a page of texts in one font none).
    void setFontName(const QString& name) override;
    void setFontSize(double points) override;
    void setFontBold(bool on) override { setFontFlag(bold_, on); }
    void setFontItalic(bool on) override { setFontFlag(italic_, on); }
    void setFontStrikethrough(bool on) override { setFontFlag(strikethrough_, on); }
    void setFontUnderline(bool on) override { setFontFlag(underline_, on); }

    void line(double x1, double y1, double x2, double y2) override;
    void box(double x1, double y1, double x2, double y2) override;
    void circle(double x, double y, double radius, double aspect) override;
    void paintPicture(const QImage& picture, double x, double y, double width, double height,
                      const QRectF& source = {}) override;

    // The context with the current font selected.
    win::DeviceContext& deviceContext() override
    {
        if (fontChanged_) syncFont();
        return dc_;
    }
    // What the device reports through its context (sheet, printable area, resolution).
    void setDeviceCaps(const win::DeviceCaps& caps) { dc_.setDeviceCaps(caps); }

    // The Qt font of the current font settings, sized in this device's pixels.
    QFont qfont() const;

    // Runtime colour value (0x00BBGGRR) to a Qt colour.
    static QColor toQColor(int32_t color);

private:
    QPen pen() const;
    QBrush fillBrush() const;
    void prepare(const QBrush& brush);  // the painter's state for a line, box or circle
    void syncFont()
    {
        dc_.font = qfont();
        fontChanged_ = false;
    }
    void setFontFlag(bool& flag, bool on)
    {
        if (flag == on) return;
        flag = on;
        fontChanged_ = true;
    }
    QPointF toPixels(double x, double y) const { return {x / twipsPerPixelX(), y / twipsPerPixelY()}; }

    QPainter* painter_;
    int dpiX_;
    int dpiY_;
    QString typeName_;
    double currentX_ = 0;
    double currentY_ = 0;
    int32_t foreColor_ = 0;
    int drawStyle_ = 0;
    int drawWidth_ = 1;
    int drawMode_ = 13;
    int32_t fillColor_ = 0;
    int fillStyle_ = 1;
    QString fontName_ = QStringLiteral("Arial");
    double fontSize_ = 10;
    bool bold_ = false;
    bool italic_ = false;
    bool strikethrough_ = false;
    bool underline_ = false;
    bool fontChanged_ = false;  // dc_.font lags the settings above
    win::DeviceContext dc_;
};

}  // namespace talvex::printing

// The drawing members a stored page is replayed through: the current point, pen, fill and font
// state and the line, box, circle and picture methods, all in twips of the page. The printer
// and any picture surface offer them, so a page looks the same on paper and on screen.
#pragma once

#include "win/DeviceContext.h"

#include <QImage>
#include <QRectF>
#include <QString>
#include <cstdint>

namespace talvex::printing {

class DrawTarget {
public:
    virtual ~DrawTarget() = default;

    // "Printer" for a printer, "PictureBox" for a picture surface, as the surface reports it.
    virtual QString typeName() const = 0;
    // The twips in one of this surface's device pixels: the printer's, an image's at its
    // resolution, the screen's for a control. A page replay places its texts and sizes its
    // shapes by them, whatever the surface is called.
    virtual double twipsPerPixelX() const = 0;
    virtual double twipsPerPixelY() const = 0;

    virtual double currentX() const = 0;
    virtual double currentY() const = 0;
    virtual void setCurrentX(double x) = 0;
    virtual void setCurrentY(double y) = 0;

    virtual int32_t foreColor() const = 0;
    virtual void setForeColor(int32_t color) = 0;
    virtual int drawStyle() const = 0;
    virtual void setDrawStyle(int style) = 0;
    virtual int drawWidth() const = 0;
    virtual void setDrawWidth(int width) = 0;
    virtual int drawMode() const = 0;
    virtual void setDrawMode(int mode) = 0;
    virtual int32_t fillColor() const = 0;
    virtual void setFillColor(int32_t color) = 0;
    virtual int fillStyle() const = 0;
    virtual void setFillStyle(int style) = 0;

    virtual QString fontName() const = 0;
    virtual double fontSize() const = 0;
    virtual bool fontBold() const = 0;
    virtual bool fontItalic() const = 0;
    virtual bool fontStrikethrough() const = 0;
    virtual bool fontUnderline() const = 0;
    virtual void setFontName(const QString& name) = 0;
    virtual void setFontSize(double points) = 0;
    virtual void setFontBold(bool on) = 0;
    virtual void setFontItalic(bool on) = 0;
    virtual void setFontStrikethrough(bool on) = 0;
    virtual void setFontUnderline(bool on) = 0;

    // A line from (x1, y1) to (x2, y2) in ForeColor; the current point moves to its end.
    virtual void line(double x1, double y1, double x2, double y2) = 0;
    // A box with corners (x1, y1) and (x2, y2): outline in ForeColor, inside by FillStyle and
    // FillColor; the current point moves to (x2, y2).
    virtual void box(double x1, double y1, double x2, double y2) = 0;
    // A circle or ellipse around (x, y); radius is the longer axis' half, aspect = vertical to
    // horizontal; filled by FillStyle and FillColor; the current point moves to the centre.
    virtual void circle(double x, double y, double radius, double aspect) = 0;
    // The picture (or its source part, in picture pixels) scaled into the given rectangle.
    virtual void paintPicture(const QImage& picture, double x, double y, double width, double height,
                              const QRectF& source = {}) = 0;

    // The device context behind the surface: the place text is drawn through and device
    // capabilities are read from.
    virtual win::DeviceContext& deviceContext() = 0;
    win::HDC hDC() { return deviceContext().handle(); }
    // Called after drawing through the device context, so a surface can show what changed.
    virtual void contextDrawn() {}
};

}  // namespace talvex::printing

// The drawing surface of a user control (and of anything else that draws the way the
// runtime's forms and picture boxes do). Every primitive draws at once into a backing image;
// the widget only copies that image to the screen, so what a control drew can be read back
// pixel by pixel. Coordinates are in the surface's ScaleMode units (twips by default, 15 twips
// a pixel at 96 dpi); colours are 0x00BBGGRR values or system colours.
#pragma once

#include "com/StdFont.h"
#include "runtime/Twips.h"
#include "win/DeviceContext.h"
#include "win/SystemColors.h"

#include <QImage>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace talvex::uc {

using win::OleColor;

// ScaleMode values.
enum ScaleModeKind : int16_t {
    vbUser = 0,
    vbTwips = 1,
    vbPoints = 2,
    vbPixels = 3,
    vbCharacters = 4,
    vbInches = 5,
    vbMillimeters = 6,
    vbCentimeters = 7,
    vbHimetric = 8,
};

// Line kinds: a line, a box outline, a filled box.
enum class LineKind { Line, Box, BoxFilled };

// DrawStyle, FillStyle and DrawMode values.
enum DrawStyleKind : int16_t {
    vbSolid = 0,
    vbDash = 1,
    vbDot = 2,
    vbDashDot = 3,
    vbDashDotDot = 4,
    vbInvisible = 5,
    vbInsideSolid = 6
};
enum FillStyleKind : int16_t {
    vbFSSolid = 0,
    vbFSTransparent = 1,
    vbHorizontalLine = 2,
    vbVerticalLine = 3,
    vbUpwardDiagonal = 4,
    vbDownwardDiagonal = 5,
    vbCross = 6,
    vbDiagonalCross = 7
};
enum DrawModeKind : int16_t {
    vbBlackness = 1,
    vbNotMergePen = 2,
    vbMaskNotPen = 3,
    vbNotCopyPen = 4,
    vbMaskPenNot = 5,
    vbInvert = 6,
    vbXorPen = 7,
    vbNotMaskPen = 8,
    vbMaskPen = 9,
    vbNotXorPen = 10,
    vbNop = 11,
    vbMergeNotPen = 12,
    vbCopyPen = 13,
    vbMergePenNot = 14,
    vbMergePen = 15,
    vbWhiteness = 16
};

inline constexpr int kTwipsPerPixel = runtime::TwipsPerPixel;

class DrawingSurface {
public:
    DrawingSurface();
    virtual ~DrawingSurface();
    DrawingSurface(const DrawingSurface&) = delete;
    DrawingSurface& operator=(const DrawingSurface&) = delete;

    // --- the backing image ---
    const QImage& image() const { return image_; }
    QSize pixelSize() const { return image_.size(); }
    // Resizes the image, keeping what was drawn and showing BackColor in the new part.
    void resizeSurface(QSize pixels);
    QRgb pixel(int x, int y) const;  // opaque 0xAARRGGBB; 0 outside
    // Called with the changed pixel rectangle after every drawing call.
    void setChangeListener(std::function<void(const QRect&)> listener) { changed_ = std::move(listener); }

    // --- the part being drawn afresh ---
    // While a part is set, drawing reaches only its pixels (Cls and the device context's drawing
    // included), and a primitive wholly outside it draws nothing, though it moves the pen as it
    // would: a box drawn afresh for the part its window shows leaves the rest alone, and draws
    // exactly the pixels inside that part that drawing everything would. Empty: the whole surface.
    void setClip(const QRect& pixels);
    const QRect& clip() const { return clip_; }

    // --- the background picture: Cls and a growing surface show it over BackColor ---
    const QImage& Picture() const { return picture_; }
    void setPicture(const QImage& picture);  // also clears the surface to the new background

    // --- colours ---
    OleColor BackColor() const { return backColor_; }
    void setBackColor(OleColor color);  // also clears the surface to the new colour
    OleColor ForeColor() const { return foreColor_; }
    void setForeColor(OleColor color);
    OleColor FillColor() const { return fillColor_; }
    void setFillColor(OleColor color) { fillColor_ = color; }

    // --- pen, fill and raster operation ---
    int16_t DrawStyle() const { return drawStyle_; }
    void setDrawStyle(int16_t style) { drawStyle_ = style; }
    int16_t DrawWidth() const { return drawWidth_; }
    void setDrawWidth(int16_t width);  // 1 or more, else error 380
    int16_t DrawMode() const { return drawMode_; }
    void setDrawMode(int16_t mode);  // 1..16, else error 380
    int16_t FillStyle() const { return fillStyle_; }
    void setFillStyle(int16_t style);  // 0..7, else error 380
    bool AutoRedraw() const { return autoRedraw_; }
    void setAutoRedraw(bool on) { autoRedraw_ = on; }

    // --- font ---
    std::shared_ptr<com::StdFont> Font() const { return font_; }
    void setFont(std::shared_ptr<com::StdFont> font);  // shared, not copied
    // These change the font object itself (so a shared font changes too).
    bool FontBold() const { return font_->bold; }
    void setFontBold(bool on);
    bool FontItalic() const { return font_->italic; }
    void setFontItalic(bool on);
    bool FontUnderline() const { return font_->underline; }
    void setFontUnderline(bool on);
    bool FontStrikethru() const { return font_->strikethrough; }
    void setFontStrikethru(bool on);
    double FontSize() const { return font_->size; }
    void setFontSize(double points);
    QString FontName() const { return font_->name; }
    void setFontName(const QString& name);
    bool FontTransparent() const { return fontTransparent_; }
    void setFontTransparent(bool on);

    // --- scale ---
    int16_t ScaleMode() const { return scaleMode_; }
    void setScaleMode(int16_t mode);  // 0..7; a named unit resets ScaleLeft/Top to 0
    double ScaleLeft() const { return scaleLeft_; }
    double ScaleTop() const { return scaleTop_; }
    double ScaleWidth() const;
    double ScaleHeight() const;
    void setScaleLeft(double v);  // each of these switches to the user scale
    void setScaleTop(double v);
    void setScaleWidth(double v);
    void setScaleHeight(double v);
    // Converts a width / height between scale modes: the source unit defaults
    // to HIMETRIC (8), the target to the surface's own ScaleMode.
    double ScaleX(double width, std::optional<int16_t> fromScale = std::nullopt,
                  std::optional<int16_t> toScale = std::nullopt) const;
    double ScaleY(double height, std::optional<int16_t> fromScale = std::nullopt,
                  std::optional<int16_t> toScale = std::nullopt) const;
    // Scale units <-> pixels of the image (rounded to the nearest pixel, halves to even).
    int toPixelX(double x) const;
    int toPixelY(double y) const;
    double fromPixelX(double px) const;
    double fromPixelY(double py) const;

    // --- the pen position ---
    double CurrentX() const { return currentX_; }
    void setCurrentX(double x) { currentX_ = x; }
    double CurrentY() const { return currentY_; }
    void setCurrentY(double y) { currentY_ = y; }

    // --- primitives ---
    void Cls();  // BackColor everywhere; CurrentX/Y to the origin
    // A line includes its first point and excludes its last; a box (B) includes all four
    // corners; a filled box (BF) is filled with the line colour. `color` < 0: ForeColor.
    void Line(double x1, double y1, double x2, double y2, int64_t color = -1, LineKind kind = LineKind::Line);
    // Line from (CurrentX, CurrentY) to (x2, y2).
    void LineTo(double x2, double y2, int64_t color = -1, LineKind kind = LineKind::Line);
    void PSet(double x, double y, int64_t color = -1);
    OleColor Point(double x, double y) const;  // -1 outside the surface
    // Angles in radians (nullopt: a whole ellipse); aspect = vertical / horizontal radius.
    void Circle(double x, double y, double radius, int64_t color = -1, std::optional<double> start = std::nullopt,
                std::optional<double> end = std::nullopt, double aspect = 1.0);
    // Prints at CurrentX/CurrentY (the top of the text); afterwards CurrentX goes back to the
    // left edge and CurrentY down one line, or, with `newLine` false, CurrentX moves past the
    // text.
    void Print(const QString& text, bool newLine = true);
    double TextWidth(const QString& text) const;   // widest line
    double TextHeight(const QString& text) const;  // line height times the lines
    // Draws the picture at (x, y); with width and height it is stretched to them, otherwise
    // drawn at its natural size. A source rectangle may pick part of the picture.
    void PaintPicture(const com::StdPicture& picture, double x, double y, std::optional<double> width = std::nullopt,
                      std::optional<double> height = std::nullopt, std::optional<double> srcX = std::nullopt,
                      std::optional<double> srcY = std::nullopt, std::optional<double> srcWidth = std::nullopt,
                      std::optional<double> srcHeight = std::nullopt);

    // The device context for the system drawing calls (DrawTextA, DrawFocusRect ...): device
    // pixels of the backing image, the surface's font, ForeColor as text colour, transparent
    // background when FontTransparent. Call surfaceChanged() after drawing through it.
    win::HDC hDC();
    win::DeviceContext& deviceContext();
    void surfaceChanged(const QRect& pixels = {});  // empty: the whole surface

    // Screen twips per pixel (fixed 96 dpi).
    static int TwipsPerPixelX() { return kTwipsPerPixel; }
    static int TwipsPerPixelY() { return kTwipsPerPixel; }

protected:
    // The Qt font of the current font settings. The few fonts last made are kept with the
    // settings they were made from, so a page that goes back and forth between a bold and a
    // plain font (and the settings in between) builds each Qt font once.
    QFont qfont() const;

private:
    double unitsPerPixelX() const;
    double unitsPerPixelY() const;
    // Scale units to the image's pixels (the device context's mapping is not applied: the
    // preview scales its page by the surface's own scale).
    QPoint toPixel(double x, double y) const;
    QSizeF mappedScale() const;  // device pixels per logical pixel
    void syncDc();
    bool opaqueBackground() const;
    void notify(const QRect& r);
    QRect drawable() const;  // the image, or the part of it being drawn afresh
    // Painters drawing on the image keep to that part.
    void clipPainter(QPainter& painter) const;
    void plot(int x, int y, QRgb pen, int16_t mode);
    void linePixels(QPoint a, QPoint b, QRgb pen, bool includeLast);
    void fillRectPixels(QRect r, QRgb pen, int16_t mode);

    struct FontKey {
        QString name;
        double size = 0;
        bool bold = false, italic = false, underline = false, strikethrough = false;
        int16_t weight = 0, charset = 0;
        bool operator==(const FontKey&) const = default;
    };
    static constexpr size_t kKeptFonts = 8;
    mutable std::vector<std::pair<FontKey, QFont>> fonts_;  // the last used first
    void paintBackground(QImage& image, const QRect& area) const;

    QImage image_;
    QImage picture_;
    QRect clip_;  // pixels; empty: none
    std::unique_ptr<win::DeviceContext> dc_;
    std::function<void(const QRect&)> changed_;
    OleColor backColor_ = win::syscolor::ButtonFace;
    OleColor foreColor_ = win::syscolor::ButtonText;
    OleColor fillColor_ = 0;
    int16_t drawStyle_ = vbSolid;
    int16_t drawWidth_ = 1;
    int16_t drawMode_ = vbCopyPen;
    int16_t fillStyle_ = vbFSTransparent;
    bool autoRedraw_ = false;
    bool fontTransparent_ = true;
    std::shared_ptr<com::StdFont> font_;
    int16_t scaleMode_ = vbTwips;
    double scaleLeft_ = 0, scaleTop_ = 0;
    double userWidth_ = 0, userHeight_ = 0;  // user scale extents
    double currentX_ = 0, currentY_ = 0;
};

}  // namespace talvex::uc

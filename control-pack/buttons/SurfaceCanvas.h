// The button engine's canvas on a control's drawing surface: the surface's own primitives in
// twips, and the window system's text and focus-rectangle calls on its device context.
#pragma once

#include "ButtonPainter.h"

#include "usercontrol/DrawingSurface.h"

namespace talvex::pack {

class SurfaceCanvas : public ButtonCanvas {
public:
    explicit SurfaceCanvas(uc::DrawingSurface& surface) : surface_(surface) {}

    void clear(uint32_t backColor) override;
    void line(int x1, int y1, int x2, int y2, uint32_t color) override;
    void box(int x1, int y1, int x2, int y2, uint32_t color) override;
    void pset(int x, int y, uint32_t color) override;
    void paintPicture(const com::StdPicture& picture, int x, int y, int width, int height) override;
    void drawText(const QString& caption, int pixelX, int pixelY, uint32_t color, const com::StdFont& font) override;
    void drawFocusRect(const QRect& devicePixels) override;

private:
    uc::DrawingSurface& surface_;
};

// Text measured in the surface's font, for the layout.
class SurfaceMetrics : public TextMetrics {
public:
    explicit SurfaceMetrics(const uc::DrawingSurface& surface) : surface_(surface) {}
    double textWidth(const QString& text) const override { return surface_.TextWidth(text); }
    double textHeight(const QString& text) const override { return surface_.TextHeight(text); }

private:
    const uc::DrawingSurface& surface_;
};

}  // namespace talvex::pack

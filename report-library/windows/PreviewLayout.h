// The preview window's geometry as plain numbers, apart from any window: the zoom table and
// the page size it gives, the frame around the page and which scroll bars it needs, the
// smallest window, whether a stored placement may be used, and the fields the run reads as
// numbers. All sizes are in screen pixels unless a name says twips.
#pragma once

#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>
#include <span>

namespace folhara::preview {

struct ZoomRow {
    const char16_t* text;  // the built-in entry of the zoom list
    int numerator;         // the page's size times numerator / denominator; 0 for "Pg."
    int denominator;
    int16_t smallStep;  // the scroll bars' small and large changes
    int16_t largeStep;
};
std::span<const ZoomRow> zoomTable();
inline constexpr int kZoomFit = 6;      // "Pg.": the page's width fills the window
inline constexpr int kZoomDefault = 2;  // "100%"

// Where the page lies inside its frame (12 pixels from the frame's corner), and its frame line.
inline constexpr int kPageOffset = 12;
inline constexpr int kFrameLineOffset = 11;

// The smallest outer size of the window, twips.
inline constexpr int kMinWidthTwips = 7980;
inline constexpr int kMinHeightTwips = 4965;

// The displayed page for a zoom entry: the sheet (pageWidth x pageHeight at 100 %) scaled, each
// side rounded half to even; "Pg." fits the width left beside the vertical bar.
struct ZoomedPage {
    QSize page;
    int16_t smallStep = 0;
    int16_t largeStep = 0;
};
ZoomedPage zoomedPage(int zoomIndex, QSize sheet, int innerWidth, int vBarWidth);

// The page frame and the scroll bars for a displayed page inside the window's client area.
struct FrameLayout {
    QSize frame;      // the page plus its offsets on both sides
    QRect frameLine;  // one pixel outside the page, in frame coordinates
    bool hBarShown = false;
    bool vBarShown = false;
    int16_t hMax = 0;
    int16_t vMax = 0;
};
FrameLayout frameLayout(QSize page, QSize inner, int barHeight, int vBarWidth, int hBarHeight);

// Whether stored bounds (twips) may place the window on a screen of the given size (twips), or
// inside an area of the desktop (twips; the work area).
bool placementFits(const QRect& storedTwips, QSize screenTwips);
bool placementFits(const QRect& storedTwips, const QRect& areaTwips);

// The number at the start of a field's text (as the runtime's Val reads it), rounded to a whole
// number, halves to even. Overflow (6) when it does not fit the type.
int32_t fieldNumber32(const QString& text);
int16_t fieldNumber16(const QString& text);

}  // namespace folhara::preview

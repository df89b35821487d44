// Device contexts: capabilities, saved states, mapping modes, background modes and the
// dotted focus rectangle.
#include "win/DeviceContext.h"
#include "win/SystemColors.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace talvex::win;

namespace {

// A 32-bit RGB image filled white, so every pixel a call draws shows up as a change from plain
// white.
QImage whiteImage(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// An image-backed context answers its own size and 96 dpi, while a context given a DeviceCaps
// answers those printer values through GetDeviceCaps.
TEST(WinDeviceCaps, DisplayAndPrinterIndexes)
{
    QImage image = whiteImage(100, 50);
    DeviceContext screen(&image);
    const HDC s = screen.handle();
    EXPECT_EQ(GetDeviceCaps(s, caps::HORZRES), 100);
    EXPECT_EQ(GetDeviceCaps(s, caps::VERTRES), 50);
    EXPECT_EQ(GetDeviceCaps(s, caps::LOGPIXELSX), 96);
    EXPECT_EQ(GetDeviceCaps(s, caps::LOGPIXELSY), 96);
    EXPECT_EQ(GetDeviceCaps(s, caps::PHYSICALOFFSETX), 0) << "a display has no physical page";
    EXPECT_EQ(GetDeviceCaps(s, caps::TECHNOLOGY), DT_RASDISPLAY);

    DeviceContext printer;
    DeviceCaps c;
    c.technology = DT_RASPRINTER;
    c.dpiX = c.dpiY = 600;
    c.horzRes = 4800;
    c.vertRes = 6360;
    c.physicalWidth = 5100;
    c.physicalHeight = 6600;
    c.physicalOffsetX = 150;
    c.physicalOffsetY = 120;
    printer.setDeviceCaps(c);
    const HDC p = printer.handle();
    EXPECT_EQ(GetDeviceCaps(p, caps::LOGPIXELSX), 600);
    EXPECT_EQ(GetDeviceCaps(p, caps::HORZRES), 4800);
    EXPECT_EQ(GetDeviceCaps(p, caps::VERTRES), 6360);
    EXPECT_EQ(GetDeviceCaps(p, caps::PHYSICALWIDTH), 5100);
    EXPECT_EQ(GetDeviceCaps(p, caps::PHYSICALHEIGHT), 6600);
    EXPECT_EQ(GetDeviceCaps(p, caps::PHYSICALOFFSETX), 150);
    EXPECT_EQ(GetDeviceCaps(p, caps::PHYSICALOFFSETY), 120);
    EXPECT_EQ(GetDeviceCaps(p, caps::HORZSIZE), 203);  // 8 inches in millimetres

    EXPECT_EQ(GetDeviceCaps(0, caps::HORZRES), 0) << "an unknown handle answers 0";
    EXPECT_NE(screen.handle(), printer.handle());
    // The handle leads back to the very context object that issued it.
    EXPECT_EQ(DeviceContext::fromHandle(p), &printer);
}

TEST(WinDeviceState, SaveRestoreMappingAndBackground)
{
    QImage image = whiteImage(10, 10);
    DeviceContext dc(&image);
    const HDC h = dc.handle();
    EXPECT_EQ(GetBkMode(h), OPAQUE);
    // SaveDC answers the new depth of the saved-state stack, starting at 1.
    EXPECT_EQ(SaveDC(h), 1);
    EXPECT_EQ(SetBkMode(h, TRANSPARENT), OPAQUE);
    EXPECT_EQ(SetMapMode(h, MM_ANISOTROPIC), MM_TEXT);
    SIZE before;
    // The window extent before this call is 1 by 1, the MM_TEXT identity.
    EXPECT_TRUE(SetWindowExtEx(h, 1000, 2000, &before));
    EXPECT_EQ(before, (SIZE{1, 1}));
    EXPECT_TRUE(SetViewportExtEx(h, 100, 100));
    // A window extent of 1000x2000 onto a viewport of 100x100 scales x by 0.1 and y by 0.05, so
    // (1000, 500) maps to (100, 25).
    EXPECT_EQ(dc.transform().map(QPointF(1000, 500)), QPointF(100, 25));
    EXPECT_EQ(SaveDC(h), 2);
    SetMapMode(h, MM_TEXT);
    // With -1 the latest save (level 2) comes back, and that state still had MM_ANISOTROPIC.
    EXPECT_TRUE(RestoreDC(h, -1));
    EXPECT_EQ(GetMapMode(h), MM_ANISOTROPIC);
    // Level 1 brings back the state from before the first save, MM_TEXT and OPAQUE, and drops the
    // levels above it.
    EXPECT_TRUE(RestoreDC(h, 1));
    EXPECT_EQ(GetMapMode(h), MM_TEXT);
    EXPECT_EQ(GetBkMode(h), OPAQUE);
    EXPECT_FALSE(RestoreDC(h, 1)) << "that level is gone";
    EXPECT_EQ(SetBkMode(h, 7), 0) << "an unknown mode is refused";
}

// The focus outline inverts every other pixel along the edges, so drawing it a second time
// restores what was under it.
TEST(WinFocusRect, DottedOutlineThatUndoesItself)
{
    QImage image = whiteImage(20, 20);
    DeviceContext dc(&image);
    const RECT r{2, 2, 12, 8};  // right and bottom exclusive
    ASSERT_TRUE(DrawFocusRect(dc.handle(), r));
    const QRgb black = qRgb(0, 0, 0), white = qRgb(255, 255, 255);
    // Along the top edge the dots start on the corner: (2,2) black, (3,2) white, (4,2) black.
    EXPECT_EQ(image.pixel(2, 2), black);
    EXPECT_EQ(image.pixel(3, 2), white);
    EXPECT_EQ(image.pixel(4, 2), black);
    EXPECT_EQ(image.pixel(11, 7), black) << "last column and row are inside";
    EXPECT_EQ(image.pixel(2, 3), white);
    EXPECT_EQ(image.pixel(2, 4), black);
    // (12,8) lies outside because right and bottom are exclusive.
    EXPECT_EQ(image.pixel(12, 8), white);
    EXPECT_EQ(image.pixel(12, 2), white);
    EXPECT_EQ(image.pixel(6, 4), white) << "inside stays untouched";
    // The second call inverts the same pixels back, leaving the image equal to a fresh white one.
    ASSERT_TRUE(DrawFocusRect(dc.handle(), r));
    QImage clean = whiteImage(20, 20);
    EXPECT_EQ(image, clean);
}

TEST(WinSystemColors, FixedTableAndPlainValues)
{
    EXPECT_EQ(resolveColor(syscolor::ButtonFace), rgb(0xD4, 0xD0, 0xC8));
    EXPECT_EQ(resolveColor(syscolor::ButtonShadow), rgb(0x80, 0x80, 0x80));
    EXPECT_EQ(resolveColor(syscolor::Highlight3D), rgb(0xFF, 0xFF, 0xFF));
    EXPECT_EQ(resolveColor(syscolor::DarkShadow3D), rgb(0x40, 0x40, 0x40));
    EXPECT_EQ(resolveColor(syscolor::Window), rgb(0xFF, 0xFF, 0xFF));
    EXPECT_EQ(toQRgb(0xFF0000), qRgb(0, 0, 255)) << "0x00BBGGRR: 0xFF0000 is blue";
    // Red goes to the low byte, so red 1, green 2, blue 3 packs as 0x030201.
    EXPECT_EQ(fromQColor(QColor(1, 2, 3)), 0x030201u);
}

}  // namespace

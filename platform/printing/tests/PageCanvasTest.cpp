// The page canvas's font: settings gathered and selected into the device context as one font.
#include "printing/PageCanvas.h"

#include "com/RuntimeError.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using talvex::printing::PageCanvas;

TEST(PageCanvas, FontSettingsReachTheContextAsOneFont)
{
    QImage image(100, 100, QImage::Format_RGB32);
    QPainter painter(&image);
    PageCanvas canvas(&painter, 192, 192, QStringLiteral("PictureBox"));
    canvas.setFontName(QStringLiteral("Courier New"));
    canvas.setFontSize(12);
    canvas.setFontBold(true);
    canvas.setFontItalic(true);
    canvas.setFontStrikethrough(true);
    canvas.setFontUnderline(true);
    const QFont font = canvas.deviceContext().font;
    EXPECT_EQ(font.family(), QStringLiteral("Courier New"));
    EXPECT_EQ(font.pixelSize(), 32);  // 12 points at 192 dpi
    EXPECT_TRUE(font.bold());
    EXPECT_TRUE(font.italic());
    EXPECT_TRUE(font.strikeOut());
    EXPECT_TRUE(font.underline());

    // Settings that change nothing keep the very font; a refused one changes nothing.
    canvas.setFontBold(true);
    canvas.setFontName(QStringLiteral("Courier New"));
    EXPECT_THROW(canvas.setFontSize(0), talvex::com::RuntimeError);
    EXPECT_THROW(canvas.setFontName(QStringLiteral(" ")), talvex::com::RuntimeError);
    EXPECT_EQ(canvas.deviceContext().font, font);
    canvas.setFontBold(false);
    EXPECT_FALSE(canvas.deviceContext().font.bold());
    EXPECT_EQ(canvas.fontName(), QStringLiteral("Courier New"));
    EXPECT_DOUBLE_EQ(canvas.fontSize(), 12);
    canvas.setPainter(nullptr);
}

// Reads a rendered area back as rows of letters, one letter per pixel, so a test states a
// small look as a picture: a legend names the colours that matter, '.' stands for any other.
#pragma once

#include "win/SystemColors.h"

#include <QImage>
#include <QRect>
#include <QStringList>
#include <utility>
#include <vector>

namespace talvex::pack::test {

using Legend = std::vector<std::pair<char, uint32_t>>;  // letter, colour value (0x800000nn allowed)

inline QStringList pixelMap(const QImage& image, const QRect& area, const Legend& legend)
{
    QStringList rows;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        QString row;
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = image.valid(x, y) ? (image.pixel(x, y) | 0xFF000000u) : 0;
            char letter = '.';
            for (const auto& [l, colour] : legend)
                if (p == win::toQRgb(colour)) {
                    letter = l;
                    break;
                }
            row += QLatin1Char(letter);
        }
        rows << row;
    }
    return rows;
}

}  // namespace talvex::pack::test

#include "PackUnits.h"

#include <QGuiApplication>
#include <QScreen>

namespace talvex::pack {

Tpp screenTwipsPerPixel()
{
    Tpp t;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const double dx = screen->logicalDotsPerInchX(), dy = screen->logicalDotsPerInchY();
        if (dx > 0) t.x = static_cast<int16_t>(roundHalfEven(1440.0 / dx));
        if (dy > 0) t.y = static_cast<int16_t>(roundHalfEven(1440.0 / dy));
    }
    return t;
}

}  // namespace talvex::pack

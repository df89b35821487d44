// Points on the screen at 96 dpi, whatever dpi the screen reports.
#include "ScreenFont.h"

#include <QApplication>
#include <QScreen>
#include <cmath>

namespace talvex::uc {

namespace {
constexpr double kScreenDpi = 96.0;  // the dpi the twips of the designs are laid out at

// The screen's dots per inch for a point size, over the taken 96.
double screenRatio()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchY() : kScreenDpi;
    return dpi > 0 ? dpi / kScreenDpi : 1.0;
}
}  // namespace

QFont screenFont(QFont font)
{
    const double ratio = screenRatio();
    if (ratio != 1.0 && font.pointSizeF() > 0) font.setPointSizeF(font.pointSizeF() / ratio);
    return font;
}

double designPoints(const QFont& shown)
{
    if (shown.pointSizeF() <= 0) return shown.pointSizeF();
    // Back to the ten-thousandths of a point a font size holds, without the division's residue.
    return std::round(shown.pointSizeF() * screenRatio() * 10000.0) / 10000.0;
}

void useScreenFontsForTheApplication()
{
    static bool done = false;
    if (done || !qApp) return;
    done = true;
    // Set only when it differs: a font set on the application counts as chosen by it.
    const QFont shown = screenFont(QApplication::font());
    if (shown != QApplication::font()) QApplication::setFont(shown);
}

}  // namespace talvex::uc

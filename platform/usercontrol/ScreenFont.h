// ScreenFont: a widget shows points at the 96 dpi the screen is taken to have (runtime/Twips.h),
// as the drawing surfaces draw them. Qt turns a widget's points into pixels at the screen's
// logical dpi, which may be another (a desktop at 120 dpi whose scaling Qt leaves at 1): a
// label's text would then grow past the box its design laid out in twips while the box keeps
// its pixels. The widgets are given the points that make the same pixels as at 96 dpi; where
// Qt scales the whole window itself its logical dpi is 96 and nothing changes.
#pragma once

#include <QFont>

namespace talvex::uc {

// The font to give a widget for a font of these points.
QFont screenFont(QFont font);
// The points a widget's font stands for (the inverse of screenFont).
double designPoints(const QFont& shown);
// The application's default font, which every widget without a font of its own shows, made a
// screen font; once, before the first window.
void useScreenFontsForTheApplication();

}  // namespace talvex::uc

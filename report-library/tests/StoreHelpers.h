// Building item arrays for the page store as the renderer does (0-based Variant arrays).
#pragma once

#include "com/Variant.h"

#include <initializer_list>

namespace folhara::test {

// Wraps the values in a one-dimensional Variant array with bounds 0 to count − 1, filled in the
// order given. An empty list gives bounds 0 to −1.
inline talvex::com::Variant items(std::initializer_list<talvex::com::Variant> values)
{
    auto array = talvex::com::Array::oneDimension(talvex::com::VarType::Variant, 0, int32_t(values.size()) - 1);
    int32_t i = 0;
    for (const auto& v : values) array[i++] = v;
    return talvex::com::Variant(std::move(array));
}

// The fields go in the order x1, y1, x2, y2, style, width, mode, color. The mode defaults to 13.
inline talvex::com::Variant lineItem(int x1, int y1, int x2, int y2, int style = 0, int width = 1, int mode = 13,
                                     int color = 0)
{
    return items({x1, y1, x2, y2, style, width, mode, color});
}

// The array order differs from the parameter order: style and drawWidth come first, then a fixed
// 13, border, kind, fillColor, fillStyle. For example, shapeItem(i, page, 900, 600, 2, 0, 0xFF)
// ends in 13, 0, 2, 0xFF, 0.
inline talvex::com::Variant shapeItem(int left, int top, int width, int height, int kind, int fillStyle = 1,
                                      int fillColor = 0, int border = 0, int style = 0, int drawWidth = 1)
{
    return items({left, top, width, height, style, drawWidth, 13, border, kind, fillColor, fillStyle});
}

// The text sits at index 12, after four false flags, color, alignment, wordWrap and autoSize.
// Width and height follow it.
inline talvex::com::Variant textItem(int left, int top, const QString& text,
                                     const QString& font = QStringLiteral("Arial"), int size = 10, int width = 2000,
                                     int height = 300, int alignment = 0, bool wordWrap = false, bool autoSize = false,
                                     int color = 0)
{
    return items(
        {left, top, font, size, false, false, false, false, color, alignment, wordWrap, autoSize, text, width, height});
}

inline talvex::com::Variant pictureItem(int left, int top, int width, int height, bool stretch, const QString& path)
{
    return items({left, top, width, height, stretch, path});
}

}  // namespace folhara::test

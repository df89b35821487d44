#include "Edge3D.h"

#include "usercontrol/DrawingSurface.h"

namespace talvex::pack {

void drawEdge3D(uc::DrawingSurface& s, int x1, int y1, int x2, int y2, uint32_t topLeft, uint32_t bottomRight, Tpp tpp,
                EdgeCorner corner)
{
    // Lines include their first point and leave out their last; the one-pixel extensions close
    // the corners that a plain line would leave open.
    s.Line(x1, y1, x2, y1, topLeft);
    if (corner == EdgeCorner::LeftEdgeWhole) {
        s.Line(x1 + tpp.x, y2, x2 + tpp.x, y2, bottomRight);
        s.Line(x1, y1, x1, y2 + tpp.y, topLeft);
    } else {
        s.Line(x1, y1, x1, y2, topLeft);
        s.Line(x1, y2, x2 + tpp.x, y2, bottomRight);
    }
    s.Line(x2, y1, x2, y2, bottomRight);
}

void drawRule3D(uc::DrawingSurface& s, RuleDirection direction, int at, int from, int to, uint32_t first,
                uint32_t second, Tpp tpp)
{
    if (direction == RuleDirection::Horizontal) {
        s.Line(from, at, to, at, first);
        s.Line(from, at + tpp.y, to, at + tpp.y, second);
    } else {
        s.Line(at, from, at, to, first);
        s.Line(at + tpp.x, from, at + tpp.x, to, second);
    }
}

}  // namespace talvex::pack

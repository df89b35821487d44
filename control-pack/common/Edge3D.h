// The pack's 3D edge, beside the buttons' frame: the one-pixel light and shadow lines that the
// toolbar bar, the separator, the 3D line, the panel and the edit boxes draw on their own
// surfaces. A rectangle outline (light on two sides, shadow on the other two) and a rule (two
// parallel one-pixel lines). Coordinates are twips of the surface in 32 bits, so an edge
// draws at any window size.
#pragma once

#include "PackUnits.h"

#include <cstdint>

namespace talvex::uc {
class DrawingSurface;
}

namespace talvex::pack {

// Which colour takes the bottom-left corner of an outline; the rest of the outline is the
// same for both: the top-left colour on the top edge (but its right-end pixel) and on the left
// edge, the bottom-right colour on the whole right edge and on the bottom edge.
enum class EdgeCorner {
    // The top-left colour runs down the whole left edge (toolbar bar, edit boxes).
    LeftEdgeWhole,
    // The bottom-right colour runs along the whole bottom edge (panel).
    BottomEdgeWhole,
};

// Outline of the box from (x1, y1) to (x2, y2), both corners on the outline, in twips; `tpp`
// turns the one-pixel extensions that close the corners into twips.
void drawEdge3D(uc::DrawingSurface& surface, int x1, int y1, int x2, int y2, uint32_t topLeft, uint32_t bottomRight,
                Tpp tpp, EdgeCorner corner);

enum class RuleDirection { Horizontal, Vertical };

// Two one-pixel lines side by side: `first` along x (or y) = `at`, `second` one pixel further
// right (or down). Each runs from `from` up to `to` along the rule, `to` itself left undrawn.
void drawRule3D(uc::DrawingSurface& surface, RuleDirection direction, int at, int from, int to, uint32_t first,
                uint32_t second, Tpp tpp);

}  // namespace talvex::pack

// The typical A4 page of the report benchmarks: 400 items (200 texts, 150 lines, 50 shapes) as
// the renderer hands them to the page store, and the same primitives drawn straight with
// QPainter, for the side-by-side measure of the page replay.
#pragma once

#include "store/FlxFile.h"

#include <QFont>
#include <QString>
#include <vector>

class QPainter;

namespace bench {

struct PageItem {
    folhara::ItemKind kind = folhara::ItemKind::None;
    int left = 0, top = 0, width = 0, height = 0;  // twips; a line's X2, Y2 in width, height
    int drawStyle = 0;
    int32_t color = 0;
    int shapeKind = 0;
    int32_t fillColor = 0;
    int fillStyle = 0;
    QString font;
    int fontSize = 0;
    bool bold = false;
    int alignment = 0;
    QString text;
};

std::vector<PageItem> typicalPage();

// The items as the Variant arrays of the store's Insert... calls.
std::vector<talvex::com::Variant> asArrays(const std::vector<PageItem>& items);
// Appends them to the store, in order.
void append(folhara::FlxFile& store, const std::vector<PageItem>& items,
            const std::vector<talvex::com::Variant>& arrays);

// Draws the items straight onto a painter over a 96 dpi image, as a programmer would with
// QPainter alone: one font and its metrics per change, texts clipped to their boxes. The fonts
// take the given strategy (the preview's page shows its texts without smoothing).
void drawDirect(QPainter& painter, const std::vector<PageItem>& items,
                QFont::StyleStrategy strategy = QFont::PreferDefault);

}  // namespace bench

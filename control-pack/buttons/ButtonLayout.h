// Layout of a picture button (ArrangeContents): where the picture cell and the caption go for
// each PictPosition, with Margin and Distance. A plain computation over injected text metrics,
// so it can be checked without a window; every stored result is 16-bit twips.
#pragma once

#include "common/PackUnits.h"

#include <QString>

namespace talvex::pack {

enum PictPosition : int16_t { CMD_Top = 0, CMD_Bottom = 1, CMD_Left = 2, CMD_Right = 3 };
enum PictSize : int16_t { CMD_16x16 = 0, CMD_32x32 = 1 };
enum ButtonStyle : int16_t { CMD_3D = 0, CMD_Flat = 1 };

// Text measured in the control's font, in twips (the surface may give fractions).
class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    virtual double textWidth(const QString& text) const = 0;
    virtual double textHeight(const QString& text) const = 0;
};

struct LayoutInput {
    int32_t widthTwips = 0;
    int32_t heightTwips = 0;
    QString displayText;      // the caption without its first "&"
    bool hasPicture = false;  // any of the four pictures is set
    int16_t pictSize = CMD_16x16;
    int16_t pictPosition = CMD_Left;
    int16_t margin = 0;    // in pixels; 0 centres
    int16_t distance = 0;  // in pixels
    Tpp tpp;
};

struct LayoutResult {
    int16_t cellSize = 16;               // in pixels
    int16_t captionX = 0, captionY = 0;  // in twips
    int16_t pictureX = 0, pictureY = 0;  // in twips
    bool operator==(const LayoutResult&) const = default;
};

// Lays out from `previous`: positions the rules leave alone keep their earlier values. Raises
// the overflow error when a product, block or position leaves the 16-bit range.
LayoutResult arrangeContents(const LayoutInput& in, const TextMetrics& metrics, const LayoutResult& previous);

}  // namespace talvex::pack

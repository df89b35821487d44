/*
 * Computes where a picture button's caption and picture cell go, from the control's size in twips,
 * the injected text metrics, and the PictSize, PictPosition, Margin and Distance settings. Pixel
 * settings become twips through the twips-per-pixel factors, and each stored position passes
 * through twips16. The result starts as a copy of the previous layout, so any field a branch does
 * not set keeps its earlier value.
 */
#include "ButtonLayout.h"

namespace talvex::pack {

LayoutResult arrangeContents(const LayoutInput& in, const TextMetrics& metrics, const LayoutResult& previous)
{
    LayoutResult r = previous;
    // The cell size is updated even when nothing else is laid out. At 15 twips per pixel, a
    // 32-pixel cell spans 480 twips.
    r.cellSize = in.pictSize == CMD_16x16 ? 16 : 32;

    const bool hasText = !in.displayText.isEmpty();
    // With neither a caption nor a picture, only cellSize changes.
    if (!hasText && !in.hasPicture) return r;

    const int64_t W = in.widthTwips, H = in.heightTwips;
    const int64_t px = in.tpp.x, py = in.tpp.y;
    const int64_t cx = twips16(r.cellSize * px), cy = twips16(r.cellSize * py);
    // Products are worked out only where a layout uses them: a size that plays no part in the
    // layout never fails it.
    auto marginX = [&] { return twips16(int64_t(in.margin) * px); };
    auto marginY = [&] { return twips16(int64_t(in.margin) * py); };
    auto distX = [&] { return twips16(int64_t(in.distance) * px); };
    auto distY = [&] { return twips16(int64_t(in.distance) * py); };
    const bool centred = in.margin == 0;

    if (hasText && !in.hasPicture) {
        const double thM = metrics.textHeight(QStringLiteral("M"));
        const double tw = metrics.textWidth(in.displayText);
        // The caption alone is centred vertically on the height of "M" rather than of its own
        // text, so captions of different letters sit at the same height.
        r.captionY = twips16(centre(roundHalfEven(H - thM), 0));
        r.captionX = twips16(centred ? centre(roundHalfEven(W - tw), 0) : marginX());
        return r;
    }
    if (!hasText) {
        r.pictureY = twips16(centre(H, cy));
        r.pictureX = twips16(centred ? centre(W, cx) : marginX());
        return r;
    }

    const double tw = metrics.textWidth(in.displayText);
    const double th = metrics.textHeight(in.displayText);
    switch (in.pictPosition) {
    case CMD_Top: {
        // Picture above caption: the block is cell plus Distance plus text height. It is centred
        // in H when Margin is 0, otherwise it starts at the margin, and the caption follows one
        // cell plus Distance below the picture.
        const int64_t block = twips16(roundHalfEven(cy + distY() + th));
        r.pictureY = twips16(centred ? centre(H, block) : marginY());
        r.pictureX = twips16(centre(W, cx));
        r.captionX = twips16(centre(roundHalfEven(W - tw), 0));
        r.captionY = twips16(r.pictureY + cy + distY());
        break;
    }
    case CMD_Bottom: {
        const int64_t block = twips16(roundHalfEven(cy + distY() + th));
        r.captionY = twips16(centred ? centre(H, block) : marginY());
        // Centred as if two pixels wider: one pixel left of true centre.
        r.captionX = twips16(centre(roundHalfEven(W - (tw + 2 * px)), 0));
        r.pictureX = twips16(centre(W, cx));
        r.pictureY = twips16(r.captionY + twips16(roundHalfEven(th + distY())));
        break;
    }
    case CMD_Left: {
        const int64_t block = twips16(roundHalfEven(cx + distX() + tw));
        r.pictureX = twips16(centred ? centre(W, block) : marginX());
        r.pictureY = twips16(centre(H, cy));
        r.captionY = twips16(centre(roundHalfEven(H - th), 0));
        // One pixel more than Distance between the two; the centred block does not count it.
        r.captionX = twips16(r.pictureX + cx + twips16((int64_t(in.distance) + 1) * px));
        break;
    }
    case CMD_Right: {
        const int64_t block = twips16(roundHalfEven(cx + distX() + tw));
        r.captionX = twips16(centred ? centre(W, block) : marginX());
        r.captionY = twips16(centre(roundHalfEven(H - th), 0));
        r.pictureY = twips16(centre(H, cy));
        // The picture follows the text after Distance plus one pixel. For example, with Distance 4
        // at 15 twips per pixel, that gap is 75 twips beyond the text width.
        r.pictureX = twips16(r.captionX + twips16(roundHalfEven(tw + (int64_t(in.distance) + 1) * px)));
        break;
    }
    default: break;  // an unknown position keeps the earlier layout
    }
    return r;
}

}  // namespace talvex::pack

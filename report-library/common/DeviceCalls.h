// The report library's calls on a device context (a printer's, a drawing surface's): text in a
// rectangle, the printable area, an object's picture, saving the context's state, the background
// mode and the mappings.
#pragma once

#include "com/Object.h"
#include "win/WinTypes.h"

#include <QString>
#include <cstdint>

namespace folhara {

using talvex::win::HDC;
using talvex::win::RECT;

// Draws `text` into `rect` (device units), or with `calcOnly` only measures it and moves the
// rectangle's right and bottom to fit. Alignment 0 left, 1 right, 2 centre, else left; an
// ampersand is drawn as itself. Returns the text's height.
int32_t DrawTextRect(HDC hDC, RECT& rect, const QString& text, int32_t alignment, bool wordWrap, bool calcOnly);

// The printable area's offset from the sheet's corner and its size, in device pixels.
void GetPrinterOffset(HDC hDC, double& offsetX, double& offsetY);
void GetPrintableWidth(HDC hDC, double& offsetX, double& width);
void GetPrintableHeight(HDC hDC, double& offsetY, double& height);

// Draws the object's content view into the rectangle; the call's status (0: success).
int32_t DrawOleObject(const talvex::com::ObjectRef& object, HDC hDC, const RECT& rect);
int32_t SaveDeviceContext(HDC hDC);                    // 0 on failure
int32_t RestoreDeviceContext(HDC hDC, int32_t saved);  // nonzero on success

// Switches the background mode between opaque and transparent; the previous mode when it
// changed, else 0.
int32_t SetTransparentMode(HDC hDC, bool transparent);

// Anisotropic mappings: one logical unit per device unit, or logical (windowWidth,
// windowHeight) onto device (viewportWidth, viewportHeight).
void SetUnitMapping(HDC hDC, int32_t width, int32_t height);
void SetZoomMapping(HDC hDC, int32_t viewportWidth, int32_t viewportHeight, int32_t windowWidth, int32_t windowHeight);

}  // namespace folhara

/*
 * Wraps device-context calls for drawing and measuring. Each function builds the flags or
 * arguments a platform call needs and passes that call's result back, so every return value means
 * what the platform gives. The printable-area functions read two device capabilities each. Both
 * mapping functions switch to the anisotropic mode before setting the extents, window first and
 * viewport second.
 */
#include "DeviceCalls.h"

#include "usercontrol/OleDraw.h"
#include "win/DeviceContext.h"

namespace folhara {

namespace win = talvex::win;
namespace com = talvex::com;

int32_t DrawTextRect(HDC hDC, RECT& rect, const QString& text, int32_t alignment, bool wordWrap, bool calcOnly)
{
    uint32_t flags = win::DT_NOPREFIX;
    if (alignment == 1) flags |= win::DT_RIGHT;
    else if (alignment == 2) flags |= win::DT_CENTER;
    if (wordWrap) flags |= win::DT_WORDBREAK;
    // With DT_CALCRECT nothing is drawn; the rectangle is resized in place, which is why it is
    // taken by reference.
    if (calcOnly) flags |= win::DT_CALCRECT;
    // A length of -1 passes the whole string.
    return win::DrawTextA(hDC, text, -1, rect, flags);
}

void GetPrinterOffset(HDC hDC, double& offsetX, double& offsetY)
{
    // The distance from the sheet's corner to the printable area, in device units, stored as
    // double.
    offsetX = win::GetDeviceCaps(hDC, win::caps::PHYSICALOFFSETX);
    offsetY = win::GetDeviceCaps(hDC, win::caps::PHYSICALOFFSETY);
}

void GetPrintableWidth(HDC hDC, double& offsetX, double& width)
{
    offsetX = win::GetDeviceCaps(hDC, win::caps::PHYSICALOFFSETX);
    // HORZRES is the printable width, not the sheet's.
    width = win::GetDeviceCaps(hDC, win::caps::HORZRES);
}

void GetPrintableHeight(HDC hDC, double& offsetY, double& height)
{
    offsetY = win::GetDeviceCaps(hDC, win::caps::PHYSICALOFFSETY);
    height = win::GetDeviceCaps(hDC, win::caps::VERTRES);
}

int32_t DrawOleObject(const talvex::com::ObjectRef& object, HDC hDC, const RECT& rect)
{
    return win::OleDraw(object, win::DVASPECT_CONTENT, hDC, rect);
}

int32_t SaveDeviceContext(HDC hDC) { return win::SaveDC(hDC); }

int32_t RestoreDeviceContext(HDC hDC, int32_t saved) { return win::RestoreDC(hDC, saved); }

int32_t SetTransparentMode(HDC hDC, bool transparent)
{
    const int mode = win::GetBkMode(hDC);
    // SetBkMode is called only for a change, so 0 means nothing changed; opaque with transparent
    // true returns the opaque mode it replaced.
    if (mode == win::OPAQUE && transparent) return win::SetBkMode(hDC, win::TRANSPARENT);
    if (mode != win::OPAQUE && !transparent) return win::SetBkMode(hDC, win::OPAQUE);
    return 0;
}

void SetUnitMapping(HDC hDC, int32_t width, int32_t height)
{
    // Equal extents map one logical unit onto one device unit; the anisotropic mode is what lets
    // the extents take effect.
    win::SetMapMode(hDC, win::MM_ANISOTROPIC);
    win::SetWindowExtEx(hDC, width, height);
    win::SetViewportExtEx(hDC, width, height);
}

void SetZoomMapping(HDC hDC, int32_t viewportWidth, int32_t viewportHeight, int32_t windowWidth, int32_t windowHeight)
{
    win::SetMapMode(hDC, win::MM_ANISOTROPIC);
    // Example: a window of 100×100 onto a viewport of 200×200 draws everything at twice its size.
    win::SetWindowExtEx(hDC, windowWidth, windowHeight);
    win::SetViewportExtEx(hDC, viewportWidth, viewportHeight);
}

}  // namespace folhara

// OleDraw: draws an object's content view into a device context, for drawing one control
// onto another surface (a report band's controls onto a page). It lives with the user-control
// base because it draws controls; it keeps the system call's name and namespace.
#pragma once

#include "com/Object.h"
#include "win/WinTypes.h"

#include <QRectF>

class QPainter;

namespace talvex::uc {

// What an object that is not a user control or a picture implements to be drawable by OleDraw
// (the forms runtime's picture boxes and images, say).
class OleContent {
public:
    virtual ~OleContent();
    // Draws the content scaled into `target` (logical units of the painter); false: nothing.
    virtual bool drawContent(QPainter& painter, const QRectF& target) = 0;
};

}  // namespace talvex::uc

namespace talvex::win {

inline constexpr uint32_t DVASPECT_CONTENT = 1;
inline constexpr int32_t OLE_S_OK = 0;
inline constexpr int32_t OLE_E_BLANK = static_cast<int32_t>(0x80040007u);
inline constexpr int32_t DV_E_DVASPECT = static_cast<int32_t>(0x8004006Bu);
inline constexpr int32_t OLE_E_INVALIDARG = static_cast<int32_t>(0x80070057u);

// Draws a user control (its drawing surface), a picture, or an OleContent object into `rect`.
int32_t OleDraw(const com::ObjectRef& object, uint32_t aspect, HDC hdc, const RECT& rect);

}  // namespace talvex::win

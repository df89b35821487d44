/*
 * Draws an object into a device context. It checks the arguments and aspect, then tries the object
 * as a user control, a picture and an OleContent, in that order, and reports the painted area to
 * the device context.
 */
#include "OleDraw.h"

#include "UserControl.h"

#include "com/StdFont.h"
#include "win/DeviceContext.h"

#include <QPainter>

namespace talvex::uc {
OleContent::~OleContent() = default;
}  // namespace talvex::uc

namespace talvex::win {

int32_t OleDraw(const com::ObjectRef& object, uint32_t aspect, HDC hdc, const RECT& rect)
{
    DeviceContext* dc = DeviceContext::fromHandle(hdc);
    // A null object or an HDC with no DeviceContext behind it gives OLE_E_INVALIDARG; any aspect
    // but content gives DV_E_DVASPECT.
    if (!object || !dc) return OLE_E_INVALIDARG;
    if (aspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
    const QRectF target(QPointF(rect.left, rect.top), QPointF(rect.right, rect.bottom));

    auto* control = dynamic_cast<uc::UserControl*>(object.get());
    QImage image;
    if (auto* picture = dynamic_cast<com::StdPicture*>(object.get())) image = picture->image();

    DcPainter painter(*dc);
    if (!painter.isActive()) return OLE_E_INVALIDARG;
    bool drawn = false;
    if (control) {
        // A control draws itself at its size, with its child windows, shown or not.
        control->drawContent(*painter, target);
        drawn = true;
    } else if (!image.isNull()) {
        painter->drawImage(target, image);
        drawn = true;
    } else if (auto* content = dynamic_cast<uc::OleContent*>(object.get())) {
        drawn = content->drawContent(*painter, target);
    }
    // None of the three kinds drew anything, including an OleContent that returned false.
    if (!drawn) return OLE_E_BLANK;
    // The target is mapped through the painter's transform so the reported area is in device
    // coordinates.
    dc->notifyDrawn(painter->transform().mapRect(target).toAlignedRect());
    return OLE_S_OK;
}

}  // namespace talvex::win

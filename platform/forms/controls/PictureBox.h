// The picture box and the image control. The image shows a picture at its natural size or
// stretched. The picture box is also a drawing surface with the primitives every user control
// has (Cls, Line, Circle, PSet, Print, PaintPicture, colours, pen and fill, font, ScaleMode and
// the scale, hDC for the system drawing calls), and it holds other controls. Members a form's
// code and design use beyond every control's:
//
//   Picture        the image's picture; the picture box's background, shown over BackColor
//   Image          (picture box) what the box shows now: the background with the drawing
//   AutoRedraw     (picture box) True: the drawing is the box's persistent image and no Paint
//                  is raised. False: Paint is raised whenever the box must be drawn afresh
//                  (shown, resized, Refresh), on the background alone, and its drawing reaches
//                  only the part of the box its window can show; a part not drawn since that
//                  comes into view raises Paint for that part. Either way what was drawn stays
//                  on screen when the box is covered and uncovered.
//   BorderStyle    0 none, 1 fixed single (the picture box's default)
//   Stretch        (image) the picture fills the control
//   Paint, Resize, Click  events
//
// Design keys: "picture", "borderStyle", "stretch", "autoRedraw", "scaleMode", "backColor",
// "foreColor", "fillColor", "fillStyle", "drawStyle", "drawWidth", "fontTransparent", "font".
#pragma once

#include "forms/Control.h"
#include "usercontrol/DrawingSurface.h"

#include <QImage>
#include <QRegion>
#include <memory>

namespace talvex::com {
class StdPicture;
}

namespace talvex::forms {

class PictureBox : public Control {
public:
    PictureBox(ControlHost& host, bool isImage);
    ~PictureBox() override;

    bool isImage() const { return isImage_; }
    void setPicture(const QImage& image);
    const QImage& Picture() const;
    // The picture as an object: the same object, and so the same handle, until it changes.
    std::shared_ptr<com::StdPicture> pictureObject() const;
    void setPictureObject(std::shared_ptr<com::StdPicture> picture);
    uint32_t BackColor() const { return surface_->BackColor(); }
    void setBackColor(uint32_t ole);
    bool Stretch() const { return stretch_; }
    void setStretch(bool stretch);
    int BorderStyle() const { return borderStyle_; }
    void setBorderStyle(int style);  // 0 or 1, else error 380

    // --- the picture box's drawing surface ---
    uc::DrawingSurface& surface() { return *surface_; }
    const uc::DrawingSurface& surface() const { return *surface_; }
    bool AutoRedraw() const { return surface_->AutoRedraw(); }
    void setAutoRedraw(bool on);
    void Cls() { surface_->Cls(); }
    QImage Image() const { return surface_->image(); }
    win::HDC hDC() { return surface_->hDC(); }
    // Draws the box afresh: with AutoRedraw False, the background and then Paint.
    void Refresh() override;
    // The surface takes the box's inner size at once, shown or not (a hidden box is printed too).
    void Move(int left, int top, int width, int height) override;

    QWidget* childArea(int) const override { return isImage_ ? nullptr : widget(); }
    void applyDesign(const QJsonObject& d) override;
    com::Variant property(QStringView name) const override;
    void setProperty(QStringView name, const com::Variant& value) override;

private:
    class View;
    friend class View;
    // The background, then Paint (AutoRedraw False), inside a paint of the view that shows
    // `shown` (the surface's pixels) of it, for the part of the box its window can show.
    void paintAfresh(const QRegion& shown);
    QRect reachable() const;  // surface pixels
    void fitSurface();        // the surface to the box's inner size

    View* view_;
    std::unique_ptr<uc::DrawingSurface> surface_;
    QImage imagePicture_;  // the image control's picture
    mutable std::shared_ptr<com::StdPicture> pictureObject_;
    bool isImage_;
    bool stretch_ = false;
    int borderStyle_ = 1;
    bool paintPending_ = true;  // to be drawn afresh: nothing of it counts as drawn
    QRegion drawnAfresh_;       // surface pixels drawn afresh since
    bool painting_ = false;     // Paint runs inside a paint of the view
    QRect drawnWhilePainting_;  // surface pixels
};

}  // namespace talvex::forms

// The picture box and the image control: a picture at its natural size or stretched; the
// picture box also holds other controls.
#pragma once

#include "Control.h"

#include <QImage>

namespace talvex::forms {

// A picture: shown at its natural size, or stretched (Image with Stretch).
class PictureBox : public Control {
public:
    PictureBox(Form& form, bool isImage);
    void setPicture(const QImage& image);
    const QImage& Picture() const { return picture_; }
    void setBackColor(uint32_t ole);
    bool Stretch() const { return stretch_; }
    void setStretch(bool stretch);
    QWidget* childArea(int) const override { return isImage_ ? nullptr : widget(); }
    void applyDesign(const QJsonObject& d) override;

private:
    class View;
    View* view_;
    QImage picture_;
    bool isImage_;
    bool stretch_ = false;
};

}  // namespace talvex::forms

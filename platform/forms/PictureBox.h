// The picture box and the image control: a picture at its natural size or stretched; the
// picture box also holds other controls.
#pragma once

#include "Control.h"

#include <QImage>
#include <memory>

namespace talvex::com {
class StdPicture;
}

namespace talvex::forms {

// A picture: shown at its natural size, or stretched (Image with Stretch).
class PictureBox : public Control {
public:
    PictureBox(Form& form, bool isImage);
    void setPicture(const QImage& image);
    const QImage& Picture() const { return picture_; }
    // The picture as an object: the same object, and so the same handle, until it changes.
    std::shared_ptr<com::StdPicture> pictureObject() const;
    void setPictureObject(std::shared_ptr<com::StdPicture> picture);
    // A picture box's persistent image: its background with the picture on it.
    QImage persistentImage() const;
    com::Variant property(QStringView name) const override;
    void setProperty(QStringView name, const com::Variant& value) override;
    void setBackColor(uint32_t ole);
    bool Stretch() const { return stretch_; }
    void setStretch(bool stretch);
    QWidget* childArea(int) const override { return isImage_ ? nullptr : widget(); }
    void applyDesign(const QJsonObject& d) override;

private:
    class View;
    View* view_;
    QImage picture_;
    mutable std::shared_ptr<com::StdPicture> pictureObject_;
    uint32_t backColor_ = 0x8000000F;
    bool isImage_;
    bool stretch_ = false;
};

}  // namespace talvex::forms

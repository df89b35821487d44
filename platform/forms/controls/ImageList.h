// The image list.
#pragma once

#include "forms/Control.h"

#include <QImage>
#include <QPixmap>

namespace talvex::forms {

// Pictures by key or 1-based index, all of one size; the mask colour shows through.
class ImageList : public Control {
public:
    explicit ImageList(ControlHost& host);
    void Add(const QString& key, const QImage& image);
    int Count() const { return int(images_.size()); }
    QPixmap picture(const com::Variant& keyOrIndex) const;  // error 35601 when absent
    QPixmap find(const com::Variant& keyOrIndex) const;     // null when absent
    int ImageWidth() const { return width_; }
    int ImageHeight() const { return height_; }
    void setVisible(bool) override {}
    void applyDesign(const QJsonObject& d) override;

private:
    struct Image {
        QString key;
        QPixmap pixmap;
    };
    std::vector<Image> images_;
    int width_ = 16, height_ = 16;  // in pixels
    uint32_t maskColor_ = 0xC0C0C0;
    bool useMask_ = true;
};

}  // namespace talvex::forms

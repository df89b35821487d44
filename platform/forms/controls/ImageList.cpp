// ImageList: pictures by key or index, with the mask colour made transparent.
#include "ImageList.h"

#include "com/RuntimeError.h"
#include "forms/Form.h"
#include "forms/Geometry.h"
#include "forms/Look.h"

#include <QImage>
#include <QJsonArray>
#include <QPixmap>

namespace talvex::forms {

ImageList::ImageList(ControlHost& host) : Control(host, QStringLiteral("ImageList")) { tabStop_ = false; }

void ImageList::Add(const QString& key, const QImage& source)
{
    // An empty key is never checked for uniqueness, so any number of unkeyed pictures can be
    // added. A non-empty key already in use raises KeyNotUnique.
    if (!key.isEmpty() && !find(key).isNull()) com::raise(com::err::KeyNotUnique);
    // Converting to 32-bit ARGB lets the mask pass below read each pixel as one QRgb.
    QImage image = source.convertToFormat(QImage::Format_ARGB32);
    // The picture is stretched to the list's size, ignoring its shape. For example, a 32×24
    // picture becomes 16×16 with the default size.
    if (image.size() != QSize(width_, height_))
        image = image.scaled(width_, height_, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (useMask_) {
        // Only the RGB bits are compared, with alpha masked off. A matching pixel is set to 0,
        // which makes it fully transparent.
        const QRgb mask = colorFromOle(maskColor_).rgb() & 0xFFFFFF;
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                if ((line[x] & 0xFFFFFF) == mask) line[x] = 0;
        }
    }
    // The new image is appended, so its 1-based index equals Count().
    images_.push_back({key, QPixmap::fromImage(image)});
}

QPixmap ImageList::find(const com::Variant& k) const
{
    // Numbers are 1-based indexes. With three images, 3 gives images_[2], while 0 or 4 give a null
    // pixmap.
    if (k.isNumeric()) {
        const int i = k.toLong();
        return i >= 1 && i <= Count() ? images_[i - 1].pixmap : QPixmap();
    }
    const QString key = k.toString();
    // Keys match exactly, including case, and the first match is returned.
    for (const auto& im : images_)
        if (im.key == key) return im.pixmap;
    return {};
}

QPixmap ImageList::picture(const com::Variant& k) const
{
    QPixmap p = find(k);
    if (p.isNull()) com::raise(com::err::ElementNotFound);
    return p;
}

void ImageList::applyDesign(const QJsonObject& d)
{
    // The size is read before the images so that Add scales each picture to it.
    width_ = d.value(u"imageWidth").toInt(16);
    height_ = d.value(u"imageHeight").toInt(16);
    maskColor_ = oleColorOf(d.value(u"maskColor"), 0xC0C0C0);
    useMask_ = d.value(u"useMaskColor").toBool(true);
    // Design images are appended after any already held. A key repeated in the design raises
    // KeyNotUnique from Add and stops the load there.
    for (const auto& v : d.value(u"images").toArray()) {
        const QJsonObject o = v.toObject();
        QImage image(o.value(u"picture").toString());
        if (image.isNull()) {
            // A missing picture shows as an empty square rather than failing the load.
            image = QImage(width_, height_, QImage::Format_ARGB32);
            image.fill(Qt::transparent);
        }
        Add(o.value(u"key").toString(), image);
    }
}

}  // namespace talvex::forms
